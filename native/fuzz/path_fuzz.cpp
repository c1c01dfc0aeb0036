// The path-text rules on any text: each answer agrees with its rule stated
// directly, and nothing reads past the terminator.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "queries/path_text.h"

namespace {

bool separator(char c) { return c == '\\' || c == '/'; }

bool share_root_by_rule(const std::string& f) {
    if (f.size() < 5 || !separator(f[0]) || !separator(f[1])) return false;
    size_t s = std::string::npos;
    for (size_t i = 3; i < f.size(); ++i)
        if (separator(f[i])) { s = i; break; }
    if (s == std::string::npos || s == f.size() - 1) return false;
    for (size_t i = s + 1; i < f.size(); ++i)
        if (separator(f[i])) return i == f.size() - 1;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char* text = static_cast<char*>(malloc(size + 1));
    memcpy(text, data, size);
    text[size] = '\0';
    std::string p(text);
    size_t n = p.size();

    bool letter = n >= 1 && ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
    bool kept = n == 1 || (n == 2 && p[0] == '\\') || (n == 3 && p[1] == ':' && letter);
    if (drops_trailing_backslash(text, n) != (n >= 1 && p[n - 1] == '\\' && !kept)) abort();
    if (has_wildcard(text) != (p.find_first_of("?*") != std::string::npos)) abort();
    if (is_bare_drive(text) != (n == 2 && p[1] == ':')) abort();
    if (may_name_root(text) != (p.find_first_of("./\\") != std::string::npos)) abort();
    if (is_share_root(text) != share_root_by_rule(p)) abort();
    std::string rest = n >= 2 && p[1] == ':' ? p.substr(2) : p;
    if (rest_names_root(text) != (rest.empty() || (rest.size() == 1 && separator(rest[0])))) abort();
    free(text);
    return 0;
}
