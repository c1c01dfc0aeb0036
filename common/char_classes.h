// The fixed character classes of the library: the 26 unaccented Latin letters
// in each case, whatever the locale or code page, in either width.
#pragma once

inline bool is_upper_letter(int c) { return c >= 'A' && c <= 'Z'; }
inline bool is_lower_letter(int c) { return c >= 'a' && c <= 'z'; }

// Folds 'A'-'Z' to 'a'-'z' and leaves every other byte or UTF-16 unit, taken
// as an unsigned value, as it is.
template <typename U>
inline U fold_letter(U c) {
    return c >= U('A') && c <= U('Z') ? static_cast<U>(c + 0x20) : c;
}
