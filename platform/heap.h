// The library's one heap: the process heap on Windows. Declared without any
// system header so that the text core also builds natively.
#pragma once
#include <stddef.h>

namespace platform {

// Each returns null at once when the heap cannot supply the block.
void* heap_alloc(size_t size);
void* heap_zero_alloc(size_t size);
// On failure the old block stays valid and unchanged.
void* heap_grow(void* block, size_t new_size);
void heap_free(void* block);

}  // namespace platform
