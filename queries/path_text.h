// The text rules of the path probes, apart from any file-system call.
#pragma once
#include <stddef.h>

// True when the n-byte path ends in a backslash that the directory probe drops:
// every such path but a lone backslash, two bytes starting with a backslash,
// and a drive root such as C:\ keeps it.
bool drops_trailing_backslash(const char* path, size_t n);

// A question mark or an asterisk anywhere.
bool has_wildcard(const char* path);

// Exactly two characters, the second a colon, such as C:.
bool is_bare_drive(const char* path);

// A full stop, forward slash or backslash anywhere: only such a path may name
// a root that the lookup cannot find.
bool may_name_root(const char* path);

// A full path that names a share's root: at least five characters, the first
// two separators; from the fourth character on, a first separator that is not
// the last character, and after it either no further separator or only one,
// as the last character. So \\server\share and \\server\share\ pass, and so
// do odd forms such as five separators in a row, which the drive type then
// judges. Separators are backslash and forward slash; the third character is
// not examined.
bool is_share_root(const char* full_path);

// True when what follows a leading "X:" (or the whole path, without one) is
// empty or a single separator: such a path found by the lookup is a directory.
bool rest_names_root(const char* path);
