#include "common/text.h"
#include "dialogs/item_list_path.h"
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

template <typename C>
outcome browse_folder_in(HWND owner, C* path) {
    ole_initialization_guard ole;
    if (ole.failed()) return failed_with_status(ole.status);

    IMalloc* allocator = nullptr;
    HRESULT status = platform::SHGetMalloc(&allocator);
    if (FAILED(status)) return failed_with_status(status);
    shell_allocator_guard allocator_guard{allocator};

    // Starts at the desktop, any folder may be picked, no title, no callback.
    typename text_calls<C>::browse_record browse{};
    browse.hwndOwner = owner;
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
    return report_outcome(owner, caption, browse_folder_in(owner, path));
}

extern "C" int DOZOVA_CALL browse_folder_w(HWND owner, const wchar_t* caption, wchar_t* path) {
    return report_outcome(owner, caption, browse_folder_in(owner, path));
}
