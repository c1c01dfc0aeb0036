// The selection's shape and sort given any buffer bytes, size and name
// offset: neither reads or writes outside the buffer (an exact heap block
// under AddressSanitizer); a list that ends inside the buffer sorts unless an
// allocation fails; on success the names are a permutation of the input, in
// order; on failure the buffer is untouched.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "counting_heap.h"
#include "dialogs/file_selection.h"

namespace {

// The names as the dialog wrote them: up to the first empty name after the first.
std::vector<std::string> names_at(const char* b, size_t size, size_t offset) {
    std::vector<std::string> names;
    size_t i = offset;
    do {
        size_t n = strnlen(b + i, size - i);
        names.emplace_back(b + i, n);
        i += n + 1;
    } while (i < size && b[i] != '\0');
    return names;
}

// count names from offset on: an empty name sorted away from the front reads
// like the list's end, so the sorted list is read by count.
std::vector<std::string> names_counted(const char* b, size_t size, size_t offset, size_t count) {
    std::vector<std::string> names;
    for (size_t i = offset; names.size() < count && i < size;) {
        size_t n = strnlen(b + i, size - i);
        names.emplace_back(b + i, n);
        i += n + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    unsigned short offset = static_cast<unsigned short>(data[0] | (data[1] << 8)) % (size + 2);
    int sign = data[2] & 1 ? -1 : 1;
    long fail_at = data[2] >> 1;  // 0: no failure, else the nth allocation fails
    size_t length = size - 3;
    char* buffer = static_cast<char*>(malloc(length ? length : 1));
    memcpy(buffer, data + 3, length);
    std::vector<char> before(buffer, buffer + length);
    before.push_back('\0');  // never empty, so before.data() is a real block

    selection_shape shape = selection_shape_in(buffer, static_cast<unsigned>(length), offset);
    long live = counting_heap::live_blocks();
    counting_heap::reset();
    counting_heap::fail_allocation(fail_at);
    selection_sort_sign = sign;
    int result = sort_file_selection(buffer, static_cast<unsigned>(length), offset);
    counting_heap::reset();
    if (counting_heap::live_blocks() != live) abort();

    // A list the dialog ended inside the buffer always sorts unless the heap fails.
    if (shape == selection_shape::name_list && fail_at == 0 && result != 1) abort();
    if (result == 0) {
        if (memcmp(buffer, before.data(), length) != 0) abort();
    } else {
        if (memcmp(buffer, before.data(), offset) != 0) abort();
        std::vector<std::string> in = names_at(before.data(), length, offset);
        std::vector<std::string> out = names_counted(buffer, length, offset, in.size());
        for (size_t i = 1; i < out.size(); ++i)
            if (compare_file_names(out[i - 1].c_str(), out[i].c_str()) > 0) abort();
        std::sort(in.begin(), in.end());
        std::vector<std::string> sorted_out = out;
        std::sort(sorted_out.begin(), sorted_out.end());
        if (in != sorted_out) abort();
        size_t end = offset;
        for (const std::string& n : out) end += n.size() + 1;
        if (memcmp(buffer + end, before.data() + end, length - end) != 0) abort();
    }
    free(buffer);
    return 0;
}
