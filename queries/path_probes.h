#pragma once

// True when path names an existing directory, as the directory probe finds it
// once any trailing separator is dealt with. C is char or wchar_t.
template <typename C>
bool names_directory(const C* path);
