// Calls a function with the given 32-bit argument words pushed right to left
// and gives the number of argument bytes the callee removed from the stack.
#pragma once
#include <stdint.h>

extern "C" uint32_t call_measuring_stack(const void* function, const uint32_t* words,
                                         uint32_t count, uint32_t returns_double);
