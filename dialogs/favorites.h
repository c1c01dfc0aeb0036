#pragma once

// The Favorites path found by the first successful lookup, for the life of
// the process; null until then.
extern char* favorites_cache;
