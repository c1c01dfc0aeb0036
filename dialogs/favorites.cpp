#include "dialogs/favorites.h"

#include "common/text.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/guards.h"

char* favorites_cache;

namespace {

// Asks the shell once; on success favorites_cache holds the path. Every
// failure has shown its box.
bool look_up_favorites(HWND owner, const char* caption) {
    ole_initialization_guard ole;
    if (ole.failed()) {
        show_error_box(owner, caption, static_cast<DWORD>(ole.status));
        return false;
    }

    item_list_guard item_list{nullptr};
    HRESULT status = platform::SHGetSpecialFolderLocation(nullptr, CSIDL_FAVORITES, &item_list.list);
    if (FAILED(status)) {
        show_error_box(owner, caption, static_cast<DWORD>(status));
        return false;
    }

    char lookup[MAX_PATH];
    if (!platform::SHGetPathFromIDListA(item_list.list, lookup)) {
        show_error_box(owner, caption, 0);
        return false;
    }
    char* copy = static_cast<char*>(platform::heap_alloc(text_length(lookup) + 1));
    if (copy == nullptr) {
        show_out_of_memory_box(owner, caption);
        return false;
    }
    text_copy(copy, lookup);
    favorites_cache = copy;
    return true;
}

}  // namespace

extern "C" int DOZOVA_CALL favorites_path(HWND owner, const char* caption, char* path) {
    if (favorites_cache == nullptr && !look_up_favorites(owner, caption)) return 0;
    text_copy(path, favorites_cache);
    return 1;
}
