// The fixed character classes of the library: the 26 unaccented Latin letters
// in each case, whatever the locale or code page.
#pragma once

inline bool is_upper_letter(int c) { return c >= 'A' && c <= 'Z'; }
inline bool is_lower_letter(int c) { return c >= 'a' && c <= 'z'; }

// Folds 'A'-'Z' to 'a'-'z' and leaves every other byte as it is.
inline unsigned char fold_letter(unsigned char c) {
    return is_upper_letter(c) ? static_cast<unsigned char>(c + 0x20) : c;
}
