/*
 * Answers questions about byte paths from their characters alone. Apart from the
 * trailing-backslash test, which goes by the length passed in, the tests rely on a terminator, so
 * a path must be non-null and terminated. They keep no state and can be called in any order.
 */
#include "queries/path_text.h"

#include "common/text.h"
#include "common/char_classes.h"

namespace {

inline bool is_separator(char c) { return c == '\\' || c == '/'; }

// The first separator at or after from, or nullptr.
const char* next_separator(const char* from) {
    for (; *from != '\0'; ++from)
        if (is_separator(*from)) return from;
    return nullptr;
}

}  // namespace

bool drops_trailing_backslash(const char* path, size_t n) {
    // The zero test comes first because path[n - 1] would otherwise read before the text.
    if (n == 0 || path[n - 1] != '\\') return false;
    if (n == 1) return false;
    if (n == 2 && path[0] == '\\') return false;
    if (n == 3 && path[1] == ':' && (is_upper_letter(path[0]) || is_lower_letter(path[0])))
        return false;
    return true;
}

bool has_wildcard(const char* path) { return text_contains(path, '?') || text_contains(path, '*'); }

bool is_bare_drive(const char* path) {
    return path[0] != '\0' && path[1] == ':' && path[2] == '\0';
}

bool may_name_root(const char* path) {
    return text_contains(path, '.') || text_contains(path, '/') || text_contains(path, '\\');
}

bool is_share_root(const char* full_path) {
    size_t n = text_length(full_path);
    if (n < 5 || !is_separator(full_path[0]) || !is_separator(full_path[1])) return false;
    const char* last = full_path + n - 1;
    // For \\a\b this finds the backslash at index 3, and no separator follows it, so the path
    // passes.
    const char* s = next_separator(full_path + 3);
    if (s == nullptr || s == last) return false;
    const char* t = next_separator(s + 1);
    return t == nullptr || t == last;
}

bool rest_names_root(const char* path) {
    const char* rest = path[0] != '\0' && path[1] == ':' ? path + 2 : path;
    return rest[0] == '\0' || (is_separator(rest[0]) && rest[1] == '\0');
}
