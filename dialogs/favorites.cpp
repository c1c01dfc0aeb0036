/*
 * Finds the user's Favorites folder and copies its path to the caller. The first call of a width
 * asks the shell, turns the item list it gets into a path and publishes a heap copy in that
 * width's cache; later calls copy from the cache. A failed lookup stores nothing, so a later call
 * can ask again.
 */
#include "dialogs/favorites.h"

#include "common/text.h"
#include "dialogs/item_list_path.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/guards.h"
#include "platform/text_calls.h"

namespace {

// Asks the shell once; on success favorites_cache<C> holds the path. Every
// failure has shown its box.
template <typename C>
bool look_up_favorites(HWND owner, const C* caption) {
    ole_initialization_guard ole;
    if (ole.failed()) {
        show_error_box(owner, caption, static_cast<DWORD>(ole.status));
        return false;
    }

    // Declared after the OLE guard, so on every return from here on it is destroyed before that
    // one.
    item_list_guard item_list{nullptr};
    HRESULT status = platform::SHGetSpecialFolderLocation(nullptr, CSIDL_FAVORITES, &item_list.list);
    if (FAILED(status)) {
        show_error_box(owner, caption, static_cast<DWORD>(status));
        return false;
    }

    C lookup[MAX_PATH];
    DWORD code = path_of_item_list(item_list.list, lookup);
    if (code != ERROR_SUCCESS) {
        show_error_box(owner, caption, code);
        return false;
    }
    // The terminator counts too: a path of 10 UTF-16 units needs 22 bytes.
    C* copy = static_cast<C*>(platform::heap_alloc((text_length(lookup) + 1) * sizeof(C)));
    if (copy == nullptr) {
        show_out_of_memory_box(owner, caption);
        return false;
    }
    text_copy(copy, lookup);
    // Two threads may both have asked the shell: the first copy stays.
    if (InterlockedCompareExchangePointer(reinterpret_cast<void* volatile*>(&favorites_cache<C>), copy, nullptr) !=
        nullptr)
        platform::heap_free(copy);
    // A thread that lost the exchange succeeds as well, since the cache then holds the other's
    // copy.
    return true;
}

}  // namespace

template <typename C>
int favorites_path_in(HWND owner, const C* caption, C* path) {
    if (favorites_cache<C> == nullptr && !look_up_favorites(owner, caption)) return 0;
    text_copy(path, favorites_cache<C>);
    return 1;
}
template int favorites_path_in<char>(HWND, const char*, char*);
template int favorites_path_in<wchar_t>(HWND, const wchar_t*, wchar_t*);

extern "C" int DOZOVA_CALL favorites_path(HWND owner, const char* caption, char* path) {
    return favorites_path_in(owner, caption, path);
}

extern "C" int DOZOVA_CALL favorites_path_w(HWND owner, const wchar_t* caption, wchar_t* path) {
    return favorites_path_in(owner, caption, path);
}
