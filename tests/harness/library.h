// The built DLL as a host meets it: loaded at run time from the dist folder
// (DOZOVA_DIST) and reached through its exports by name.
#pragma once
#include <windows.h>

#include <stdint.h>

#include <string>

#include "exports/dozova.h"

// The exports, each as a pointer of the type dozova.h declares it with.
struct library {
    HMODULE module;
    decltype(&::dozova_version) dozova_version;
    decltype(&::favorites_path) favorites_path;
    decltype(&::commdlg_open) commdlg_open;
    decltype(&::browse_folder) browse_folder;
    decltype(&::is_a_directory) is_a_directory;
    decltype(&::is_a_file) is_a_file;
    decltype(&::is_uppercase) is_uppercase;
    decltype(&::is_lowercase) is_lowercase;
    decltype(&::is_mixed_case) is_mixed_case;
    decltype(&::decimal_pt) decimal_pt;
    decltype(&::get_kiv_settings_double) get_kiv_settings_double;
    decltype(&::put_kiv_settings_double) put_kiv_settings_double;
};

struct declared_export {
    const char* name;
    uint32_t argument_bytes;
};

// The interface as hosts declare it: each export and its stdcall argument
// bytes, in alphabetical order.
extern const declared_export declared_exports[12];

// The folder of the shipped files, as a Windows path.
std::string dist_folder();
std::string dll_path();

// Loads the DLL once and finds every export; ends the run if one is missing.
const library& dozova();

// A visible top-level window of the test to own dialogs and boxes.
HWND test_owner_window();
