#pragma once

#include "common/text.h"
#include "platform/heap.h"

// The dialog's filter list for a bar-separated filter text: the same units
// with every bar (U+007C, 0x7C) replaced by NUL, and one more NUL after the
// terminator. A null filter counts as the empty text. A heap block the caller
// frees, or null when the heap cannot supply it; nothing is shown. C is char
// or utf16_unit.
template <typename C>
C* make_filter_list(const C* filter) {
    static const C empty[1] = {C(0)};
    if (filter == nullptr) filter = empty;
    size_t n = text_length(filter);
    C* list = static_cast<C*>(platform::heap_alloc((n + 2) * sizeof(C)));
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < n; ++i) list[i] = filter[i] == C('|') ? C(0) : filter[i];
    list[n] = C(0);
    list[n + 1] = C(0);
    return list;
}

// The file types of a filter list: its complete pairs of a label and a
// pattern before the empty text that ends it.
template <typename C>
unsigned int file_type_count(const C* list) {
    unsigned int texts = 0;
    for (const C* text = list; *text != C(0); text += text_length(text) + 1) ++texts;
    return texts / 2;
}
