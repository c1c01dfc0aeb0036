// The open dialog's custom filter: a pair of texts, a label and a pattern,
// which the dialog shows as the first file type and into which it writes the
// pattern in use, typed or chosen, when the user picks a file, so that the
// next dialog offers it again. Wine's A dialog reads past the end of a pair
// whose label or pattern is empty, and shows what it finds there, so the
// dialog is only ever given a complete pair: the pattern it stored, labelled
// with itself, or before it has stored one, the pattern of the host's first
// file type. C is char or utf16_unit.
#pragma once

#include <stddef.h>

#include "common/text.h"

// The pair's buffer, in units.
constexpr size_t custom_filter_size = 512;

namespace custom_filter_detail {

// Where the pattern of the pair in pair (custom_filter_size units) starts,
// with its length in *length; 0 when the label or the pattern is empty or
// not ended inside the buffer.
template <typename C>
size_t pattern_of(const C* pair, size_t* length) {
    const size_t label = text_length_within(pair, custom_filter_size);
    if (label == 0 || label + 1 >= custom_filter_size) return 0;
    *length = text_length_within(pair + label + 1, custom_filter_size - label - 1);
    if (*length == 0 || label + 1 + *length == custom_filter_size) return 0;
    return label + 1;
}

// pair becomes "pattern\0pattern\0", then NULs to its end, from the n units
// of pattern, which may lie inside pair after the place they go to.
template <typename C>
void label_with_pattern(C* pair, const C* pattern, size_t n) {
    for (size_t i = 0; i < n; ++i) pair[i] = pattern[i];
    pair[n] = C(0);
    for (size_t i = 0; i < n; ++i) pair[n + 1 + i] = pair[i];
    for (size_t i = 2 * n + 1; i < custom_filter_size; ++i) pair[i] = C(0);
}

}  // namespace custom_filter_detail

// Makes pair (custom_filter_size units) a complete pair for the dialog: the
// pattern it holds, labelled with itself when it fits twice; else, when it
// holds none, the first pattern of filter_list (the dialog's list of label
// and pattern texts, ended by an empty one), labelled with itself. False,
// pair untouched, when neither gives a pattern that fits.
template <typename C>
bool complete_custom_filter(C* pair, const C* filter_list) {
    size_t n = 0;
    if (size_t at = custom_filter_detail::pattern_of(pair, &n)) {
        if (2 * n + 2 <= custom_filter_size) custom_filter_detail::label_with_pattern(pair, pair + at, n);
        return true;
    }
    const size_t label = text_length(filter_list);
    if (label == 0) return false;
    const C* pattern = filter_list + label + 1;
    n = text_length(pattern);
    if (n == 0 || 2 * n + 2 > custom_filter_size) return false;
    custom_filter_detail::label_with_pattern(pair, pattern, n);
    return true;
}
