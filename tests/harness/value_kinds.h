// What one argument or result of an export is, as far as its size goes; no
// system header, so that native tests read the interface the same way.
#pragma once
#include <stdint.h>

enum class value_kind { pointer, integer, floating };  // pointer: a pointer or a handle

// The size of such a value on the given platform: a pointer is 4 bytes on
// x86 and 8 on x86-64, an integer 4, a double 8.
inline uint32_t value_size(value_kind kind, bool x86_64) {
    if (kind == value_kind::pointer) return x86_64 ? 8 : 4;
    return kind == value_kind::integer ? 4 : 8;
}
