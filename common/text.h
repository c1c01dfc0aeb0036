// Byte-text helpers for a library built without a C runtime.
#pragma once
#include <stddef.h>

inline size_t text_length(const char* text) {
    size_t n = 0;
    while (text[n] != '\0') ++n;
    return n;
}

// Copies the text with its terminator; gives the bytes copied.
inline size_t text_copy(char* destination, const char* source) {
    size_t i = 0;
    do {
        destination[i] = source[i];
    } while (source[i++] != '\0');
    return i;
}

inline bool text_contains(const char* text, char wanted) {
    for (; *text != '\0'; ++text)
        if (*text == wanted) return true;
    return false;
}

// True when the text has more than limit bytes; reads at most limit + 1.
inline bool text_longer_than(const char* text, size_t limit) {
    for (size_t n = 0; n <= limit; ++n)
        if (text[n] == '\0') return false;
    return true;
}
