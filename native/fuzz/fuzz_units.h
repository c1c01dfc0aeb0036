// A fuzzer's input as text of either width: bytes for char, little-endian
// byte pairs for char16_t (an odd last byte is dropped).
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

template <typename C>
std::vector<C> units_of(const uint8_t* data, size_t size);

template <>
inline std::vector<char> units_of<char>(const uint8_t* data, size_t size) {
    return std::vector<char>(data, data + size);
}

template <>
inline std::vector<char16_t> units_of<char16_t>(const uint8_t* data, size_t size) {
    std::vector<char16_t> units;
    for (size_t i = 0; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    return units;
}
