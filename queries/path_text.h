// The text rules of the path probes, apart from any file-system call, for
// texts of either width (C is char or utf16_unit; n counts its units).
#pragma once
#include <stddef.h>

#include "common/char_classes.h"
#include "common/text.h"

namespace path_text_detail {

template <typename C>
inline bool is_separator(C c) { return c == C('\\') || c == C('/'); }

// The first separator at or after from, or nullptr.
template <typename C>
const C* next_separator(const C* from) {
    for (; *from != C(0); ++from)
        if (is_separator(*from)) return from;
    return nullptr;
}

}  // namespace path_text_detail

// True when the n-unit path ends in a separator, backslash or forward slash
// (Windows takes both), that the directory probe drops: every such path but a
// lone separator, two units starting with a separator, and a drive root such
// as C:\ or C:/ keeps it.
template <typename C>
bool drops_trailing_separator(const C* path, size_t n) {
    using path_text_detail::is_separator;
    if (n == 0 || !is_separator(path[n - 1])) return false;
    if (n == 1) return false;
    if (n == 2 && is_separator(path[0])) return false;
    // A unit past 0x7F is no ASCII letter, whatever its width.
    if (n == 3 && path[1] == C(':') && (is_upper_letter(path[0]) || is_lower_letter(path[0])))
        return false;
    return true;
}

// A question mark or an asterisk anywhere.
template <typename C>
bool has_wildcard(const C* path) { return text_contains(path, '?') || text_contains(path, '*'); }

// Exactly two characters, the second a colon, such as C:.
template <typename C>
bool is_bare_drive(const C* path) {
    return path[0] != C(0) && path[1] == C(':') && path[2] == C(0);
}

// A full stop, forward slash or backslash anywhere: only such a path may name
// a root that the lookup cannot find.
template <typename C>
bool may_name_root(const C* path) {
    return text_contains(path, '.') || text_contains(path, '/') || text_contains(path, '\\');
}

// A full path that names a share's root: at least five characters, the first
// two separators; from the fourth character on, a first separator that is not
// the last character, and after it either no further separator or only one,
// as the last character. So \\server\share and \\server\share\ pass, and so
// do odd forms such as five separators in a row, which the drive type then
// judges. Separators are backslash and forward slash; the third character is
// not examined.
template <typename C>
bool is_share_root(const C* full_path) {
    using namespace path_text_detail;
    size_t n = text_length(full_path);
    if (n < 5 || !is_separator(full_path[0]) || !is_separator(full_path[1])) return false;
    const C* last = full_path + n - 1;
    const C* s = next_separator(full_path + 3);
    if (s == nullptr || s == last) return false;
    const C* t = next_separator(s + 1);
    return t == nullptr || t == last;
}

// True when what follows a leading "X:" (or the whole path, without one) is
// empty or a single separator: such a path found by the lookup is a directory.
template <typename C>
bool rest_names_root(const C* path) {
    using path_text_detail::is_separator;
    const C* rest = path[0] != C(0) && path[1] == C(':') ? path + 2 : path;
    return rest[0] == C(0) || (is_separator(rest[0]) && rest[1] == C(0));
}

// What follows a leading \\?\, which hands the rest to the file system as it
// is (its ? is no wildcard); the whole path when it has no such prefix.
template <typename C>
const C* long_path_rest(const C* path) {
    bool prefixed = path[0] == C('\\') && path[1] == C('\\') && path[2] == C('?') && path[3] == C('\\');
    return prefixed ? path + 4 : path;
}

// Exactly a drive letter, a colon and a backslash, such as C:\.
template <typename C>
bool is_drive_root(const C* path) {
    return (is_upper_letter(path[0]) || is_lower_letter(path[0])) && path[1] == C(':') &&
           path[2] == C('\\') && path[3] == C(0);
}
