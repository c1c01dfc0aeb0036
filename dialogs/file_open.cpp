/*
 * Runs a file-open call from its start folder to a sorted answer. Both exports go into one
 * template, which empties the buffer, finds the start folder, hands a request to run_file_dialog
 * and then looks at the shape of what came back. Only a list of names goes on to the sort; a
 * single path is returned as it is, and a list cut off at the buffer's end becomes an error box,
 * an empty buffer and 0.
 */
#include <cderr.h>

#include "dialogs/file_dialog.h"
#include "dialogs/file_selection.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"

namespace {

constexpr int keep_dialog_order = 2;

template <typename C>
int commdlg_open_in(HWND owner, const C* caption, unsigned int flags, const C* filter,
                    int start_in_favorites, const C* initial_dir, unsigned int file_buffer_size,
                    C* file_buffer, int sort_order) {
    // The dialog proposes the text the buffer holds, so emptying it proposes no name; it also
    // leaves no old text behind when finding the start folder fails.
    file_buffer[0] = C(0);

    // start_folder may point into this array, so it has to live until the dialog has returned.
    C folder[MAX_PATH];
    const C* start_folder;
    if (!find_start_folder(owner, caption, start_in_favorites, initial_dir, folder, &start_folder)) return 0;
    const file_dialog_request<C> request{file_dialog_kind::open, owner,           caption,          flags,
                                         filter,                 start_folder,    nullptr,          file_buffer_size,
                                         file_buffer};
    const file_dialog_answer answer = run_file_dialog(request);
    if (!answer.chosen) return 0;
    if ((flags & OFN_ALLOWMULTISELECT) == 0) return 1;

    const unsigned short name_offset = answer.name_offset;
    switch (selection_shape_of(file_buffer, file_buffer_size, name_offset)) {
    case selection_shape::cut_off:
        // Windows fails a multi-selection that does not fit as too small a
        // buffer; Wine's A dialog returns it cut off at the buffer's end.
        show_dialog_error(owner, caption, FNERR_BUFFERTOOSMALL);
        // run_file_dialog counted this as a choice and left the buffer filled.
        file_buffer[0] = C(0);
        return 0;
    case selection_shape::one_text:
        return 1;
    case selection_shape::name_list:
        break;
    }
    if (sort_order == keep_dialog_order) return 1;
    // 0 sorts ascending; 2 has already returned, so any other value, such as 1 or -1, sorts
    // descending.
    return sort_file_selection(file_buffer, file_buffer_size, name_offset,
                               sort_order == 0 ? sort_direction::ascending : sort_direction::descending);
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
