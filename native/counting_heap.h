// The native build's heap: malloc's, with counts of live blocks and calls and
// a way to make the nth allocation fail.
#pragma once
#include <stddef.h>

namespace counting_heap {

void reset();
long live_blocks();
long allocations();  // allocate, zero-allocate and grow calls since reset
long grows();
// The nth allocation call from now (1-based) fails; 0 makes none fail.
void fail_allocation(long nth);

}  // namespace counting_heap
