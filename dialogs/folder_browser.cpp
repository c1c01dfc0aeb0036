#include "common/text.h"
#include "dialogs/dialog_options.h"
#include "dialogs/item_list_path.h"
#include "dialogs/width_text.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/guards.h"
#include "platform/text_calls.h"
#include "queries/path_probes.h"

namespace {

// Wine gives a folder of MAX_PATH units or more cut to MAX_PATH - 1 and
// reports success, where Windows fails: such a cut names no directory.
template <typename C>
bool is_cut_path(const C* path) {
    return text_length(path) == MAX_PATH - 1 && !names_directory(path);
}

// The browser's window title and its commit button's text, which its record
// has no field for, set once it has opened.
int CALLBACK tune_browser(HWND window, UINT message, LPARAM, LPARAM data) {
    if (message != BFFM_INITIALIZED) return 0;
    const dialog_tuning* tuning = reinterpret_cast<const dialog_tuning*>(data);
    if (tuning->title != nullptr) platform::SetWindowTextW(window, tuning->title);
    // The button's text is UTF-16 whatever the browser's width.
    if (tuning->ok_label != nullptr)
        platform::SendMessageW(window, BFFM_SETOKTEXT, 0, reinterpret_cast<LPARAM>(tuning->ok_label));
    return 0;
}

template <typename C>
outcome browse_folder_in(HWND owner, C* path, dozova_dialog_options* options) {
    dialog_tuning tuning;
    const outcome read = read_options(options, &tuning);
    if (!read.succeeded) return read;
    // The title is also the text above the tree, in the browser's width.
    heap_block_guard title_copy{nullptr};
    const C* instruction = nullptr;
    const outcome titled = text_in_width(tuning.title, title_copy, &instruction);
    if (!titled.succeeded) return titled;

    ole_initialization_guard ole;
    if (ole.failed()) return failed_with_status(ole.status);

    IMalloc* allocator = nullptr;
    HRESULT status = platform::SHGetMalloc(&allocator);
    if (FAILED(status)) return failed_with_status(status);
    shell_allocator_guard allocator_guard{allocator};

    // Starts at the desktop, any folder may be picked; no title and no
    // callback unless the host asks for them.
    typename text_calls<C>::browse_record browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = instruction;
    if (tuning.title != nullptr || tuning.ok_label != nullptr) {
        browse.lpfn = tune_browser;
        browse.lParam = reinterpret_cast<LPARAM>(&tuning);
    }
    LPITEMIDLIST chosen = text_calls<C>::SHBrowseForFolder(&browse);
    if (chosen == nullptr) return failed_silently();
    allocator_item_list_guard chosen_guard{allocator, chosen};

    // A virtual folder such as the control panel has no file-system path.
    DWORD code = path_of_item_list(chosen, path);
    if (code != ERROR_SUCCESS) return failed_with_system_text(code);
    if (is_cut_path(path)) {
        path[0] = C(0);
        return failed_with_system_text(ERROR_FILENAME_EXCED_RANGE);
    }
    return succeeded();
}

}  // namespace

extern "C" int DOZOVA_CALL browse_folder(HWND owner, const char* caption, char* path) {
    return report_outcome(owner, caption, browse_folder_in(owner, path, nullptr));
}

extern "C" int DOZOVA_CALL browse_folder_w(HWND owner, const wchar_t* caption, wchar_t* path) {
    return report_outcome(owner, caption, browse_folder_in(owner, path, nullptr));
}

extern "C" int DOZOVA_CALL browse_folder_ex(HWND owner, const char* caption, char* path,
                                            dozova_dialog_options* options) {
    return report_outcome(owner, caption, browse_folder_in(owner, path, options));
}

extern "C" int DOZOVA_CALL browse_folder_ex_w(HWND owner, const wchar_t* caption, wchar_t* path,
                                              dozova_dialog_options* options) {
    return report_outcome(owner, caption, browse_folder_in(owner, path, options));
}
