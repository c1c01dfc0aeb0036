#pragma once
#include <windows.h>
#include <commdlg.h>

#include "platform/text_calls.h"

// The dialog record of each width, kept for the life of the process so that
// what the dialog stores in it (the filter index, a typed pattern) reaches the
// next call.
template <typename C>
struct open_dialog_state {
    typename text_calls<C>::open_record record;
    // Set once the record's size (and the A record's custom filter) is set.
    bool ready;
    // The A record's custom filter; the W record has none.
    C* custom_filter;
};
template <typename C>
open_dialog_state<C> open_dialog{};

constexpr DWORD custom_filter_size = 512;
