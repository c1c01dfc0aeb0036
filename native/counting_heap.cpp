/*
 * Serves the platform heap calls from the C heap, counting calls and live blocks so that a test
 * can spot leaks or force one chosen call to fail.
 */
#include "counting_heap.h"

#include <stdlib.h>

#include "platform/heap.h"

namespace {

long live;
long calls;
long grow_calls;
long fail_at;

// Counts the call even when it fails; a fail_at of 0 matches none, as calls is already past 0.
bool failing() { return ++calls == fail_at; }

}  // namespace

namespace counting_heap {

// live is kept, since blocks may outlive a reset.
void reset() {
    calls = 0;
    grow_calls = 0;
    fail_at = 0;
}
long live_blocks() { return live; }
long allocations() { return calls; }
long grows() { return grow_calls; }
// Held as an absolute call number: after 7 calls, nth 2 stores 9.
void fail_allocation(long nth) { fail_at = nth == 0 ? 0 : calls + nth; }

}  // namespace counting_heap

namespace platform {

void* heap_alloc(size_t size) {
    if (failing()) return nullptr;
    void* block = malloc(size ? size : 1);
    if (block) ++live;
    return block;
}

void* heap_zero_alloc(size_t size) {
    if (failing()) return nullptr;
    void* block = calloc(1, size ? size : 1);
    if (block) ++live;
    return block;
}

void* heap_grow(void* block, size_t new_size) {
    ++grow_calls;
    if (failing()) return nullptr;
    return realloc(block, new_size ? new_size : 1);
}

void heap_free(void* block) {
    if (block == nullptr) return;
    --live;
    free(block);
}

}  // namespace platform
