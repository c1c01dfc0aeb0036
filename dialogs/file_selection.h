// The names of the file dialog's multi-selection, sorted in place without
// regard to case. Each operation is written once over the character type C:
// char for the ANSI dialog, utf16_unit for the UTF-16 one; offsets and sizes
// count units of C.
#pragma once
#include <stddef.h>

#include "common/char_classes.h"
#include "common/text.h"
#include "common/uncopyable.h"
#include "dialogs/introsort.h"
#include "platform/heap.h"

enum class sort_direction { ascending, descending };

// Negative, zero or positive: 'A'-'Z' fold to 'a'-'z', every other unit
// compares by its unsigned value.
template <typename C>
int compare_file_names(const C* a, const C* b);

// The same order reversed.
template <typename C>
int compare_file_names_descending(const C* a, const C* b) {
    return compare_file_names(b, a);
}

// The comparison that orders names in the given direction.
template <typename C>
name_comparison<C> file_name_order(sort_direction direction) {
    return direction == sort_direction::ascending ? &compare_file_names<C> : &compare_file_names_descending<C>;
}

// Frees the first count name copies, then the list.
template <typename C>
void free_name_list(C** list, size_t count);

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
template <typename C>
selection_shape selection_shape_of(const C* file_buffer, unsigned int file_buffer_size,
                                   unsigned short name_offset);

// Sorts the names from name_offset on (each ended by a NUL, the list by an
// empty name) in the given direction, with one heap copy per name. 1 on
// success; 0, with the buffer untouched, when the heap runs out or the list
// does not end inside the buffer's file_buffer_size units.
template <typename C>
int sort_file_selection(C* file_buffer, unsigned int file_buffer_size, unsigned short name_offset,
                        sort_direction direction);

namespace file_selection_detail {

// The unsigned type of a unit of C, whose values the comparison orders.
template <typename C>
struct unsigned_unit;
template <>
struct unsigned_unit<char> {
    using type = unsigned char;
};
template <>
struct unsigned_unit<utf16_unit> {
    using type = char16_t;
};

constexpr size_t initial_name_capacity = 256;

// The name list and the copies collected so far; freed once, when the sort ends.
template <typename C>
struct name_list_guard : uncopyable {
    C** list;
    size_t count;
    explicit name_list_guard(C** acquired) : list(acquired), count(0) {}
    ~name_list_guard() {
        if (list) free_name_list(list, count);
    }
};

// True when the names from offset on end with an empty name whose NUL lies
// inside the buffer; every byte the sort reads or writes is then inside too.
template <typename C>
bool list_ends_inside(const C* buffer, size_t size, size_t offset) {
    size_t i = offset;
    if (i >= size) return false;
    for (;;) {
        while (i < size && buffer[i] != C(0)) ++i;
        if (++i >= size) return false;
        if (buffer[i] == C(0)) return true;
    }
}

}  // namespace file_selection_detail

template <typename C>
int compare_file_names(const C* a, const C* b) {
    using unit = typename file_selection_detail::unsigned_unit<C>::type;
    for (;; ++a, ++b) {
        unit x = static_cast<unit>(*a);
        unit y = static_cast<unit>(*b);
        if (x == y) {
            if (x == 0) return 0;
            continue;
        }
        x = fold_letter(x);
        y = fold_letter(y);
        if (x != y) return x < y ? -1 : 1;
    }
}

template <typename C>
void free_name_list(C** list, size_t count) {
    for (size_t i = 0; i < count; ++i) platform::heap_free(list[i]);
    platform::heap_free(list);
}

template <typename C>
selection_shape selection_shape_of(const C* file_buffer, unsigned int file_buffer_size,
                                   unsigned short name_offset) {
    using file_selection_detail::list_ends_inside;
    // A first name that starts at or past the end did not fit either. Nor did
    // a choice whose names start at 0: a name always follows a separator, so
    // that is the folder left out (Wine writes the names alone when only they
    // fit).
    if (name_offset == 0 || name_offset >= file_buffer_size) return selection_shape::cut_off;
    if (file_buffer[name_offset - 1] == C(0))
        return list_ends_inside(file_buffer, file_buffer_size, name_offset) ? selection_shape::name_list
                                                                             : selection_shape::cut_off;
    return text_length_within(file_buffer, file_buffer_size) < file_buffer_size ? selection_shape::one_text
                                                                              : selection_shape::cut_off;
}

template <typename C>
int sort_file_selection(C* file_buffer, unsigned int file_buffer_size, unsigned short name_offset,
                        sort_direction direction) {
    using namespace file_selection_detail;
    if (!list_ends_inside(file_buffer, file_buffer_size, name_offset)) return 0;

    size_t capacity = initial_name_capacity;
    name_list_guard<C> names{static_cast<C**>(platform::heap_alloc(capacity * sizeof(C*)))};
    if (names.list == nullptr) return 0;

    const C* cursor = file_buffer + name_offset;
    do {
        if (names.count == capacity) {
            void* grown = platform::heap_grow(names.list, 2 * capacity * sizeof(C*));
            if (grown == nullptr) return 0;
            names.list = static_cast<C**>(grown);
            capacity *= 2;
        }
        size_t size = text_length(cursor) + 1;
        C* copy = static_cast<C*>(platform::heap_alloc(size * sizeof(C)));
        if (copy == nullptr) return 0;
        text_copy(copy, cursor);
        names.list[names.count++] = copy;
        cursor += size;
    } while (*cursor != C(0));

    if (names.count > 1) introsort_names(names.list, names.count, file_name_order<C>(direction));

    C* out = file_buffer + name_offset;
    for (size_t i = 0; i < names.count; ++i) out += text_copy(out, names.list[i]);
    *out = C(0);
    return 1;
}
