#pragma once
#include <windows.h>

// The Favorites path found by the first successful lookup of each width, for
// the life of the process; null until then.
template <typename C>
C* favorites_cache = nullptr;

// The Favorites path into path (MAX_PATH units): 1, or 0 after an error box.
template <typename C>
int favorites_path_in(HWND owner, const C* caption, C* path);
