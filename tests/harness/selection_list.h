// Multi-selection lists as the Explorer-style file dialog writes them: the
// folder, a NUL, each name followed by a NUL, then one more NUL. Shared by the
// native tests, the Windows tests and the benchmarks; no system header.
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

struct selection_list {
    std::string bytes;           // exactly the list, nothing after its final NUL
    unsigned short name_offset;  // where the first name starts
};

inline selection_list make_selection_list(const std::string& folder,
                                          const std::vector<std::string>& names) {
    selection_list s;
    s.bytes = folder;
    s.bytes += '\0';
    s.name_offset = static_cast<unsigned short>(s.bytes.size());
    for (const std::string& n : names) {
        s.bytes += n;
        s.bytes += '\0';
    }
    s.bytes += '\0';
    return s;
}

// count distinct names, "file<number>.txt", in an order that no sort leaves
// as it is: the numbers below count, stepped through by a prime stride.
inline std::vector<std::string> scrambled_names(size_t count) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back("file" + std::to_string((i * 7919) % count) + ".txt");
    return names;
}

// The names from offset on, up to the empty name that ends the list.
inline std::vector<std::string> names_in(const std::string& bytes, size_t offset) {
    std::vector<std::string> names;
    size_t i = offset;
    do {
        std::string name(bytes.c_str() + i);
        names.push_back(name);
        i += name.size() + 1;
    } while (i < bytes.size() && bytes[i] != '\0');
    return names;
}
