// The built DLL as a host meets it: loaded at run time from the dist folder
// (DOZOVA_DIST) and reached through its exports by name.
#pragma once
#include <windows.h>

#include <stdint.h>

#include <string>

typedef int(__stdcall* dozova_version_fn)(char*, int);
typedef int(__stdcall* favorites_path_fn)(HWND, const char*, char*);
typedef int(__stdcall* commdlg_open_fn)(HWND, const char*, unsigned int, const char*, int,
                                        const char*, unsigned int, char*, int);
typedef int(__stdcall* browse_folder_fn)(HWND, const char*, char*);
typedef int(__stdcall* is_a_directory_fn)(char*);
typedef int(__stdcall* is_a_file_fn)(const char*);
typedef int(__stdcall* character_test_fn)(int);
typedef int(__stdcall* is_mixed_case_fn)(int, int);
typedef int(__stdcall* decimal_pt_fn)(char*, int);
typedef double(__stdcall* get_kiv_settings_double_fn)(const char*, double);
typedef int(__stdcall* put_kiv_settings_double_fn)(const char*, double);

struct library {
    HMODULE module;
    dozova_version_fn dozova_version;
    favorites_path_fn favorites_path;
    commdlg_open_fn commdlg_open;
    browse_folder_fn browse_folder;
    is_a_directory_fn is_a_directory;
    is_a_file_fn is_a_file;
    character_test_fn is_uppercase;
    character_test_fn is_lowercase;
    is_mixed_case_fn is_mixed_case;
    decimal_pt_fn decimal_pt;
    get_kiv_settings_double_fn get_kiv_settings_double;
    put_kiv_settings_double_fn put_kiv_settings_double;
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
