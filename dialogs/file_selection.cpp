#include "dialogs/file_selection.h"

#include "common/char_classes.h"
#include "common/text.h"
#include "common/uncopyable.h"
#include "dialogs/introsort.h"
#include "platform/heap.h"

int selection_sort_sign;

int compare_file_names(const char* a, const char* b) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    int result;
    for (;; ++p, ++q) {
        if (*p == *q) {
            if (*p == '\0') return 0;
            continue;
        }
        unsigned char x = fold_letter(*p);
        unsigned char y = fold_letter(*q);
        if (x != y) {
            result = x < y ? -1 : 1;
            break;
        }
    }
    return selection_sort_sign < 0 ? -result : result;
}

void free_name_list(char** list, size_t count) {
    for (size_t i = 0; i < count; ++i) platform::heap_free(list[i]);
    platform::heap_free(list);
}

namespace {

constexpr size_t initial_name_capacity = 256;

// The name list and the copies collected so far; freed once, when the sort ends.
struct name_list_guard : uncopyable {
    char** list;
    size_t count;
    explicit name_list_guard(char** acquired) : list(acquired), count(0) {}
    ~name_list_guard() {
        if (list) free_name_list(list, count);
    }
};

// True when the names from offset on end with an empty name whose NUL lies
// inside the buffer; every byte the sort reads or writes is then inside too.
bool list_ends_inside(const char* buffer, size_t size, size_t offset) {
    size_t i = offset;
    if (i >= size) return false;
    for (;;) {
        while (i < size && buffer[i] != '\0') ++i;
        if (++i >= size) return false;
        if (buffer[i] == '\0') return true;
    }
}

}  // namespace

selection_shape selection_shape_in(const char* file_buffer, unsigned int file_buffer_size,
                                   unsigned short name_offset) {
    // A first name that starts at or past the end did not fit either. Nor did
    // a choice whose names start at 0: a name always follows a separator, so
    // that is the folder left out (Wine writes the names alone when only they
    // fit).
    if (name_offset == 0 || name_offset >= file_buffer_size) return selection_shape::cut_off;
    if (name_offset >= 1 && file_buffer[name_offset - 1] == '\0')
        return list_ends_inside(file_buffer, file_buffer_size, name_offset) ? selection_shape::name_list
                                                                             : selection_shape::cut_off;
    for (unsigned int i = 0; i < file_buffer_size; ++i)
        if (file_buffer[i] == '\0') return selection_shape::one_text;
    return selection_shape::cut_off;
}

int sort_file_selection(char* file_buffer, unsigned int file_buffer_size, unsigned short name_offset) {
    if (!list_ends_inside(file_buffer, file_buffer_size, name_offset)) return 0;

    size_t capacity = initial_name_capacity;
    name_list_guard names{static_cast<char**>(platform::heap_alloc(capacity * sizeof(char*)))};
    if (names.list == nullptr) return 0;

    const char* cursor = file_buffer + name_offset;
    do {
        if (names.count == capacity) {
            void* grown = platform::heap_grow(names.list, 2 * capacity * sizeof(char*));
            if (grown == nullptr) return 0;
            names.list = static_cast<char**>(grown);
            capacity *= 2;
        }
        size_t size = text_length(cursor) + 1;
        char* copy = static_cast<char*>(platform::heap_alloc(size));
        if (copy == nullptr) return 0;
        text_copy(copy, cursor);
        names.list[names.count++] = copy;
        cursor += size;
    } while (*cursor != '\0');

    if (names.count > 1) introsort_names(names.list, names.count, compare_file_names);

    char* out = file_buffer + name_offset;
    for (size_t i = 0; i < names.count; ++i) out += text_copy(out, names.list[i]);
    *out = '\0';
    return 1;
}
