/*
 * Runs the save dialog for a char and a wchar_t export, which both forward to one template. The
 * template first settles the start folder, then packs the arguments into a request and returns the
 * chosen field of the dialog's result. When no start folder can be settled, the dialog is not run
 * and the caller gets 0.
 */
#include "dialogs/file_dialog.h"
#include "exports/dozova.h"

namespace {

template <typename C>
int commdlg_save_in(HWND owner, const C* caption, unsigned int flags, const C* filter, int start_in_favorites,
                    const C* initial_dir, const C* default_extension, unsigned int file_buffer_size,
                    C* file_buffer) {
    // Declared at this level so that it outlives the dialog run, should start_folder point into
    // it.
    C folder[MAX_PATH];
    const C* start_folder;
    if (!find_start_folder(owner, caption, start_in_favorites, initial_dir, folder, &start_folder)) {
        // Leaves an empty text instead of the caller's old one; file_buffer needs room for at
        // least one unit.
        file_buffer[0] = C(0);
        return 0;
    }
    // Filled by position, so these values must keep the member order of file_dialog_request.
    const file_dialog_request<C> request{file_dialog_kind::save, owner, caption, flags, filter, start_folder,
                                         default_extension, file_buffer_size, file_buffer};
    return run_file_dialog(request).chosen;
}

}  // namespace

extern "C" int DOZOVA_CALL commdlg_save(HWND owner, const char* caption, unsigned int flags, const char* filter,
                                        int start_in_favorites, const char* initial_dir,
                                        const char* default_extension, unsigned int file_buffer_size,
                                        char* file_buffer) {
    return commdlg_save_in(owner, caption, flags, filter, start_in_favorites, initial_dir, default_extension,
                           file_buffer_size, file_buffer);
}

extern "C" int DOZOVA_CALL commdlg_save_w(HWND owner, const wchar_t* caption, unsigned int flags,
                                          const wchar_t* filter, int start_in_favorites, const wchar_t* initial_dir,
                                          const wchar_t* default_extension, unsigned int file_buffer_size,
                                          wchar_t* file_buffer) {
    return commdlg_save_in(owner, caption, flags, filter, start_in_favorites, initial_dir, default_extension,
                           file_buffer_size, file_buffer);
}
