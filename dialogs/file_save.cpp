/*
 * Shows the save dialog for ANSI and UTF-16 callers through one template shared by four exports.
 * Each export supplies its arguments, with null options in the plain forms, and the template turns
 * them into a save request for run_file_dialog. The outcome then passes through report_outcome
 * with the caller's window and caption to become the int returned. No step follows the dialog
 * here, so what it leaves in the buffer is what the caller gets.
 */
#include "dialogs/file_dialog.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"

namespace {

// Unlike the open path, this does not empty file_buffer first, so text the caller put there is
// still in place when run_file_dialog gets the request. The caller must therefore initialise the
// buffer before the call.
template <typename C>
outcome commdlg_save_in(HWND owner, unsigned int flags, const C* filter, int start_in_favorites,
                        const C* initial_dir, const C* default_extension, unsigned int file_buffer_size,
                        C* file_buffer, dozova_dialog_options* options) {
    // The request keeps the caller's pointers, so the texts and the buffer must stay valid until
    // run_file_dialog returns. default_extension takes the position that an open request fills
    // with null.
    const file_dialog_request<C> request{file_dialog_kind::save, owner, flags, filter, start_in_favorites,
                                         initial_dir, default_extension, file_buffer_size, file_buffer, options};
    // The answer's name_list and name_offset are dropped, since they serve the sorting of several
    // names and a save sorts none.
    return run_file_dialog(request).result;
}

}  // namespace

extern "C" int DOZOVA_CALL commdlg_save(HWND owner, const char* caption, unsigned int flags, const char* filter,
                                        int start_in_favorites, const char* initial_dir,
                                        const char* default_extension, unsigned int file_buffer_size,
                                        char* file_buffer) {
    // The inner call finishes before report_outcome starts, so the dialog has ended by the time
    // its outcome is reported. The caption goes to the report and is not part of the dialog
    // request.
    return report_outcome(owner, caption, commdlg_save_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          default_extension, file_buffer_size, file_buffer, nullptr));
}

extern "C" int DOZOVA_CALL commdlg_save_w(HWND owner, const wchar_t* caption, unsigned int flags,
                                          const wchar_t* filter, int start_in_favorites, const wchar_t* initial_dir,
                                          const wchar_t* default_extension, unsigned int file_buffer_size,
                                          wchar_t* file_buffer) {
    // The wchar_t arguments select the UTF-16 instantiation; no text is converted between widths
    // here.
    return report_outcome(owner, caption, commdlg_save_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          default_extension, file_buffer_size, file_buffer, nullptr));
}

extern "C" int DOZOVA_CALL commdlg_save_ex(HWND owner, const char* caption, unsigned int flags, const char* filter,
                                           int start_in_favorites, const char* initial_dir,
                                           const char* default_extension, unsigned int file_buffer_size,
                                           char* file_buffer, dozova_dialog_options* options) {
    return report_outcome(owner, caption, commdlg_save_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          default_extension, file_buffer_size, file_buffer, options));
}

extern "C" int DOZOVA_CALL commdlg_save_ex_w(HWND owner, const wchar_t* caption, unsigned int flags,
                                             const wchar_t* filter, int start_in_favorites, const wchar_t* initial_dir,
                                             const wchar_t* default_extension, unsigned int file_buffer_size,
                                             wchar_t* file_buffer, dozova_dialog_options* options) {
    // A null options pointer here makes the same call as commdlg_save_w.
    return report_outcome(owner, caption, commdlg_save_in(owner, flags, filter, start_in_favorites, initial_dir,
                                                          default_extension, file_buffer_size, file_buffer, options));
}
