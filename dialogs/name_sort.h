#pragma once
#include <stddef.h>

// Orders the names by compare_file_names, in place and without allocating.
void sort_names(char** names, size_t count);
