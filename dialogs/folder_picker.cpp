// The folder picker of the common item dialog, in which a user can type or
// paste a path, started in the folder the host gives, and titled, labelled
// and remembered per purpose as the host asks; one folder or several. The
// dialog works in UTF-16; the A exports convert to and from the user's code
// page.
#include "common/text.h"
#include "dialogs/dialog_options.h"
#include "dialogs/file_selection.h"
#include "dialogs/purpose_guid.h"
#include "dialogs/width_text.h"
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
const wchar_t* folder_text(const char* start_folder, heap_block_guard& copy) { return wide_copy(start_folder, copy); }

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

// The count units of a UTF-16 text into out, of room units, in out's width:
// the units written; 0 when they do not fit, or have a character the code
// page lacks (with no best fit: a near spelling could name another folder
// that exists), *failure saying which.
size_t into_width(const wchar_t* text, size_t count, wchar_t* out, size_t room, outcome* failure) {
    if (count > room) {
        *failure = failed_with_system_text(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (size_t i = 0; i < count; ++i) out[i] = text[i];
    return count;
}
size_t into_width(const wchar_t* text, size_t count, char* out, size_t room, outcome* failure) {
    BOOL lossy = FALSE;
    const int length = static_cast<int>(count);
    const int bytes = platform::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, nullptr, 0, nullptr,
                                                    &lossy);
    if (bytes <= 0 || lossy) {
        *failure = failed_with_system_text(bytes <= 0 ? platform::GetLastError() : DWORD(ERROR_NO_UNICODE_TRANSLATION));
        return 0;
    }
    if (static_cast<size_t>(bytes) > room) {
        *failure = failed_with_system_text(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (platform::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, length, out, bytes, nullptr, nullptr) !=
        bytes) {
        *failure = failed_with_system_text(platform::GetLastError());
        return 0;
    }
    return static_cast<size_t>(bytes);
}

// The units of a path's root, the least that a folder several paths are in
// can be: a drive's "C:\" or a share's "\\server\share"; 0 for any other.
size_t root_length(const wchar_t* path) {
    if (path[0] == L'\\' && path[1] == L'\\') {
        size_t units = 2;
        for (int backslashes = 0; path[units] != L'\0'; ++units)
            if (path[units] == L'\\' && ++backslashes == 2) break;
        return units;
    }
    return path[0] != L'\0' && path[1] == L':' ? 3 : 0;
}

// The units of the chosen folders as one list in the shape of a file
// dialog's multi-selection: one folder's path and a NUL, or the folder they
// are all in, then each one's name below it; each ended by a NUL, then one
// more NUL. A drive root keeps its backslash; folders in no common one (two
// drives, two shares) give an empty folder and their full paths. The list
// is UTF-16 in a heap block held by list; 0 when the heap cannot supply it.
size_t folder_list(wchar_t* const* paths, size_t count, heap_block_guard& list) {
    // The folder's units, and where in each path its name starts.
    size_t folder = text_length(paths[0]), names = folder;
    if (count > 1) {
        for (size_t i = 1; i < count; ++i) {
            size_t same = 0;
            while (same < names && paths[i][same] == paths[0][same]) ++same;
            names = same;
        }
        while (names > 0 && paths[0][names - 1] != L'\\') --names;
        folder = names > 0 ? names - 1 : 0;
        if (folder == 2 && paths[0][1] == L':') folder = 3;
        // What two shares, or two servers, have in common is no folder.
        if (folder < root_length(paths[0])) folder = names = 0;
    }
    size_t units = folder + 2;
    if (count > 1)
        for (size_t i = 0; i < count; ++i) units += text_length(paths[i] + names) + 1;
    list.block = platform::heap_alloc(units * sizeof(wchar_t));
    wchar_t* out = static_cast<wchar_t*>(list.block);
    if (out == nullptr) return 0;
    for (size_t i = 0; i < folder; ++i) *out++ = paths[0][i];
    *out++ = L'\0';
    if (count > 1)
        for (size_t i = 0; i < count; ++i) out += text_copy(out, paths[i] + names);
    *out = L'\0';
    return units;
}

// The count units of a UTF-16 text into path in its width, and with several
// the names after the folder sorted as a multi-selection's are; a failure
// when they do not fit path_size.
template <typename C>
outcome copy_out(const wchar_t* text, size_t count, bool several, C* path, unsigned int path_size) {
    outcome failure = succeeded();
    if (into_width(text, count, path, path_size, &failure) == 0) return failure;
    if (!several) return succeeded();
    const size_t name_offset = text_length(path) + 1;
    // The sort takes the offset as the dialogs give it, in 16 bits.
    if (name_offset > 0xFFFF) return failed_with_system_text(ERROR_FILENAME_EXCED_RANGE);
    if (!sort_file_selection(path, path_size, static_cast<unsigned short>(name_offset), sort_direction::ascending))
        return out_of_memory();
    return succeeded();
}

// The folders the user chose, each one's path a task text held by paths.
outcome chosen_folders(IFileOpenDialog* dialog, task_text_list_guard& paths) {
    IShellItemArray* items = nullptr;
    HRESULT status = platform::file_dialog_get_results(dialog, &items);
    com_object_guard items_guard{items};
    DWORD count = 0;
    if (SUCCEEDED(status)) status = platform::shell_item_array_get_count(items, &count);
    if (FAILED(status)) return failed_with_status(status);
    if (count == 0) return failed_silently();
    paths.texts = static_cast<wchar_t**>(platform::heap_zero_alloc(count * sizeof(wchar_t*)));
    if (paths.texts == nullptr) return out_of_memory();
    paths.count = count;
    for (DWORD i = 0; i < count; ++i) {
        IShellItem* item = nullptr;
        status = platform::shell_item_array_get_item_at(items, i, &item);
        com_object_guard item_guard{item};
        if (SUCCEEDED(status)) status = platform::shell_item_get_display_name(item, SIGDN_FILESYSPATH, &paths.texts[i]);
        if (FAILED(status)) return failed_with_status(status);
    }
    return succeeded();
}

// What the host asks of the dialog beyond its start folder; the first
// failing call's status.
HRESULT tune(IFileOpenDialog* dialog, const dialog_tuning& tuning) {
    FILEOPENDIALOGOPTIONS options = 0;
    HRESULT status = platform::file_dialog_get_options(dialog, &options);
    options |= FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM;
    if (tuning.several) options |= FOS_ALLOWMULTISELECT;
    if (SUCCEEDED(status)) status = platform::file_dialog_set_options(dialog, options);
    if (SUCCEEDED(status) && tuning.title != nullptr) status = platform::file_dialog_set_title(dialog, tuning.title);
    if (SUCCEEDED(status) && tuning.ok_label != nullptr)
        status = platform::file_dialog_set_ok_button_label(dialog, tuning.ok_label);
    if (SUCCEEDED(status) && tuning.file_name_label != nullptr)
        status = platform::file_dialog_set_file_name_label(dialog, tuning.file_name_label);
    if (SUCCEEDED(status) && tuning.purpose != nullptr) {
        // The shell keeps the folder the user ends in under this identifier.
        const name_guid id = purpose_guid(tuning.purpose);
        const unsigned char* b = id.bytes;
        const GUID client = {DWORD(b[0]) << 24 | DWORD(b[1]) << 16 | DWORD(b[2]) << 8 | b[3],
                             WORD(b[4] << 8 | b[5]),
                             WORD(b[6] << 8 | b[7]),
                             {b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]}};
        status = platform::file_dialog_set_client_guid(dialog, client);
    }
    return status;
}

// The chosen folder, or with several the chosen folders' list, in path; a
// cancel fails silently.
template <typename C>
outcome pick(HWND owner, const C* start_folder, C* path, unsigned int path_size, const dialog_tuning& tuning) {
    ole_initialization_guard ole;
    if (ole.failed()) return failed_with_status(ole.status);
    IFileOpenDialog* dialog = nullptr;
    HRESULT status = platform::CoCreateInstance(file_open_dialog_class, nullptr, CLSCTX_INPROC_SERVER,
                                                file_open_dialog_interface, reinterpret_cast<void**>(&dialog));
    if (FAILED(status)) return failed_with_status(status);
    com_object_guard dialog_guard{dialog};

    status = tune(dialog, tuning);
    if (FAILED(status)) return failed_with_status(status);
    start_in(dialog, start_folder);

    status = platform::file_dialog_show(dialog, owner);
    if (status == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return failed_silently();
    if (FAILED(status)) return failed_with_status(status);
    if (tuning.several) {
        task_text_list_guard paths{nullptr, 0};
        const outcome chosen = chosen_folders(dialog, paths);
        if (!chosen.succeeded) return chosen;
        heap_block_guard list{nullptr};
        const size_t units = folder_list(paths.texts, paths.count, list);
        if (units == 0) return out_of_memory();
        return copy_out(static_cast<const wchar_t*>(list.block), units, paths.count > 1, path, path_size);
    }
    IShellItem* chosen = nullptr;
    status = platform::file_dialog_get_result(dialog, &chosen);
    com_object_guard chosen_guard{chosen};
    task_text_guard name{nullptr};
    if (SUCCEEDED(status)) status = platform::shell_item_get_display_name(chosen, SIGDN_FILESYSPATH, &name.text);
    if (FAILED(status)) return failed_with_status(status);
    return copy_out(name.text, text_length(name.text) + 1, false, path, path_size);
}

// A null path, or one of no size, has nowhere for an answer: no dialog.
// Whatever fails leaves path empty.
template <typename C>
int pick_folder_in(HWND owner, const C* caption, const C* start_folder, C* path, unsigned int path_size,
                   dozova_dialog_options* options) {
    if (path == nullptr || path_size == 0) return 0;
    path[0] = C(0);
    dialog_tuning tuning;
    outcome picked = read_options(options, &tuning);
    if (picked.succeeded) picked = pick(owner, start_folder, path, path_size, tuning);
    if (!picked.succeeded) path[0] = C(0);
    return report_outcome(owner, caption, picked);
}

}  // namespace

extern "C" int DOZOVA_CALL pick_folder(HWND owner, const char* caption, const char* start_folder, char* path,
                                       unsigned int path_size) {
    return pick_folder_in(owner, caption, start_folder, path, path_size, nullptr);
}

extern "C" int DOZOVA_CALL pick_folder_w(HWND owner, const wchar_t* caption, const wchar_t* start_folder,
                                         wchar_t* path, unsigned int path_size) {
    return pick_folder_in(owner, caption, start_folder, path, path_size, nullptr);
}

extern "C" int DOZOVA_CALL pick_folder_ex(HWND owner, const char* caption, const char* start_folder, char* path,
                                          unsigned int path_size, dozova_dialog_options* options) {
    return pick_folder_in(owner, caption, start_folder, path, path_size, options);
}

extern "C" int DOZOVA_CALL pick_folder_ex_w(HWND owner, const wchar_t* caption, const wchar_t* start_folder,
                                            wchar_t* path, unsigned int path_size, dozova_dialog_options* options) {
    return pick_folder_in(owner, caption, start_folder, path, path_size, options);
}
