// Multi-selection buffers as the file dialog writes them.
#pragma once
#include <string>
#include <vector>

struct selection {
    std::vector<char> bytes;  // exactly the list, nothing after its final NUL
    unsigned short name_offset;
};

// folder NUL, each name NUL, then one more NUL.
inline selection make_selection(const std::string& folder, const std::vector<std::string>& names) {
    selection s;
    s.bytes.assign(folder.begin(), folder.end());
    s.bytes.push_back('\0');
    s.name_offset = static_cast<unsigned short>(s.bytes.size());
    for (const std::string& n : names) {
        s.bytes.insert(s.bytes.end(), n.begin(), n.end());
        s.bytes.push_back('\0');
    }
    s.bytes.push_back('\0');
    return s;
}

// The names from offset on, up to the empty name.
inline std::vector<std::string> names_in(const std::vector<char>& bytes, size_t offset) {
    std::vector<std::string> names;
    size_t i = offset;
    do {
        std::string name(&bytes[i]);
        names.push_back(name);
        i += name.size() + 1;
    } while (i < bytes.size() && bytes[i] != '\0');
    return names;
}
