// The built DLL as a host meets it: loaded at run time from the dist folder
// (DOZOVA_DIST) and reached through its exports by name.
#pragma once
#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "exports/dozova.h"

// The exports, each as a pointer of the type dozova.h gives for it.
struct library {
    HMODULE module;
    dozova_version_fn dozova_version;
    favorites_path_fn favorites_path;
    commdlg_open_fn commdlg_open;
    browse_folder_fn browse_folder;
    is_a_directory_fn is_a_directory;
    is_a_file_fn is_a_file;
    is_uppercase_fn is_uppercase;
    is_lowercase_fn is_lowercase;
    is_mixed_case_fn is_mixed_case;
    decimal_pt_fn decimal_pt;
    get_kiv_settings_double_fn get_kiv_settings_double;
    put_kiv_settings_double_fn put_kiv_settings_double;
    browse_folder_w_fn browse_folder_w;
    commdlg_open_w_fn commdlg_open_w;
    decimal_pt_w_fn decimal_pt_w;
    favorites_path_w_fn favorites_path_w;
    get_kiv_settings_double_w_fn get_kiv_settings_double_w;
    is_a_directory_w_fn is_a_directory_w;
    is_a_file_w_fn is_a_file_w;
    put_kiv_settings_double_w_fn put_kiv_settings_double_w;
    choose_color_fn choose_color;
    commdlg_save_fn commdlg_save;
    commdlg_save_w_fn commdlg_save_w;
    pick_folder_fn pick_folder;
    pick_folder_w_fn pick_folder_w;
};

// What one argument or result of an export is, as far as its size goes.
enum class value_kind { pointer, integer, floating };  // pointer: a pointer or a handle

// The size of such a value on the given platform: a pointer is 4 bytes on
// x86 and 8 on x86-64, an integer 4, a double 8.
uint32_t value_size(value_kind kind, bool x86_64);

struct declared_export {
    const char* name;
    std::vector<value_kind> arguments;
    value_kind result;
    // The bytes its arguments take on the x86 stack, which it removes (stdcall).
    uint32_t argument_bytes() const;
};

// The interface as hosts declare it, in the order of its ordinals from 1: the
// twelve ANSI exports in alphabetical order, then their UTF-16 companions,
// then the later dialogs, each group in alphabetical order.
extern const declared_export declared_exports[25];

// This program's platform and the library built for it.
constexpr bool x86_64 = sizeof(void*) == 8;
const char* dll_file_name();      // dozova.dll, or dozova64.dll for x86-64
const char* export_table_name();  // DOZOVA.dll, DOZOVA64.dll

// The folder of the shipped files, as a Windows path.
std::string dist_folder();
std::string dll_path();
// The same in UTF-16, whole in any code page: a folder named outside the
// process's code page is still found.
std::wstring dist_folder_w();
std::wstring dll_path_w();

// Loads the DLL once and finds every export; ends the run if one is missing.
const library& dozova();

// What a host program does first, on its main thread (check::run_all's
// prepare): it loads the DLL and makes its owner window.
void prepare_host();
