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

// What the file dialog left in the buffer for a choice made with
// OFN_ALLOWMULTISELECT.
enum class selection_shape {
    // The Explorer-style list: the folder ended by the NUL just before
    // name_offset, then the names, then an empty name, all inside the buffer.
    name_list,
    // One text ended inside the buffer: a single path, or the old-style list
    // of the folder and the names separated by spaces.
    one_text,
    // No end inside the buffer, a first name at or past its end, or names
    // from offset 0 without their folder: the choice did not fit.
    cut_off,
};
selection_shape selection_shape_in(const char* file_buffer, unsigned int file_buffer_size,
                                   unsigned short name_offset);

// Sorts the names from name_offset on (each ended by a NUL, the list by an
// empty name) with one heap copy per name. 1 on success; 0, with the buffer
// untouched, when the heap runs out or the list does not end inside the
// buffer's file_buffer_size bytes.
int sort_file_selection(char* file_buffer, unsigned int file_buffer_size, unsigned short name_offset);
