// What the file-open and file-save exports share: the dialog records kept
// until the library is unloaded (dialogs/kept_state.h), the start folder,
// the filter list, and the dialog itself on the caller's buffer (the A
// dialog) or on one of the library's own (the W dialog). C is char or
// wchar_t.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include "dialogs/dialog_options.h"
#include "errors/outcome.h"
#include "platform/text_calls.h"

// A dialog record of one kind and width, kept so that what the dialog stores
// in it (the filter index, a typed pattern) reaches the next call.
template <typename C>
struct file_dialog_state {
    typename text_calls<C>::open_record record;
    // Set once the record's size (and the A open record's custom filter) is set.
    bool ready;
    // The A open record's custom filter, which the record points to only while
    // it holds a complete pair (dialogs/custom_filter.h); the W record and the
    // save records have none.
    C* custom_filter;
    // 1 while a call uses the record: a call that overlaps it, on another
    // thread, is given a record of its own.
    volatile LONG in_use;
};
template <typename C>
file_dialog_state<C> open_dialog{};
template <typename C>
file_dialog_state<C> save_dialog{};

enum class file_dialog_kind { open, save };

// What a host asks of the dialog, as its export was given it.
template <typename C>
struct file_dialog_request {
    file_dialog_kind kind;
    HWND owner;
    unsigned int flags;
    const C* filter;
    int start_in_favorites;
    const C* initial_dir;
    const C* default_extension;  // null for the open dialog
    unsigned int file_buffer_size;
    C* file_buffer;
    // The _ex exports' record (null for the others).
    dozova_dialog_options* options;
};

// How the dialog ended; for a choice, the offset of the first name in the
// buffer, as the dialog set it, and whether the names are an Explorer-style
// multi-selection's list.
struct file_dialog_answer {
    outcome result;
    unsigned short name_offset;
    bool name_list;
};

// Shows the dialog of the request's kind, its kept record (its purpose's, when
// it names one) made ready on first use (a record of its own while another
// thread's call holds that), with file_buffer's text as the proposed name, in
// the start folder: Favorites when start_in_favorites is nonzero, else
// initial_dir, else the current directory. A choice is in file_buffer; one
// that does not fit it fails as too small a buffer (12291). Whatever fails
// (the options refused, the Favorites lookup) leaves file_buffer empty.
template <typename C>
file_dialog_answer run_file_dialog(const file_dialog_request<C>& request);
