#include "library.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <type_traits>

#include "windows_driver.h"

namespace {

const value_kind pointer = value_kind::pointer;
const value_kind integer = value_kind::integer;
const value_kind floating = value_kind::floating;

}  // namespace

uint32_t value_size(value_kind kind, bool for_x86_64) {
    if (kind == value_kind::pointer) return for_x86_64 ? 8 : 4;
    return kind == value_kind::integer ? 4 : 8;
}

uint32_t declared_export::argument_bytes() const {
    uint32_t bytes = 0;
    for (value_kind a : arguments) bytes += value_size(a, false);
    return bytes;
}

const declared_export declared_exports[25] = {
    {"browse_folder", {pointer, pointer, pointer}, integer},
    {"commdlg_open", {pointer, pointer, integer, pointer, integer, pointer, integer, pointer, integer}, integer},
    {"decimal_pt", {pointer, integer}, integer},
    {"dozova_version", {pointer, integer}, integer},
    {"favorites_path", {pointer, pointer, pointer}, integer},
    {"get_kiv_settings_double", {pointer, floating}, floating},
    {"is_a_directory", {pointer}, integer},
    {"is_a_file", {pointer}, integer},
    {"is_lowercase", {integer}, integer},
    {"is_mixed_case", {integer, integer}, integer},
    {"is_uppercase", {integer}, integer},
    {"put_kiv_settings_double", {pointer, floating}, integer},
    {"browse_folder_w", {pointer, pointer, pointer}, integer},
    {"commdlg_open_w", {pointer, pointer, integer, pointer, integer, pointer, integer, pointer, integer}, integer},
    {"decimal_pt_w", {pointer, integer}, integer},
    {"favorites_path_w", {pointer, pointer, pointer}, integer},
    {"get_kiv_settings_double_w", {pointer, floating}, floating},
    {"is_a_directory_w", {pointer}, integer},
    {"is_a_file_w", {pointer}, integer},
    {"put_kiv_settings_double_w", {pointer, floating}, integer},
    {"choose_color", {pointer, pointer, integer, pointer}, integer},
    {"commdlg_save", {pointer, pointer, integer, pointer, integer, pointer, pointer, integer, pointer}, integer},
    {"commdlg_save_w", {pointer, pointer, integer, pointer, integer, pointer, pointer, integer, pointer}, integer},
    {"pick_folder", {pointer, pointer, pointer, pointer, integer}, integer},
    {"pick_folder_w", {pointer, pointer, pointer, pointer, integer}, integer},
};

const char* dll_file_name() { return x86_64 ? "dozova64.dll" : "dozova.dll"; }
const char* export_table_name() { return x86_64 ? "DOZOVA64.dll" : "DOZOVA.dll"; }

std::string dist_folder() {
    const char* dist = getenv("DOZOVA_DIST");
    return dist ? dist : "dist";
}

std::string dll_path() { return dist_folder() + "\\" + dll_file_name(); }

std::wstring dist_folder_w() {
    wchar_t dist[32768];
    DWORD length = GetEnvironmentVariableW(L"DOZOVA_DIST", dist, 32768);
    return length > 0 && length < 32768 ? dist : L"dist";
}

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
#define SAME_TYPE(name) static_assert(std::is_same<name##_fn, decltype(&::name)>::value, #name "_fn")
SAME_TYPE(dozova_version);
SAME_TYPE(favorites_path);
SAME_TYPE(commdlg_open);
SAME_TYPE(browse_folder);
SAME_TYPE(is_a_directory);
SAME_TYPE(is_a_file);
SAME_TYPE(is_uppercase);
SAME_TYPE(is_lowercase);
SAME_TYPE(is_mixed_case);
SAME_TYPE(decimal_pt);
SAME_TYPE(get_kiv_settings_double);
SAME_TYPE(put_kiv_settings_double);
SAME_TYPE(browse_folder_w);
SAME_TYPE(commdlg_open_w);
SAME_TYPE(decimal_pt_w);
SAME_TYPE(favorites_path_w);
SAME_TYPE(get_kiv_settings_double_w);
SAME_TYPE(is_a_directory_w);
SAME_TYPE(is_a_file_w);
SAME_TYPE(put_kiv_settings_double_w);
SAME_TYPE(choose_color);
SAME_TYPE(commdlg_save);
SAME_TYPE(commdlg_save_w);
SAME_TYPE(pick_folder);
SAME_TYPE(pick_folder_w);
#undef SAME_TYPE

const library& dozova() {
    static library lib;
    if (lib.module) return lib;
    lib.module = LoadLibraryW(dll_path_w().c_str());
    if (lib.module == nullptr) {
        printf("cannot load %s (error %lu)\n", dll_path().c_str(), GetLastError());
        ExitProcess(2);
    }
#define FIND_EXPORT(name) find_export(lib.module, #name, lib.name)
    FIND_EXPORT(dozova_version);
    FIND_EXPORT(favorites_path);
    FIND_EXPORT(commdlg_open);
    FIND_EXPORT(browse_folder);
    FIND_EXPORT(is_a_directory);
    FIND_EXPORT(is_a_file);
    FIND_EXPORT(is_uppercase);
    FIND_EXPORT(is_lowercase);
    FIND_EXPORT(is_mixed_case);
    FIND_EXPORT(decimal_pt);
    FIND_EXPORT(get_kiv_settings_double);
    FIND_EXPORT(put_kiv_settings_double);
    FIND_EXPORT(browse_folder_w);
    FIND_EXPORT(commdlg_open_w);
    FIND_EXPORT(decimal_pt_w);
    FIND_EXPORT(favorites_path_w);
    FIND_EXPORT(get_kiv_settings_double_w);
    FIND_EXPORT(is_a_directory_w);
    FIND_EXPORT(is_a_file_w);
    FIND_EXPORT(put_kiv_settings_double_w);
    FIND_EXPORT(choose_color);
    FIND_EXPORT(commdlg_save);
    FIND_EXPORT(commdlg_save_w);
    FIND_EXPORT(pick_folder);
    FIND_EXPORT(pick_folder_w);
#undef FIND_EXPORT
    return lib;
}

void prepare_host() {
    dozova();
    test_owner_window();
}
