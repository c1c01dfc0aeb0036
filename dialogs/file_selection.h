// The names of the file dialog's multi-selection, sorted in place without
// regard to case.
#pragma once
#include <stddef.h>

// +1 sorts ascending, -1 descending; set just before each sort.
extern int selection_sort_sign;

// Negative, zero or positive: 'A'-'Z' fold to 'a'-'z', every other byte
// compares by its unsigned value; reversed when selection_sort_sign < 0.
int compare_file_names(const char* a, const char* b);

// Frees the first count name copies, then the list.
void free_name_list(char** list, size_t count);

// Sorts the names from name_offset on (each ended by a NUL, the list by an
// empty name) with one heap copy per name. 1 on success; 0, with the buffer
// untouched, when the heap runs out or the list does not end inside the
// buffer's file_buffer_size bytes.
int sort_file_selection(char* file_buffer, unsigned int file_buffer_size, unsigned short name_offset);
