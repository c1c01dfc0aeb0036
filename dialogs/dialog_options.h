// What the _ex exports are asked for beyond their other arguments: the
// record a host gives (dozova_dialog_options), checked once and read into
// one plain record that the dialogs take.
#pragma once
#include <windows.h>

#include "errors/outcome.h"
#include "exports/dozova.h"

struct dialog_tuning {
    // Each null when not asked for (a null or empty text).
    const wchar_t* title;
    const wchar_t* ok_label;
    const wchar_t* file_name_label;
    const wchar_t* purpose;
    unsigned int file_type;  // 0: the type chosen last
    bool several;
    // Where the type the user chose goes, or null.
    unsigned int* chosen_file_type;
};

// The tuning a host's record asks for; a null record asks for nothing.
// Refuses (ERROR_INVALID_PARAMETER) a record of a size the library does not
// know and a purpose of more than DOZOVA_PURPOSE_MAX units.
outcome read_options(dozova_dialog_options* options, dialog_tuning* tuning);
