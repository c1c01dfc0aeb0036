#include "process_state.h"

#include <stdio.h>

#include "dialogs/favorites.h"
#include "dialogs/file_open.h"
#include "dialogs/file_selection.h"
#include "fake_platform.h"
#include "platform/heap.h"

void fresh_process() {
    if (favorites_cache) platform::heap_free(favorites_cache);
    favorites_cache = nullptr;
    if (custom_filter_buffer) platform::heap_free(custom_filter_buffer);
    custom_filter_buffer = nullptr;
    open_dialog_record = OPENFILENAME_NT4A{};
    open_dialog_ready = false;
    selection_sort_sign = 0;
    fake::reset();
}

int kept_blocks() { return (favorites_cache ? 1 : 0) + (custom_filter_buffer ? 1 : 0); }

bool only_kept_state_held() {
    fake::resources expected{};
    expected.heap_blocks = kept_blocks();
    bool ok = fake::held() == expected && fake::misuse().empty();
    if (!ok) {
        fake::resources h = fake::held();
        printf("      held: heap %d ole %d items %d allocators %d keys %d finds %d texts %d; %s\n",
               h.heap_blocks, h.ole_initializations, h.item_lists, h.shell_allocators,
               h.registry_keys, h.find_handles, h.local_texts, fake::misuse().c_str());
    }
    return ok;
}
