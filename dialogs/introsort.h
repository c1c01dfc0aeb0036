// An in-place sort of text pointers by a given comparison, for texts of
// either width. Introsort: quicksort on a median of three, heapsort once the
// depth runs out, insertion sort for short runs. It works in place, so the
// selection sort allocates nothing beyond its name copies.
#pragma once
#include <stddef.h>

// Negative when a comes before b, zero when they are equal, else positive.
template <typename C>
using name_comparison = int (*)(const C* a, const C* b);

namespace introsort_detail {

constexpr size_t short_run = 16;

template <typename C>
inline void swap_names(C** a, C** b) {
    C* t = *a;
    *a = *b;
    *b = t;
}

template <typename C>
void insertion_sort(C** names, size_t count, name_comparison<C> compare) {
    for (size_t i = 1; i < count; ++i) {
        C* name = names[i];
        size_t j = i;
        for (; j > 0 && compare(name, names[j - 1]) < 0; --j) names[j] = names[j - 1];
        names[j] = name;
    }
}

template <typename C>
void sift_down(C** names, size_t root, size_t count, name_comparison<C> compare) {
    C* name = names[root];
    for (;;) {
        size_t child = 2 * root + 1;
        if (child >= count) break;
        if (child + 1 < count && compare(names[child], names[child + 1]) < 0) ++child;
        if (compare(name, names[child]) >= 0) break;
        names[root] = names[child];
        root = child;
    }
    names[root] = name;
}

template <typename C>
void heap_sort(C** names, size_t count, name_comparison<C> compare) {
    for (size_t i = count / 2; i-- > 0;) sift_down(names, i, count, compare);
    for (size_t end = count; end-- > 1;) {
        swap_names(&names[0], &names[end]);
        sift_down(names, 0, end, compare);
    }
}

// Puts the median of first, middle and last at first.
template <typename C>
void median_to_front(C** names, size_t count, name_comparison<C> compare) {
    C** a = names + 1;
    C** b = names + count / 2;
    C** c = names + count - 1;
    if (compare(*b, *a) < 0) swap_names(a, b);
    if (compare(*c, *b) < 0) {
        swap_names(b, c);
        if (compare(*b, *a) < 0) swap_names(a, b);
    }
    swap_names(names, b);
}

template <typename C>
void intro_sort(C** names, size_t count, int depth, name_comparison<C> compare) {
    while (count > short_run) {
        if (depth-- == 0) {
            heap_sort(names, count, compare);
            return;
        }
        median_to_front(names, count, compare);
        C* pivot = names[0];
        size_t low = 1;
        size_t high = count;
        // Hoare partition around the pivot at names[0]; equal names stop both
        // scans, which keeps runs of equal names balanced.
        for (;;) {
            while (compare(names[low], pivot) < 0) ++low;
            --high;
            while (compare(pivot, names[high]) < 0) --high;
            if (low >= high) break;
            swap_names(&names[low], &names[high]);
            ++low;
        }
        swap_names(&names[0], &names[high]);
        // Recurse into the smaller side, loop on the larger.
        size_t left = high;
        size_t right = count - high - 1;
        if (left < right) {
            intro_sort(names, left, depth, compare);
            names += high + 1;
            count = right;
        } else {
            intro_sort(names + high + 1, right, depth, compare);
            count = left;
        }
    }
    insertion_sort(names, count, compare);
}

}  // namespace introsort_detail

// Orders the names by compare, in place and without allocating; names that
// compare equal may come out in either order.
template <typename C>
void introsort_names(C** names, size_t count, name_comparison<C> compare) {
    using namespace introsort_detail;
    int depth = 0;
    for (size_t n = count; n > 1; n >>= 1) depth += 2;
    intro_sort(names, count, depth, compare);
}
