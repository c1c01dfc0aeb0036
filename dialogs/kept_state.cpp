#include "dialogs/kept_state.h"

#include "dialogs/favorites.h"
#include "dialogs/file_dialog.h"
#include "platform/heap.h"

namespace {

template <typename C>
void release_width() {
    if (favorites_cache<C> != nullptr) platform::heap_free(favorites_cache<C>);
    favorites_cache<C> = nullptr;
    // The record points to its custom filter: both go back to zero.
    if (open_dialog<C>.custom_filter != nullptr) platform::heap_free(open_dialog<C>.custom_filter);
    open_dialog<C> = file_dialog_state<C>{};
    save_dialog<C> = file_dialog_state<C>{};
}

}  // namespace

void release_kept_state() {
    release_width<char>();
    release_width<wchar_t>();
}
