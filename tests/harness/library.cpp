/*
 * Finds the DLL under test in the dist folder, loads it on first use and fills a struct with one
 * typed pointer per export. The export list macro is expanded several times, for the table of
 * declarations, the type checks and the lookups, so these stay in step. A DLL or export that
 * cannot be found ends the process with code 2.
 */
#include "library.h"

#include <stdio.h>
#include <string.h>

#include <type_traits>

#include "windows_driver.h"

namespace {

const value_kind pointer = value_kind::pointer;
const value_kind integer = value_kind::integer;
const value_kind floating = value_kind::floating;

}  // namespace

uint32_t declared_export::argument_bytes() const {
    uint32_t bytes = 0;
    // Passing false counts x86 sizes even in a 64-bit build: a pointer, an integer and a double
    // give 4 + 4 + 8 = 16.
    for (value_kind a : arguments) bytes += value_size(a, false);
    return bytes;
}

const declared_export declared_exports[DOZOVA_EXPORT_COUNT] = {
#define DOZOVA_DECLARED_EXPORT(ordinal, name, twin, result, ...) {#name, twin, {__VA_ARGS__}, result},
    DOZOVA_EXPORTS(DOZOVA_DECLARED_EXPORT)
#undef DOZOVA_DECLARED_EXPORT
};

const char* dll_file_name() { return x86_64 ? "dozova64.dll" : "dozova.dll"; }
const char* export_table_name() { return x86_64 ? "DOZOVA64.dll" : "DOZOVA.dll"; }

std::wstring dist_folder_w() {
    wchar_t dist[32768];
    DWORD length = GetEnvironmentVariableW(L"DOZOVA_DIST", dist, 32768);
    // The length is 0 for an unset variable and at least the buffer size for one that does not
    // fit; both fall back to "dist".
    return length > 0 && length < 32768 ? dist : L"dist";
}

// The same folder in the process's code page, as the C runtime's environment has it.
std::string dist_folder() {
    const std::wstring wide = dist_folder_w();
    char dist[32768 * 2];
    // The length -1 converts the closing NUL as well, so dist is a finished string.
    int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, dist, sizeof dist, nullptr, nullptr);
    return length > 0 ? dist : "dist";
}

std::string dll_path() { return dist_folder() + "\\" + dll_file_name(); }

std::wstring dll_path_w() {
    const char* name = dll_file_name();
    return dist_folder_w() + L"\\" + std::wstring(name, name + strlen(name));
}

template <typename F>
static void find_export(HMODULE module, const char* name, F& function) {
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (function == nullptr) {
        printf("export %s not found in %s\n", name, dll_path().c_str());
        ExitProcess(2);
    }
}

// The pointer types dozova.h offers are those of its declarations.
#define SAME_TYPE(ordinal, name, ...) \
    static_assert(std::is_same<name##_fn, decltype(&::name)>::value, #name "_fn");
DOZOVA_EXPORTS(SAME_TYPE)
#undef SAME_TYPE

const library& dozova() {
    // Static storage starts zeroed, so a null module means that nothing is loaded yet.
    static library lib;
    if (lib.module) return lib;
    lib.module = LoadLibraryW(dll_path_w().c_str());
    if (lib.module == nullptr) {
        printf("cannot load %s (error %lu)\n", dll_path().c_str(), GetLastError());
        ExitProcess(2);
    }
#define FIND_EXPORT(ordinal, name, ...) find_export(lib.module, #name, lib.name);
    DOZOVA_EXPORTS(FIND_EXPORT)
#undef FIND_EXPORT
    return lib;
}

void prepare_host() {
    dozova();
    test_owner_window();
}
