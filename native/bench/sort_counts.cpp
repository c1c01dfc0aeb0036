// Counts the comparisons sort_file_selection makes on the benchmark's lists:
// linked with --wrap=compare_file_names, so every call the sort makes passes
// through the counter below. Prints "names order comparisons list-bytes" per
// line.
#include <cstdio>
#include <vector>

#include "dialogs/selection_sort.h"
#include "selection_lists.h"

extern "C" int __real__Z18compare_file_namesPKcS0_(const char* a, const char* b);

static unsigned long long comparisons;

extern "C" int __wrap__Z18compare_file_namesPKcS0_(const char* a, const char* b) {
    ++comparisons;
    return __real__Z18compare_file_namesPKcS0_(a, b);
}

int main() {
    for (size_t count : {1000u, 10000u, 100000u, 1000000u}) {
        for (int descending : {0, 1}) {
            unsigned short offset;
            std::vector<char> buffer = make_selection_list(count, &offset);
            selection_sort_sign = descending ? -1 : 1;
            comparisons = 0;
            if (!sort_file_selection(buffer.data(), static_cast<unsigned>(buffer.size()), offset)) return 1;
            std::printf("%zu %d %llu %zu\n", count, descending, comparisons, buffer.size());
        }
    }
    return 0;
}
