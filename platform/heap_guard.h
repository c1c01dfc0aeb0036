// Frees a heap block when the scope ends; a null block is left alone.
#pragma once
#include "common/uncopyable.h"
#include "platform/heap.h"

struct heap_block_guard : uncopyable {
    void* block;
    explicit heap_block_guard(void* acquired) : block(acquired) {}
    ~heap_block_guard() {
        if (block) platform::heap_free(block);
    }
};
