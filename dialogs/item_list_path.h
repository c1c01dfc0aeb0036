#pragma once
#include <windows.h>

#include "platform/platform.h"
#include "platform/text_calls.h"

// Writes the file-system path of item_list into path (MAX_PATH units) and
// gives ERROR_SUCCESS, or the code for the error box. The shell sets no last
// error for an item without a path, such as the control panel, so what an
// earlier call left (the folder browser leaves "Access denied." under Wine)
// must not reach the box.
template <typename C>
DWORD path_of_item_list(LPCITEMIDLIST item_list, C* path) {
    platform::SetLastError(ERROR_SUCCESS);
    if (text_calls<C>::SHGetPathFromIDList(item_list, path)) return ERROR_SUCCESS;
    DWORD code = platform::GetLastError();
    return code != ERROR_SUCCESS ? code : ERROR_PATH_NOT_FOUND;
}
