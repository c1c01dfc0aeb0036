#include "dialogs/file_open.h"

#include <cderr.h>

#include "dialogs/favorites.h"
#include "dialogs/file_selection.h"
#include "dialogs/filter_list.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/heap_guard.h"

// The record in its short form, without the three fields later platforms
// added: 76 bytes on x86, and its x86-64 counterpart, 136 bytes, in which
// every pointer and handle takes 8. The W record has the same layout.
static_assert(sizeof(OPENFILENAME_NT4A) == (sizeof(void*) == 8 ? 136 : 76), "the record's short form");
static_assert(sizeof(OPENFILENAME_NT4W) == sizeof(OPENFILENAME_NT4A), "the W record's short form");

namespace {

constexpr int keep_dialog_order = 2;

// An empty custom filter empties Wine's W dialog's file-type box every time,
// and a user who sees no types loses more than one whose typed pattern is not
// kept: only the A record has one.
template <typename C>
constexpr bool keeps_custom_filter = sizeof(C) == 1;

// Wine's W dialog writes a whole multi-selection whatever nMaxFile says, so
// it is given a buffer of the library's own with this many units beyond the
// caller's size, and only what fits the caller's buffer is copied into it.
template <typename C>
constexpr bool writes_past_buffer = sizeof(C) == 2;
constexpr size_t overrun_margin = 32768;

// That buffer, or null when the heap cannot supply it or its size would not
// fit a size_t.
template <typename C>
C* new_answer_buffer(unsigned int file_buffer_size) {
    if (file_buffer_size > size_t(-1) / sizeof(C) - overrun_margin) return nullptr;
    return static_cast<C*>(platform::heap_alloc((file_buffer_size + overrun_margin) * sizeof(C)));
}

// The current directory in folder, or null when it cannot be read or does not
// fit: the dialog then picks its own start folder.
template <typename C>
const C* current_directory(C (&folder)[MAX_PATH]) {
    DWORD length = text_calls<C>::current_directory(MAX_PATH, folder);
    return length >= 1 && length < MAX_PATH ? folder : nullptr;
}

template <typename C>
bool make_record_ready(HWND owner, const C* caption) {
    open_dialog_state<C>& dialog = open_dialog<C>;
    if (dialog.ready) return true;
    if constexpr (keeps_custom_filter<C>) {
        C* buffer = static_cast<C*>(platform::heap_zero_alloc(custom_filter_size * sizeof(C)));
        if (buffer == nullptr) return show_out_of_memory_box(owner, caption);
        dialog.custom_filter = buffer;
        dialog.record.nMaxCustFilter = custom_filter_size;
        dialog.record.lpstrCustomFilter = buffer;
    }
    dialog.record.lStructSize = sizeof dialog.record;
    dialog.ready = true;
    return true;
}

// The dialog's filter list, or null after the out-of-memory box; the caller
// frees it.
template <typename C>
C* build_filter_list(HWND owner, const C* caption, const C* filter) {
    C* list = make_filter_list(filter);
    if (list == nullptr) show_out_of_memory_box(owner, caption);
    return list;
}

// The units of the dialog's answer that the caller keeps: up to the end of
// the one text, or of the name list of an Explorer-style multi-selection. 0
// when that end is not inside the first size units, or the multi-selection
// is cut off as selection_shape_in has it.
template <typename C>
size_t answer_extent(const C* answer, unsigned int size, unsigned short name_offset, bool multiple) {
    selection_shape shape = multiple ? selection_shape_in(answer, size, name_offset) : selection_shape::one_text;
    if (shape == selection_shape::cut_off) return 0;
    if (shape == selection_shape::name_list) {
        size_t end = name_offset;
        while (answer[end] != C(0)) end += text_length(answer + end) + 1;
        return end + 1;
    }
    size_t end = 0;
    while (end < size && answer[end] != C(0)) ++end;
    return end < size ? end + 1 : 0;
}

// Shows the dialog on the given buffer; 1 on a choice, else 0 after any box.
template <typename C>
int show_dialog(HWND owner, const C* caption, unsigned int flags, const C* filter,
                const C* start_folder, unsigned int file_buffer_size, C* file_buffer) {
    heap_block_guard filter_list{build_filter_list(owner, caption, filter)};
    if (filter_list.block == nullptr) return 0;

    auto& record = open_dialog<C>.record;
    record.lpstrInitialDir = start_folder;
    record.lpstrFilter = static_cast<const C*>(filter_list.block);
    record.lpstrFile = file_buffer;
    record.nMaxFile = file_buffer_size;
    record.Flags = flags;
    record.hwndOwner = owner;
    if (text_calls<C>::open_file_name(&record)) return 1;
    report_dialog_error(owner, caption);
    return 0;
}

// Shows the dialog; 1 on a choice in file_buffer, else 0 with it emptied.
template <typename C>
int run_dialog(HWND owner, const C* caption, unsigned int flags, const C* filter,
               const C* start_folder, unsigned int file_buffer_size, C* file_buffer) {
    if constexpr (!writes_past_buffer<C>) {
        if (show_dialog(owner, caption, flags, filter, start_folder, file_buffer_size, file_buffer))
            return 1;
    } else {
        C* answer = new_answer_buffer<C>(file_buffer_size);
        if (answer == nullptr) return show_out_of_memory_box(owner, caption);
        heap_block_guard answer_guard{answer};
        answer[0] = C(0);
        if (show_dialog(owner, caption, flags, filter, start_folder, file_buffer_size, answer)) {
            size_t extent = answer_extent(answer, file_buffer_size, open_dialog<C>.record.nFileOffset,
                                          (flags & OFN_ALLOWMULTISELECT) != 0);
            if (extent != 0) {
                for (size_t i = 0; i < extent; ++i) file_buffer[i] = answer[i];
                return 1;
            }
            show_dialog_error(owner, caption, FNERR_BUFFERTOOSMALL);
        }
    }
    file_buffer[0] = C(0);
    return 0;
}

template <typename C>
int commdlg_open_in(HWND owner, const C* caption, unsigned int flags, const C* filter,
                    int start_in_favorites, const C* initial_dir, unsigned int file_buffer_size,
                    C* file_buffer, int sort_order) {
    file_buffer[0] = C(0);

    C folder[MAX_PATH];
    const C* start_folder = initial_dir;
    if (start_in_favorites != 0) {
        if (!favorites_path_in(owner, caption, folder)) return 0;
        start_folder = folder;
    } else if (initial_dir == nullptr || initial_dir[0] == C(0)) {
        start_folder = current_directory(folder);
    }

    if (!make_record_ready(owner, caption)) return 0;
    if (!run_dialog(owner, caption, flags, filter, start_folder, file_buffer_size, file_buffer))
        return 0;
    if ((flags & OFN_ALLOWMULTISELECT) == 0) return 1;

    unsigned short name_offset = open_dialog<C>.record.nFileOffset;
    switch (selection_shape_in(file_buffer, file_buffer_size, name_offset)) {
    case selection_shape::cut_off:
        // Windows fails a multi-selection that does not fit as too small a
        // buffer; Wine's A dialog returns it cut off at the buffer's end.
        show_dialog_error(owner, caption, FNERR_BUFFERTOOSMALL);
        file_buffer[0] = C(0);
        return 0;
    case selection_shape::one_text:
        return 1;
    case selection_shape::name_list:
        break;
    }
    if (sort_order == keep_dialog_order) return 1;
    selection_sort_sign = sort_order == 0 ? 1 : -1;
    return sort_file_selection(file_buffer, file_buffer_size, name_offset);
}

}  // namespace

extern "C" int DOZOVA_CALL commdlg_open(HWND owner, const char* caption, unsigned int flags,
                                        const char* filter, int start_in_favorites,
                                        const char* initial_dir, unsigned int file_buffer_size,
                                        char* file_buffer, int sort_order) {
    return commdlg_open_in(owner, caption, flags, filter, start_in_favorites, initial_dir,
                           file_buffer_size, file_buffer, sort_order);
}

extern "C" int DOZOVA_CALL commdlg_open_w(HWND owner, const wchar_t* caption, unsigned int flags,
                                          const wchar_t* filter, int start_in_favorites,
                                          const wchar_t* initial_dir, unsigned int file_buffer_size,
                                          wchar_t* file_buffer, int sort_order) {
    return commdlg_open_in(owner, caption, flags, filter, start_in_favorites, initial_dir,
                           file_buffer_size, file_buffer, sort_order);
}
