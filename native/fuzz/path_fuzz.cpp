// The path-text rules on any text, in either width: each answer agrees with
// its rule stated directly, and nothing reads past the terminator.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "common/text.h"
#include "fuzz_units.h"
#include "queries/path_text.h"

namespace {

template <typename C>
bool separator(C c) { return c == C('\\') || c == C('/'); }

template <typename C>
bool any_of(const std::basic_string<C>& p, const char* set) {
    for (C c : p)
        for (const char* s = set; *s; ++s)
            if (c == C(*s)) return true;
    return false;
}

template <typename C>
bool share_root_by_rule(const std::basic_string<C>& f) {
    if (f.size() < 5 || !separator(f[0]) || !separator(f[1])) return false;
    size_t s = std::basic_string<C>::npos;
    // Starts at 3 because the first name needs at least one unit, so index 2 is taken as part of
    // it whatever it holds.
    for (size_t i = 3; i < f.size(); ++i)
        if (separator(f[i])) { s = i; break; }
    if (s == std::basic_string<C>::npos || s == f.size() - 1) return false;
    for (size_t i = s + 1; i < f.size(); ++i)
        if (separator(f[i])) return i == f.size() - 1;
    return true;
}

template <typename C>
void check(const uint8_t* data, size_t size) {
    std::vector<C> units = units_of<C>(data, size);
    units.push_back(C(0));
    // An exact block, so that a read past the terminator is seen.
    C* text = static_cast<C*>(malloc(units.size() * sizeof(C)));
    std::copy(units.begin(), units.end(), text);
    std::basic_string<C> p(text, text_length_within(text, units.size()));
    size_t n = p.size();

    bool letter = n >= 1 && ((p[0] >= C('A') && p[0] <= C('Z')) || (p[0] >= C('a') && p[0] <= C('z')));
    bool kept = n == 1 || (n == 2 && separator(p[0])) || (n == 3 && p[1] == C(':') && letter);
    if (drops_trailing_separator(text, n) != (n >= 1 && separator(p[n - 1]) && !kept)) abort();
    if (has_wildcard(text) != any_of(p, "?*")) abort();
    if (is_bare_drive(text) != (n == 2 && p[1] == C(':'))) abort();
    if (may_name_root(text) != any_of(p, "./\\")) abort();
    if (is_share_root(text) != share_root_by_rule(p)) abort();
    std::basic_string<C> rest = n >= 2 && p[1] == C(':') ? p.substr(2) : p;
    if (rest_names_root(text) != (rest.empty() || (rest.size() == 1 && separator(rest[0])))) abort();
    bool prefixed = n >= 4 && p[0] == C('\\') && p[1] == C('\\') && p[2] == C('?') && p[3] == C('\\');
    if (long_path_rest(text) != text + (prefixed ? 4 : 0)) abort();
    if (is_drive_root(text) != (n == 3 && letter && p[1] == C(':') && p[2] == C('\\'))) abort();
    free(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check<char>(data, size);
    check<char16_t>(data, size);
    return 0;
}
