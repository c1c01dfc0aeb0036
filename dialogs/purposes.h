// The dialog records kept for the purposes hosts name ("import", "export"),
// apart from the one record of each dialog kind and width that calls
// without a purpose share: what the dialog stores in a record (the type
// chosen last, a typed pattern) reaches the next call of the same purpose.
#pragma once
#include <windows.h>

#include "dialogs/file_dialog.h"
#include "exports/dozova.h"

// How many purposes of each dialog kind and width are kept; a dialog of a
// purpose past them is given a record of its own, which keeps nothing.
constexpr size_t kept_purposes = 16;

template <typename C>
struct purpose_record {
    // 0 free, 1 being named, 2 named.
    volatile LONG state;
    wchar_t name[DOZOVA_PURPOSE_MAX + 1];
    file_dialog_state<C> dialog;
};
template <typename C>
purpose_record<C> open_purposes[kept_purposes]{};
template <typename C>
purpose_record<C> save_purposes[kept_purposes]{};

// The record of the purpose (of at most DOZOVA_PURPOSE_MAX units), named now
// when it is new; null when every place is taken by another.
template <typename C>
file_dialog_state<C>* purpose_dialog(file_dialog_kind kind, const wchar_t* purpose);
