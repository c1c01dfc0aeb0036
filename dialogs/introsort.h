// An in-place sort of text pointers by a given comparison.
#pragma once
#include <stddef.h>

// Negative when a comes before b, zero when they are equal, else positive.
using name_comparison = int (*)(const char* a, const char* b);

// Orders the names by compare, in place and without allocating; names that
// compare equal may come out in either order.
void introsort_names(char** names, size_t count, name_comparison compare);
