// The filter list for any text: bars become NULs, one more NUL follows.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "dialogs/filter_list.h"
#include "platform/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    char* filter = static_cast<char*>(malloc(size + 1));
    memcpy(filter, data, size);
    filter[size] = '\0';
    size_t n = strlen(filter);
    char* list = make_filter_list(filter);
    if (!list) abort();
    for (size_t i = 0; i < n; ++i)
        if (list[i] != (filter[i] == '|' ? '\0' : filter[i])) abort();
    if (list[n] != '\0' || list[n + 1] != '\0') abort();
    platform::heap_free(list);
    free(filter);
    return 0;
}
