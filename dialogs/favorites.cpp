/*
 * Finds the Favorites folder through the shell and keeps one heap copy of its path for each
 * character width. Both exports and other callers go through favorites_path_in, which looks the
 * path up while the cache is null and then copies it out. A failed lookup stores nothing, so the
 * next call asks again.
 */
#include "dialogs/favorites.h"

#include "common/text.h"
#include "dialogs/item_list_path.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/guards.h"
#include "platform/text_calls.h"

namespace {

// Asks the shell once; on success favorites_cache<C> holds the path.
template <typename C>
outcome look_up_favorites() {
    // Declared before item_list, so it is destroyed after it: the list is released while OLE is
    // still initialized.
    ole_initialization_guard ole;
    if (ole.failed()) return failed_with_status(ole.status);

    item_list_guard item_list{nullptr};
    HRESULT status = platform::SHGetSpecialFolderLocation(nullptr, CSIDL_FAVORITES, &item_list.list);
    if (FAILED(status)) return failed_with_status(status);

    C lookup[MAX_PATH];
    DWORD code = path_of_item_list(item_list.list, lookup);
    if (code != ERROR_SUCCESS) return failed_with_system_text(code);
    // text_length leaves out the terminator, hence the 1: a path of 10 wchar_t units takes 22
    // bytes.
    C* copy = static_cast<C*>(platform::heap_alloc((text_length(lookup) + 1) * sizeof(C)));
    if (copy == nullptr) return out_of_memory();
    text_copy(copy, lookup);
    // Two threads may both have asked the shell: the first copy stays.
    if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&favorites_cache<C>), copy, nullptr) !=
        nullptr)
        platform::heap_free(copy);
    // Whichever thread's copy stayed, the cache is now set.
    return succeeded();
}

}  // namespace

template <typename C>
outcome favorites_path_in(C* path) {
    if (favorites_cache<C> == nullptr) {
        const outcome looked_up = look_up_favorites<C>();
        if (!looked_up.succeeded) return looked_up;
    }
    text_copy(path, favorites_cache<C>);
    return succeeded();
}
// The template is defined in this file, so both widths are instantiated here for callers
// elsewhere, such as the file dialog.
template outcome favorites_path_in<char>(char*);
template outcome favorites_path_in<wchar_t>(wchar_t*);

extern "C" int DOZOVA_CALL favorites_path(HWND owner, const char* caption, char* path) {
    return report_outcome(owner, caption, favorites_path_in(path));
}

extern "C" int DOZOVA_CALL favorites_path_w(HWND owner, const wchar_t* caption, wchar_t* path) {
    return report_outcome(owner, caption, favorites_path_in(path));
}
