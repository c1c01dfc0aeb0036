// The multi-selection lists the sort benchmarks use, and the baseline they
// are measured against; shared by the native and the Windows benchmarks.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "dialogs/file_selection.h"
#include "dialogs/introsort.h"
#include "selection_list.h"

// A folder and count mixed-case names of 8 to 40 bytes, some sharing long
// prefixes, some differing only in case.
inline selection_list benchmark_selection(size_t count) {
    std::mt19937 random(static_cast<unsigned>(count));
    const std::string prefixes[] = {"", "Project report 2026 draft ", "project REPORT 2026 final "};
    std::vector<std::string> names;
    names.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        if (i % 7 == 3 && !names.empty()) {
            name = names.back();
            for (char& c : name)
                if (c >= 'a' && c <= 'z' && random() % 2) c = static_cast<char>(c - 32);
        } else {
            name = prefixes[random() % 3];
            size_t length = 8 + random() % 33;
            while (name.size() < length) {
                int r = static_cast<int>(random() % 40);
                name += static_cast<char>(r < 26 ? 'a' + r : r < 36 ? 'A' + (r - 26) : '0' + (r - 36));
            }
            name.resize(length);
        }
        names.push_back(name);
    }
    return make_selection_list("C:\\Data", names);
}

// The list in units of C: its bytes, or each byte as the UTF-16 unit of the
// same value.
template <typename C>
std::vector<C> list_units(const std::string& bytes) {
    std::vector<C> units;
    units.reserve(bytes.size());
    for (char b : bytes) units.push_back(static_cast<C>(static_cast<unsigned char>(b)));
    return units;
}

// Pointers to the names of the list in buffer, from offset up to the empty name.
template <typename C>
void point_at_names(C* buffer, unsigned short offset, std::vector<C*>& names) {
    names.clear();
    for (C* p = buffer + offset;;) {
        names.push_back(p);
        while (*p) ++p;
        if (*++p == C(0)) break;
    }
}

// The same sort with no allocation per name: pointers into the buffer, sorted
// with the same algorithm and comparison, the names written back once through
// scratch. names and scratch are the caller's, sized beforehand.
template <typename C>
void baseline_selection_sort(C* buffer, unsigned short offset, std::vector<C*>& names, std::vector<C>& scratch,
                             sort_direction direction) {
    point_at_names(buffer, offset, names);
    introsort_names(names.data(), names.size(), file_name_order<C>(direction));
    size_t at = 0;
    for (C* n : names)
        do scratch[at++] = *n; while (*n++);
    scratch[at++] = C(0);
    std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(at), buffer + offset);
}
