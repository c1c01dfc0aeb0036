// The built DLL as a host meets it: loaded at run time from the dist folder
// (DOZOVA_DIST) and reached through its exports by name.
#pragma once
#include <windows.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "export_table.h"
#include "value_kinds.h"
#include "exports/dozova.h"

// The exports, each as a pointer of the type dozova.h gives for it.
struct library {
    HMODULE module;
#define DOZOVA_EXPORT_MEMBER(ordinal, name, ...) name##_fn name;
    DOZOVA_EXPORTS(DOZOVA_EXPORT_MEMBER)
#undef DOZOVA_EXPORT_MEMBER
};


struct declared_export {
    const char* name;
    const char* twin;  // its companion in the other width; "" for none
    std::vector<value_kind> arguments;
    value_kind result;
    // The bytes its arguments take on the x86 stack, which it removes (stdcall).
    uint32_t argument_bytes() const;
};

// The interface as hosts declare it, in the order of its ordinals from 1 (the
// export list): the twelve ANSI exports in alphabetical order, then their
// UTF-16 companions, then the later dialogs, each group in alphabetical order.
extern const declared_export declared_exports[DOZOVA_EXPORT_COUNT];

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
