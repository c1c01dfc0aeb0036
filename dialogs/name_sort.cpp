// Introsort: quicksort on a median of three, heapsort once the depth runs out,
// insertion sort for short runs. It works in place, so the sort allocates
// nothing beyond the name copies.
#include "dialogs/name_sort.h"

#include "dialogs/selection_sort.h"

namespace {

constexpr size_t short_run = 16;

inline bool before(const char* a, const char* b) { return compare_file_names(a, b) < 0; }

inline void swap_names(char** a, char** b) {
    char* t = *a;
    *a = *b;
    *b = t;
}

void insertion_sort(char** names, size_t count) {
    for (size_t i = 1; i < count; ++i) {
        char* name = names[i];
        size_t j = i;
        for (; j > 0 && before(name, names[j - 1]); --j) names[j] = names[j - 1];
        names[j] = name;
    }
}

void sift_down(char** names, size_t root, size_t count) {
    char* name = names[root];
    for (;;) {
        size_t child = 2 * root + 1;
        if (child >= count) break;
        if (child + 1 < count && before(names[child], names[child + 1])) ++child;
        if (!before(name, names[child])) break;
        names[root] = names[child];
        root = child;
    }
    names[root] = name;
}

void heap_sort(char** names, size_t count) {
    for (size_t i = count / 2; i-- > 0;) sift_down(names, i, count);
    for (size_t end = count; end-- > 1;) {
        swap_names(&names[0], &names[end]);
        sift_down(names, 0, end);
    }
}

// Puts the median of first, middle and last at first.
void median_to_front(char** names, size_t count) {
    char** a = names + 1;
    char** b = names + count / 2;
    char** c = names + count - 1;
    if (before(*b, *a)) swap_names(a, b);
    if (before(*c, *b)) {
        swap_names(b, c);
        if (before(*b, *a)) swap_names(a, b);
    }
    swap_names(names, b);
}

void intro_sort(char** names, size_t count, int depth) {
    while (count > short_run) {
        if (depth-- == 0) {
            heap_sort(names, count);
            return;
        }
        median_to_front(names, count);
        char* pivot = names[0];
        size_t low = 1;
        size_t high = count;
        // Hoare partition around the pivot at names[0]; equal names stop both
        // scans, which keeps runs of equal names balanced.
        for (;;) {
            while (before(names[low], pivot)) ++low;
            --high;
            while (before(pivot, names[high])) --high;
            if (low >= high) break;
            swap_names(&names[low], &names[high]);
            ++low;
        }
        swap_names(&names[0], &names[high]);
        // Recurse into the smaller side, loop on the larger.
        size_t left = high;
        size_t right = count - high - 1;
        if (left < right) {
            intro_sort(names, left, depth);
            names += high + 1;
            count = right;
        } else {
            intro_sort(names + high + 1, right, depth);
            count = left;
        }
    }
    insertion_sort(names, count);
}

}  // namespace

void sort_names(char** names, size_t count) {
    int depth = 0;
    for (size_t n = count; n > 1; n >>= 1) depth += 2;
    intro_sort(names, count, depth);
}
