/*
 * Puts the library's kept records back to their starting state between test cases, and checks the
 * fake's account of resources against what the library may still hold. The permitted amount is
 * counted afresh from the live records of both widths, so a kept block passes and a leaked one
 * does not.
 */
#include "process_state.h"

#include <stdio.h>

#include "dialogs/color_chooser.h"
#include "dialogs/favorites.h"
#include "dialogs/file_dialog.h"
#include "dialogs/file_selection.h"
#include "dialogs/kept_state.h"
#include "dialogs/purposes.h"
#include "fake_platform.h"

namespace {

template <typename C>
int kept_blocks_of_width() {
    int blocks = (favorites_cache<C> ? 1 : 0) + (open_dialog<C>.custom_filter ? 1 : 0);
    for (const purpose_record<C>& record : open_purposes<C>) blocks += record.dialog.custom_filter ? 1 : 0;
    return blocks;
}

}  // namespace

void fresh_process() {
    // Released before the reset, so that these frees are not in the call counts the next case
    // reads.
    release_kept_state();
    for (COLORREF& c : custom_colors) c = 0;
    fake::reset();
}

int kept_blocks() { return kept_blocks_of_width<char>() + kept_blocks_of_width<wchar_t>(); }

bool only_kept_state_held() {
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
