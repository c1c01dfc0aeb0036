// Frees a heap block when the scope ends; a null block is left alone.
#pragma once
#include "platform/heap.h"

struct heap_block_guard {
    void* block;
    explicit heap_block_guard(void* acquired) : block(acquired) {}
    heap_block_guard(const heap_block_guard&) = delete;
    heap_block_guard& operator=(const heap_block_guard&) = delete;
    ~heap_block_guard() {
        if (block) platform::heap_free(block);
    }
};
