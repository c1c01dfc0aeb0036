#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/guards.h"

extern "C" int DOZOVA_CALL browse_folder(HWND owner, const char* caption, char* path) {
    ole_initialization_guard ole;
    if (ole.failed()) {
        show_error_box(owner, caption, static_cast<DWORD>(ole.status));
        return 0;
    }

    IMalloc* allocator = nullptr;
    HRESULT status = platform::SHGetMalloc(&allocator);
    if (FAILED(status)) {
        show_error_box(owner, caption, static_cast<DWORD>(status));
        return 0;
    }
    shell_allocator_guard allocator_guard{allocator};

    // Starts at the desktop, any folder may be picked, no title, no callback.
    BROWSEINFOA browse{};
    browse.hwndOwner = owner;
    LPITEMIDLIST chosen = platform::SHBrowseForFolderA(&browse);
    if (chosen == nullptr) return 0;
    allocator_item_list_guard chosen_guard{allocator, chosen};

    if (!platform::SHGetPathFromIDListA(chosen, path)) {
        // A virtual folder such as the control panel has no file-system path.
        show_error_box(owner, caption, 0);
        return 0;
    }
    return 1;
}
