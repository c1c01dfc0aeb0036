/*
 * Builds the char filter list in a single pass over a new heap block.
 */
#include "dialogs/filter_list.h"

#include "common/text.h"
#include "platform/heap.h"

char* make_filter_list(const char* filter) {
    if (filter == nullptr) filter = "";
    size_t n = text_length(filter);
    // For "a|b", n is 3 and the 5 bytes become a, NUL, b, NUL, NUL.
    char* list = static_cast<char*>(platform::heap_alloc(n + 2));
    if (list == nullptr) return nullptr;
    for (size_t i = 0; i < n; ++i) list[i] = filter[i] == '|' ? '\0' : filter[i];
    list[n] = '\0';
    list[n + 1] = '\0';
    return list;
}
