// Text helpers for a library built without a C runtime, written once for
// both character widths: C is char for ANSI text and utf16_unit for UTF-16.
#pragma once
#include <stddef.h>

// A UTF-16 unit: WCHAR on Windows; char16_t natively, where wchar_t is wider.
#if defined(_WIN32)
using utf16_unit = wchar_t;
#else
using utf16_unit = char16_t;
#endif

template <typename C>
inline size_t text_length(const C* text) {
    size_t n = 0;
    while (text[n] != C(0)) ++n;
    return n;
}

// Copies the text with its terminator; gives the units copied.
template <typename C>
inline size_t text_copy(C* destination, const C* source) {
    size_t i = 0;
    do {
        destination[i] = source[i];
    } while (source[i++] != C(0));
    return i;
}

// wanted is an ASCII character, the same unit in either width.
template <typename C>
inline bool text_contains(const C* text, char wanted) {
    for (; *text != C(0); ++text)
        if (*text == static_cast<C>(wanted)) return true;
    return false;
}

// The units before the first NUL among the first limit, or limit when they
// hold none; reads at most limit.
template <typename C>
inline size_t text_length_within(const C* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n] != C(0)) ++n;
    return n;
}

// True when the text has more than limit units; reads at most limit + 1.
template <typename C>
inline bool text_longer_than(const C* text, size_t limit) {
    for (size_t n = 0; n <= limit; ++n)
        if (text[n] == C(0)) return false;
    return true;
}

// An ASCII text made at compile time in the width of C, for the library's
// fixed texts: widen_ascii<C>("abc").units.
template <typename C, size_t N>
struct ascii_text {
    C units[N];
};
template <typename C, size_t N>
constexpr ascii_text<C, N> widen_ascii(const char (&text)[N]) {
    ascii_text<C, N> result{};
    for (size_t i = 0; i < N; ++i) result.units[i] = static_cast<C>(text[i]);
    return result;
}
