// Frees a heap block when the scope ends, unless ownership was handed on.
#pragma once
#include "platform/heap.h"

struct heap_block_guard {
    void* block;
    ~heap_block_guard() {
        if (block) platform::heap_free(block);
    }
};
