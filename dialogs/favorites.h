#pragma once
#include <windows.h>

#include "errors/outcome.h"

// The Favorites path found by the first successful lookup of each width,
// kept until the library is unloaded (dialogs/kept_state.h); null until then.
template <typename C>
C* favorites_cache = nullptr;

// The Favorites path into path (MAX_PATH units), looked up once.
template <typename C>
outcome favorites_path_in(C* path);
