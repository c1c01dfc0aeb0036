// Counts the comparisons the selection sort makes on the benchmark's lists:
// the names are sorted by the same algorithm as sort_file_selection sorts its
// copies, through a comparison that counts each call and then compares as
// compare_file_names does. Prints "names order comparisons list-bytes" per
// line.
#include <cstdio>
#include <vector>

#include "selection_lists.h"

namespace {

unsigned long long comparisons;

int counted_comparison(const char* a, const char* b) {
    ++comparisons;
    return compare_file_names(a, b);
}

int counted_descending(const char* a, const char* b) {
    ++comparisons;
    return compare_file_names_descending(a, b);
}

}  // namespace

int main() {
    for (size_t count : {1000u, 10000u, 100000u, 1000000u}) {
        for (int descending : {0, 1}) {
            selection_list list = benchmark_selection(count);
            std::vector<char*> names;
            point_at_names(&list.bytes[0], list.name_offset, names);
            comparisons = 0;
            introsort_names(names.data(), names.size(), descending ? counted_descending : counted_comparison);
            std::printf("%zu %d %llu %zu\n", count, descending, comparisons, list.bytes.size());
        }
    }
    return 0;
}
