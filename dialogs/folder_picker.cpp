// The folder picker of the common item dialog, in which a user can type or
// paste a path, started in the folder the host gives. The dialog works in
// UTF-16; the A export converts to and from the user's code page.
#include "common/text.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/guards.h"
#include "platform/heap_guard.h"

namespace {

// The identifiers of the dialog's class and the two interfaces it is used
// through, as the Windows SDK gives them; written here, since the library
// links no import or static library beyond the system DLLs'.
const CLSID file_open_dialog_class = {0xdc1c5a9c, 0xe88a, 0x4dde, {0xa5, 0xa1, 0x60, 0xf8, 0x2a, 0x20, 0xae, 0xf7}};
const IID file_open_dialog_interface = {0xd57c7288, 0xd4ad, 0x4768, {0xbe, 0x02, 0x9d, 0x96, 0x95, 0x32, 0xd9, 0x60}};
const IID shell_item_interface = {0x43826d1e, 0xe718, 0x42ee, {0xbc, 0x55, 0xa1, 0xe2, 0x61, 0xc3, 0x7b, 0xfe}};

// The start folder as the shell parses it, or null for none: the A text in
// UTF-16, in a heap block held by copy; the W text as it is.
const wchar_t* folder_text(const wchar_t* start_folder, heap_block_guard&) { return start_folder; }
const wchar_t* folder_text(const char* start_folder, heap_block_guard& copy) {
    int units = platform::MultiByteToWideChar(CP_ACP, 0, start_folder, -1, nullptr, 0);
    if (units <= 0) return nullptr;
    copy.block = platform::heap_alloc(static_cast<size_t>(units) * sizeof(wchar_t));
    wchar_t* wide = static_cast<wchar_t*>(copy.block);
    if (wide == nullptr || platform::MultiByteToWideChar(CP_ACP, 0, start_folder, -1, wide, units) != units)
        return nullptr;
    return wide;
}

// Starts the dialog in start_folder when it names a folder; otherwise the
// dialog starts where it would.
template <typename C>
void start_in(IFileOpenDialog* dialog, const C* start_folder) {
    if (start_folder == nullptr || start_folder[0] == C(0)) return;
    heap_block_guard copy{nullptr};
    const wchar_t* folder = folder_text(start_folder, copy);
    if (folder == nullptr) return;
    IShellItem* item = nullptr;
    if (FAILED(platform::SHCreateItemFromParsingName(folder, nullptr, shell_item_interface, reinterpret_cast<void**>(&item))))
        return;
    com_object_guard item_guard{item};
    platform::file_dialog_set_folder(dialog, item);
}

// The chosen path into path; a failure when it does not fit (or, for the A
// export, has a character the code page lacks).
outcome copy_out(const wchar_t* chosen, wchar_t* path, unsigned int path_size) {
    if (text_length(chosen) >= path_size) return failed_with_system_text(ERROR_INSUFFICIENT_BUFFER);
    text_copy(path, chosen);
    return succeeded();
}

outcome copy_out(const wchar_t* chosen, char* path, unsigned int path_size) {
    // No best fit: a near spelling could name another folder that exists.
    BOOL lossy = FALSE;
    int bytes = platform::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, chosen, -1, nullptr, 0, nullptr, &lossy);
    if (bytes <= 0) return failed_with_system_text(platform::GetLastError());
    if (lossy) return failed_with_system_text(ERROR_NO_UNICODE_TRANSLATION);
    if (static_cast<unsigned int>(bytes) > path_size) return failed_with_system_text(ERROR_INSUFFICIENT_BUFFER);
    if (platform::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, chosen, -1, path, bytes, nullptr, nullptr) != bytes)
        return failed_with_system_text(platform::GetLastError());
    return succeeded();
}

// The chosen folder in path; a cancel fails silently.
template <typename C>
outcome pick(HWND owner, const C* start_folder, C* path, unsigned int path_size) {
    ole_initialization_guard ole;
    if (ole.failed()) return failed_with_status(ole.status);
    IFileOpenDialog* dialog = nullptr;
    HRESULT status = platform::CoCreateInstance(file_open_dialog_class, nullptr, CLSCTX_INPROC_SERVER,
                                                file_open_dialog_interface, reinterpret_cast<void**>(&dialog));
    if (FAILED(status)) return failed_with_status(status);
    com_object_guard dialog_guard{dialog};

    FILEOPENDIALOGOPTIONS options = 0;
    status = platform::file_dialog_get_options(dialog, &options);
    if (SUCCEEDED(status))
        status = platform::file_dialog_set_options(dialog, options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
    if (FAILED(status)) return failed_with_status(status);
    start_in(dialog, start_folder);

    status = platform::file_dialog_show(dialog, owner);
    if (status == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return failed_silently();
    IShellItem* chosen = nullptr;
    if (SUCCEEDED(status)) status = platform::file_dialog_get_result(dialog, &chosen);
    com_object_guard chosen_guard{chosen};
    task_text_guard name{nullptr};
    if (SUCCEEDED(status)) status = platform::shell_item_get_display_name(chosen, SIGDN_FILESYSPATH, &name.text);
    if (FAILED(status)) return failed_with_status(status);
    return copy_out(name.text, path, path_size);
}

// A null path, or one of no size, has nowhere for an answer: no dialog.
// Whatever fails leaves path empty.
template <typename C>
int pick_folder_in(HWND owner, const C* caption, const C* start_folder, C* path, unsigned int path_size) {
    if (path == nullptr || path_size == 0) return 0;
    path[0] = C(0);
    const outcome picked = pick(owner, start_folder, path, path_size);
    if (!picked.succeeded) path[0] = C(0);
    return report_outcome(owner, caption, picked);
}

}  // namespace

extern "C" int DOZOVA_CALL pick_folder(HWND owner, const char* caption, const char* start_folder, char* path,
                                       unsigned int path_size) {
    return pick_folder_in(owner, caption, start_folder, path, path_size);
}

extern "C" int DOZOVA_CALL pick_folder_w(HWND owner, const wchar_t* caption, const wchar_t* start_folder,
                                         wchar_t* path, unsigned int path_size) {
    return pick_folder_in(owner, caption, start_folder, path, path_size);
}
