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

// Two separators, a server name, one separator, a share name and at most one
// final separator, judged as the share-root rule does; separators are
// backslash and forward slash.
bool is_share_root(const char* full_path);

// True when what follows a leading "X:" (or the whole path, without one) is
// empty or a single separator: such a path found by the lookup is a directory.
bool rest_names_root(const char* path);
