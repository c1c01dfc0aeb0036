// The filter list for any text, in either width: bars become NULs, one more
// NUL follows.
#include <stdint.h>
#include <stdlib.h>

#include "common/text.h"
#include "dialogs/filter_list.h"
#include "fuzz_units.h"
#include "platform/heap.h"

namespace {

template <typename C>
void check(const uint8_t* data, size_t size) {
    std::vector<C> filter = units_of<C>(data, size);
    filter.push_back(C(0));
    size_t n = text_length_within(filter.data(), filter.size());
    C* list = make_filter_list(filter.data());
    if (!list) abort();
    for (size_t i = 0; i < n; ++i)
        if (list[i] != (filter[i] == C('|') ? C(0) : filter[i])) abort();
    if (list[n] != C(0) || list[n + 1] != C(0)) abort();
    platform::heap_free(list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    check<char>(data, size);
    check<char16_t>(data, size);
    return 0;
}
