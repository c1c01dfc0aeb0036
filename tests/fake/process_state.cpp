/*
 * Puts the library's process-wide dialog state back to empty between test cases, and checks that
 * what the fake still holds is accounted for by that state. The templates handle one character
 * width, and the public functions run them for char and wchar_t.
 */
#include "process_state.h"

#include <stdio.h>

#include "dialogs/color_chooser.h"
#include "dialogs/favorites.h"
#include "dialogs/file_dialog.h"
#include "dialogs/file_selection.h"
#include "fake_platform.h"
#include "platform/heap.h"

namespace {

template <typename C>
void forget_width() {
    if (favorites_cache<C>) platform::heap_free(favorites_cache<C>);
    favorites_cache<C> = nullptr;
    // Freed before the record is overwritten, since the assignment below drops the pointer to the
    // block.
    if (open_dialog<C>.custom_filter) platform::heap_free(open_dialog<C>.custom_filter);
    open_dialog<C> = file_dialog_state<C>{};
    // No free here: kept_blocks_of_width counts no block for the save record either.
    save_dialog<C> = file_dialog_state<C>{};
}

template <typename C>
int kept_blocks_of_width() {
    return (favorites_cache<C> ? 1 : 0) + (open_dialog<C>.custom_filter ? 1 : 0);
}

}  // namespace

void fresh_process() {
    forget_width<char>();
    forget_width<wchar_t>();
    for (COLORREF& c : custom_colors) c = 0;
    fake::reset();
}

int kept_blocks() { return kept_blocks_of_width<char>() + kept_blocks_of_width<wchar_t>(); }

bool only_kept_state_held() {
    // Just the heap count is filled in, so one leftover handle or COM object makes the comparison
    // fail.
    fake::resources expected{};
    expected.heap_blocks = kept_blocks();
    bool ok = fake::held() == expected && fake::misuse().empty();
    if (!ok) {
        fake::resources h = fake::held();
        printf("      held: heap %d ole %d items %d allocators %d keys %d finds %d texts %d objects %d task texts %d; %s\n",
               h.heap_blocks, h.ole_initializations, h.item_lists, h.shell_allocators, h.registry_keys,
               h.find_handles, h.local_texts, h.com_objects, h.task_texts, fake::misuse().c_str());
    }
    return ok;
}
