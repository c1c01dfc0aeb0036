// The selection's shape and sort given any buffer contents, size and name
// offset, in either width: neither reads or writes outside the buffer (an
// exact heap block under AddressSanitizer); a list that ends inside the
// buffer sorts unless an allocation fails; on success the names are a
// permutation of the input, in order; on failure the buffer is untouched.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/text.h"
#include "counting_heap.h"
#include "dialogs/file_selection.h"
#include "fuzz_units.h"

namespace {

template <typename C>
using names = std::vector<std::basic_string<C>>;

// The names as the dialog wrote them: up to the first empty name after the first.
template <typename C>
names<C> names_at(const C* b, size_t size, size_t offset) {
    names<C> found;
    size_t i = offset;
    do {
        size_t n = text_length_within(b + i, size - i);
        found.emplace_back(b + i, n);
        i += n + 1;
    } while (i < size && b[i] != C(0));
    return found;
}

// count names from offset on: an empty name sorted away from the front reads
// like the list's end, so the sorted list is read by count.
template <typename C>
names<C> names_counted(const C* b, size_t size, size_t offset, size_t count) {
    names<C> found;
    for (size_t i = offset; found.size() < count && i < size;) {
        size_t n = text_length_within(b + i, size - i);
        found.emplace_back(b + i, n);
        i += n + 1;
    }
    return found;
}

template <typename C>
void check(const uint8_t* data, size_t size) {
    if (size < 3) return;
    std::vector<C> units = units_of<C>(data + 3, size - 3);
    size_t length = units.size();
    unsigned short offset = static_cast<unsigned short>(data[0] | (data[1] << 8)) % (length + 2);
    int sign = data[2] & 1 ? -1 : 1;
    long fail_at = data[2] >> 1;  // 0: no failure, else the nth allocation fails
    C* buffer = static_cast<C*>(malloc(length ? length * sizeof(C) : 1));
    std::copy(units.begin(), units.end(), buffer);
    std::vector<C> before = units;
    before.push_back(C(0));  // never empty, so before.data() is a real block

    selection_shape shape = selection_shape_of(buffer, static_cast<unsigned>(length), offset);
    long live = counting_heap::live_blocks();
    counting_heap::reset();
    counting_heap::fail_allocation(fail_at);
    const sort_direction direction = sign > 0 ? sort_direction::ascending : sort_direction::descending;
    int result = sort_file_selection(buffer, static_cast<unsigned>(length), offset, direction);
    counting_heap::reset();
    if (counting_heap::live_blocks() != live) abort();

    // A list the dialog ended inside the buffer always sorts unless the heap fails.
    if (shape == selection_shape::name_list && fail_at == 0 && result != 1) abort();
    if (result == 0) {
        if (!std::equal(buffer, buffer + length, before.begin())) abort();
    } else {
        if (!std::equal(buffer, buffer + offset, before.begin())) abort();
        names<C> in = names_at(before.data(), length, offset);
        names<C> out = names_counted(buffer, length, offset, in.size());
        for (size_t i = 1; i < out.size(); ++i)
            if (file_name_order<C>(direction)(out[i - 1].c_str(), out[i].c_str()) > 0) abort();
        std::sort(in.begin(), in.end());
        names<C> sorted_out = out;
        std::sort(sorted_out.begin(), sorted_out.end());
        if (in != sorted_out) abort();
        size_t end = offset;
        for (const auto& n : out) end += n.size() + 1;
        if (!std::equal(buffer + end, buffer + length, before.begin() + end)) abort();
    }
    free(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check<char>(data, size);
    check<char16_t>(data, size);
    return 0;
}
