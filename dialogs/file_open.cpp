/*
 * Shows the open dialog for ANSI and UTF-16 callers and can sort a multiple choice in the caller's
 * buffer. The four exports pass their arguments to one template, which builds a request, runs the
 * dialog and then reorders the names if asked. The resulting outcome goes through report_outcome
 * with the caller's window and caption, and that gives the int returned. The buffer carries the
 * result throughout: it is emptied first, and sorting starts only after the dialog has succeeded.
 */
#include "dialogs/file_dialog.h"
#include "dialogs/file_selection.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"

namespace {

constexpr int keep_dialog_order = 2;

// The sort modes are 0 for ascending, 2 for the dialog's own order, and any other value for
// descending. With "C:\d", "b.txt" and "A.txt" each ended by NUL, name_offset is 5: mode 0 gives
// A.txt, b.txt and mode 1 gives b.txt, A.txt.
template <typename C>
outcome commdlg_open_in(HWND owner, unsigned int flags, const C* filter, int start_in_favorites,
                        const C* initial_dir, unsigned int file_buffer_size, C* file_buffer, int sort_order,
                        dozova_dialog_options* options) {
    // This write comes before any use of file_buffer_size, so the buffer must hold at least one
    // unit. Text the caller left there does not reach the dialog.
    file_buffer[0] = C(0);

    // The fields are filled by position; the null after initial_dir is the default extension,
    // which the save request supplies.
    const file_dialog_request<C> request{file_dialog_kind::open, owner, flags, filter, start_in_favorites,
                                         initial_dir, nullptr, file_buffer_size, file_buffer, options};
    const file_dialog_answer answer = run_file_dialog(request);
    // A single path has no name list to sort, so the dialog's own result is returned unchanged.
    if (!answer.result.succeeded || !answer.name_list || sort_order == keep_dialog_order) return answer.result;
    // A sort that runs out of memory fails without a box, the choice unsorted.
    const sort_direction direction = sort_order == 0 ? sort_direction::ascending : sort_direction::descending;
    return sort_file_selection(file_buffer, file_buffer_size, answer.name_offset, direction) ? succeeded()
                                                                                             : failed_silently();
}

}  // namespace

extern "C" int DOZOVA_CALL commdlg_open(HWND owner, const char* caption, unsigned int flags,
                                        const char* filter, int start_in_favorites,
                                        const char* initial_dir, unsigned int file_buffer_size,
                                        char* file_buffer, int sort_order) {
    // C is deduced as char from the filter, folder and buffer together, so all three must have the
    // same width.
    return report_outcome(owner, caption, commdlg_open_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          file_buffer_size, file_buffer, sort_order, nullptr));
}

extern "C" int DOZOVA_CALL commdlg_open_w(HWND owner, const wchar_t* caption, unsigned int flags,
                                          const wchar_t* filter, int start_in_favorites,
                                          const wchar_t* initial_dir, unsigned int file_buffer_size,
                                          wchar_t* file_buffer, int sort_order) {
    return report_outcome(owner, caption, commdlg_open_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          file_buffer_size, file_buffer, sort_order, nullptr));
}

extern "C" int DOZOVA_CALL commdlg_open_ex(HWND owner, const char* caption, unsigned int flags, const char* filter,
                                           int start_in_favorites, const char* initial_dir,
                                           unsigned int file_buffer_size, char* file_buffer, int sort_order,
                                           dozova_dialog_options* options) {
    // The caller's options pointer is passed on unread, where the plain exports pass null.
    return report_outcome(owner, caption, commdlg_open_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          file_buffer_size, file_buffer, sort_order, options));
}

extern "C" int DOZOVA_CALL commdlg_open_ex_w(HWND owner, const wchar_t* caption, unsigned int flags,
                                             const wchar_t* filter, int start_in_favorites, const wchar_t* initial_dir,
                                             unsigned int file_buffer_size, wchar_t* file_buffer, int sort_order,
                                             dozova_dialog_options* options) {
    return report_outcome(owner, caption, commdlg_open_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          file_buffer_size, file_buffer, sort_order, options));
}
