// The open dialog's custom filter: a pair of texts, a label and a pattern,
// which the dialog shows as the first file type and into which it writes the
// pattern in use, typed or chosen, when the user picks a file, so that the
// next dialog offers it again. Wine's A dialog reads past the end of a pair
// whose label or pattern is empty, and shows what it finds there, so the
// dialog is only ever given a complete pair: the pattern it stored, or
// before it has stored one, the pattern of the host's first file type,
// labelled with itself; a pattern too long to fit twice is labelled with as
// much of its start as fits beside it. C is char or utf16_unit.
#pragma once

#include <stddef.h>

#include "common/text.h"

// The pair's buffer, in units.
constexpr size_t custom_filter_size = 512;

namespace custom_filter_detail {

// The longest pattern that fits with a label of one unit and both NULs.
constexpr size_t longest_pattern = custom_filter_size - 3;

// The label of a pattern of n units: all of it when it fits twice, both
// NULs included, else as many of its first units as fit beside it.
constexpr size_t label_length(size_t n) { return 2 * n + 2 <= custom_filter_size ? n : custom_filter_size - 2 - n; }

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

// pair becomes the label of the n-unit pattern that starts at unit at of
// it, a NUL, the pattern, a NUL, then NULs to its end. The pattern moves to
// just after its label, which may lie before or after where it is.
template <typename C>
void label_pattern(C* pair, size_t at, size_t n) {
    const size_t label = label_length(n);
    C* const to = pair + label + 1;
    const C* const from = pair + at;
    if (label + 1 <= at) {
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
    } else {
        for (size_t i = n; i > 0; --i) to[i - 1] = from[i - 1];
    }
    for (size_t i = 0; i < label; ++i) pair[i] = to[i];
    pair[label] = C(0);
    for (size_t i = label + 1 + n; i < custom_filter_size; ++i) pair[i] = C(0);
}

}  // namespace custom_filter_detail

// Makes pair (custom_filter_size units) a complete pair for the dialog: the
// pattern it holds, labelled as label_length has it; else, when it holds
// none, the first pattern of filter_list (the dialog's list of label and
// pattern texts, ended by an empty one), labelled so. False, pair untouched,
// when it holds none and the first pattern is missing or longer than
// longest_pattern.
template <typename C>
bool complete_custom_filter(C* pair, const C* filter_list) {
    using namespace custom_filter_detail;
    size_t n = 0;
    if (size_t at = pattern_of(pair, &n)) {
        label_pattern(pair, at, n);
        return true;
    }
    const size_t label = text_length(filter_list);
    if (label == 0) return false;
    const C* pattern = filter_list + label + 1;
    n = text_length(pattern);
    if (n == 0 || n > longest_pattern) return false;
    const size_t at = label_length(n) + 1;
    for (size_t i = 0; i < n; ++i) pair[at + i] = pattern[i];
    label_pattern(pair, at, n);
    return true;
}
