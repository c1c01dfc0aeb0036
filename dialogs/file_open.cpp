#include "dialogs/file_open.h"

#include <cderr.h>

#include "dialogs/file_selection.h"
#include "dialogs/filter_list.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/heap_guard.h"
#include "platform/platform.h"

// The record in its short form, without the three fields later platforms
// added: 76 bytes on x86, and its x86-64 counterpart, 136 bytes, in which
// every pointer and handle takes 8.
static_assert(sizeof(OPENFILENAME_NT4A) == (sizeof(void*) == 8 ? 136 : 76), "the record's short form");

OPENFILENAME_NT4A open_dialog_record;
bool open_dialog_ready;
char* custom_filter_buffer;

namespace {

constexpr int keep_dialog_order = 2;

// The current directory in folder, or null when it cannot be read or does not
// fit: the dialog then picks its own start folder.
const char* current_directory(char (&folder)[MAX_PATH]) {
    DWORD length = platform::GetCurrentDirectoryA(MAX_PATH, folder);
    return length >= 1 && length < MAX_PATH ? folder : nullptr;
}

bool make_record_ready(HWND owner, const char* caption) {
    if (open_dialog_ready) return true;
    char* buffer = static_cast<char*>(platform::heap_zero_alloc(custom_filter_size));
    if (buffer == nullptr) return show_out_of_memory_box(owner, caption);
    custom_filter_buffer = buffer;
    open_dialog_record.lStructSize = sizeof open_dialog_record;
    open_dialog_record.nMaxCustFilter = custom_filter_size;
    open_dialog_record.lpstrCustomFilter = custom_filter_buffer;
    open_dialog_ready = true;
    return true;
}

// The dialog's filter list, or null after the out-of-memory box; the caller
// frees it.
char* build_filter_list(HWND owner, const char* caption, const char* filter) {
    char* list = make_filter_list(filter);
    if (list == nullptr) show_out_of_memory_box(owner, caption);
    return list;
}

// Shows the dialog; 1 on a choice, else 0 with the buffer emptied.
int run_dialog(HWND owner, const char* caption, unsigned int flags, const char* filter,
               const char* start_folder, unsigned int file_buffer_size, char* file_buffer) {
    heap_block_guard filter_list{build_filter_list(owner, caption, filter)};
    if (filter_list.block == nullptr) return 0;

    open_dialog_record.lpstrInitialDir = start_folder;
    open_dialog_record.lpstrFilter = static_cast<const char*>(filter_list.block);
    open_dialog_record.lpstrFile = file_buffer;
    open_dialog_record.nMaxFile = file_buffer_size;
    open_dialog_record.Flags = flags;
    open_dialog_record.hwndOwner = owner;
    if (platform::GetOpenFileNameA(&open_dialog_record)) return 1;
    report_dialog_error(owner, caption);
    file_buffer[0] = '\0';
    return 0;
}

}  // namespace

extern "C" int DOZOVA_CALL commdlg_open(HWND owner, const char* caption, unsigned int flags,
                                        const char* filter, int start_in_favorites,
                                        const char* initial_dir, unsigned int file_buffer_size,
                                        char* file_buffer, int sort_order) {
    file_buffer[0] = '\0';

    char folder[MAX_PATH];
    const char* start_folder = initial_dir;
    if (start_in_favorites != 0) {
        if (!favorites_path(owner, caption, folder)) return 0;
        start_folder = folder;
    } else if (initial_dir == nullptr || initial_dir[0] == '\0') {
        start_folder = current_directory(folder);
    }

    if (!make_record_ready(owner, caption)) return 0;
    if (!run_dialog(owner, caption, flags, filter, start_folder, file_buffer_size, file_buffer))
        return 0;
    if ((flags & OFN_ALLOWMULTISELECT) == 0) return 1;

    switch (selection_shape_in(file_buffer, file_buffer_size, open_dialog_record.nFileOffset)) {
    case selection_shape::cut_off:
        // Windows fails a multi-selection that does not fit as too small a
        // buffer; Wine returns it cut off at the buffer's end.
        show_dialog_error(owner, caption, FNERR_BUFFERTOOSMALL);
        file_buffer[0] = '\0';
        return 0;
    case selection_shape::one_text:
        return 1;
    case selection_shape::name_list:
        break;
    }
    if (sort_order == keep_dialog_order) return 1;
    selection_sort_sign = sort_order == 0 ? 1 : -1;
    return sort_file_selection(file_buffer, file_buffer_size, open_dialog_record.nFileOffset);
}
