/*
 * Frees the heap blocks the dialogs keep between calls and zeroes the records that pointed to
 * them, running the same steps for char and then for wchar_t.
 */
#include "dialogs/kept_state.h"

#include "dialogs/favorites.h"
#include "dialogs/file_dialog.h"
#include "dialogs/purposes.h"
#include "platform/heap.h"

namespace {

// The record points to its custom filter: both go back to zero.
template <typename C>
void release_record(file_dialog_state<C>& dialog) {
    if (dialog.custom_filter != nullptr) platform::heap_free(dialog.custom_filter);
    dialog = file_dialog_state<C>{};
}

template <typename C>
void release_purposes(purpose_record<C> (&records)[kept_purposes]) {
    for (purpose_record<C>& record : records) {
        release_record(record.dialog);
        // State 0 offers the place to purpose_dialog again; the old name can stay, since names are
        // compared only at state 2.
        record.state = 0;
    }
}

template <typename C>
void release_width() {
    if (favorites_cache<C> != nullptr) platform::heap_free(favorites_cache<C>);
    favorites_cache<C> = nullptr;
    release_record(open_dialog<C>);
    release_record(save_dialog<C>);
    release_purposes(open_purposes<C>);
    release_purposes(save_purposes<C>);
}

}  // namespace

void release_kept_state() {
    release_width<char>();
    release_width<wchar_t>();
}
