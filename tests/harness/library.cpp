#include "library.h"

#include <stdio.h>
#include <stdlib.h>

const declared_export declared_exports[12] = {
    {"browse_folder", 12}, {"commdlg_open", 36}, {"decimal_pt", 8},
    {"dozova_version", 8}, {"favorites_path", 12}, {"get_kiv_settings_double", 12},
    {"is_a_directory", 4}, {"is_a_file", 4}, {"is_lowercase", 4},
    {"is_mixed_case", 8}, {"is_uppercase", 4}, {"put_kiv_settings_double", 12},
};

std::string dist_folder() {
    const char* dist = getenv("DOZOVA_DIST");
    return dist ? dist : "dist";
}

std::string dll_path() { return dist_folder() + "\\dozova.dll"; }

template <typename F>
static void find_export(HMODULE module, const char* name, F& function) {
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    if (function == nullptr) {
        printf("export %s not found in %s\n", name, dll_path().c_str());
        ExitProcess(2);
    }
}

const library& dozova() {
    static library lib;
    if (lib.module) return lib;
    lib.module = LoadLibraryA(dll_path().c_str());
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
#undef FIND_EXPORT
    return lib;
}

HWND test_owner_window() {
    static HWND window;
    if (window == nullptr) {
        window = CreateWindowExA(0, "STATIC", "dozova test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 10, 10, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
    }
    return window;
}
