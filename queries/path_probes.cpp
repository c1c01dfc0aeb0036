#include "queries/path_probes.h"

#include "common/text.h"
#include "exports/dozova.h"
#include "platform/guards.h"
#include "platform/heap_guard.h"
#include "platform/text_calls.h"
#include "queries/path_text.h"

namespace {

enum class path_status { not_found, directory, regular_file };

bool is_zero(const FILETIME& t) { return t.dwLowDateTime == 0 && t.dwHighDateTime == 0; }

bool converts_to_calendar(const FILETIME& t) {
    FILETIME local;
    SYSTEMTIME calendar;
    return platform::FileTimeToLocalFileTime(&t, &local) &&
           platform::FileTimeToSystemTime(&local, &calendar);
}

// An entry whose times cannot be converted counts as not found.
template <typename Entry>
bool times_convert(const Entry& entry) {
    return converts_to_calendar(entry.ftLastWriteTime) &&
           (is_zero(entry.ftLastAccessTime) || converts_to_calendar(entry.ftLastAccessTime)) &&
           (is_zero(entry.ftCreationTime) || converts_to_calendar(entry.ftCreationTime));
}

// The lookup finds no entry for a drive or share root; such a path is taken as
// a directory when its full path is a root on a drive that exists.
template <typename C>
bool is_existing_root(const C* path) {
    if (!may_name_root(path)) return false;
    C full[MAX_PATH];
    DWORD length = text_calls<C>::GetFullPathName(path, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return false;
    if (length != 3 && !is_share_root(full)) return false;
    return text_calls<C>::GetDriveType(full) > DRIVE_NO_ROOT_DIR;
}

// Looks path up as it is; rest is the part after any \\?\, which decides
// whether a found entry is a root.
template <typename C>
path_status look_up(const C* path, const C* rest, bool* found) {
    typename text_calls<C>::find_data entry;
    HANDLE search = text_calls<C>::FindFirstFile(path, &entry);
    *found = search != INVALID_HANDLE_VALUE;
    if (!*found) return path_status::not_found;
    find_handle_guard search_guard{search};
    if (!times_convert(entry)) return path_status::not_found;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || rest_names_root(rest))
        return path_status::directory;
    return path_status::regular_file;
}

// A path given with \\?\ is looked up as given; \\?\X:\ is a drive root.
path_status query_prefixed(const wchar_t* path) {
    const wchar_t* rest = long_path_rest(path);
    if (has_wildcard(rest) || is_bare_drive(rest)) return path_status::not_found;
    bool found;
    path_status status = look_up(path, rest, &found);
    if (found || !is_drive_root(rest)) return status;
    return platform::GetDriveTypeW(rest) > DRIVE_NO_ROOT_DIR ? path_status::directory
                                                             : path_status::not_found;
}

// A path of MAX_PATH units or more is made full, in a buffer of the size the
// system asks for, and looked up in its \\?\ form (\\?\UNC\ for a share),
// which Windows needs for such a path.
path_status query_long(const wchar_t* path) {
    if (has_wildcard(path)) return path_status::not_found;
    DWORD needed = platform::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (needed == 0) return path_status::not_found;
    // Room before the full path for the longest prefix, \\?\UNC less one unit.
    constexpr auto unc_prefix = widen_ascii<wchar_t>("\\\\?\\UNC");
    constexpr size_t room = 6;
    heap_block_guard buffer{platform::heap_alloc((room + needed) * sizeof(wchar_t))};
    if (buffer.block == nullptr) return path_status::not_found;
    wchar_t* full = static_cast<wchar_t*>(buffer.block) + room;
    DWORD length = platform::GetFullPathNameW(path, needed, full, nullptr);
    if (length == 0 || length >= needed) return path_status::not_found;

    wchar_t* long_form = full;
    if (full[1] == L':') {
        long_form = full - 4;
        for (size_t i = 0; i < 4; ++i) long_form[i] = unc_prefix.units[i];
    } else if (full[0] == L'\\' && full[1] == L'\\' && full[2] != L'?' && full[2] != L'.') {
        // \\server\share\... becomes \\?\UNC\server\share\...: its first
        // backslash gives way to the C.
        long_form = full - room;
        for (size_t i = 0; i <= room; ++i) long_form[i] = unc_prefix.units[i];
    }
    bool found;
    return look_up(long_form, long_path_rest(long_form), &found);
}

template <typename C>
path_status query_path_status(const C* path) {
    if constexpr (sizeof(C) == 2) {
        if (long_path_rest(path) != path) return query_prefixed(path);
        if (text_longer_than(path, MAX_PATH - 1)) return query_long(path);
    }
    if (has_wildcard(path) || is_bare_drive(path)) return path_status::not_found;
    bool found;
    path_status status = look_up(path, path, &found);
    if (found) return status;
    return is_existing_root(path) ? path_status::directory : path_status::not_found;
}

}  // namespace

template <typename C>
bool names_directory(const C* path) {
    return query_path_status(path) == path_status::directory;
}
template bool names_directory<char>(const char*);
template bool names_directory<wchar_t>(const wchar_t*);

extern "C" int DOZOVA_CALL is_a_directory(char* path) {
    if (path == nullptr) return 0;
    size_t n = text_length(path);
    bool dropped = drops_trailing_separator(path, n);
    const char separator = dropped ? path[n - 1] : '\0';
    if (dropped) path[n - 1] = '\0';
    int answer = names_directory(path);
    if (dropped) path[n - 1] = separator;
    return answer;
}

// The caller's text is never written: a trailing separator to drop is
// dropped from a copy. After \\?\ the file system takes a forward slash as
// part of a name, and only a backslash is a separator.
extern "C" int DOZOVA_CALL is_a_directory_w(const wchar_t* path) {
    if (path == nullptr) return 0;
    size_t n = text_length(path);
    const wchar_t* rest = long_path_rest(path);
    if (!drops_trailing_separator(rest, n - static_cast<size_t>(rest - path)) ||
        (rest != path && path[n - 1] != L'\\'))
        return names_directory(path);
    heap_block_guard copy{platform::heap_alloc(n * sizeof(wchar_t))};
    if (copy.block == nullptr) return 0;
    wchar_t* shortened = static_cast<wchar_t*>(copy.block);
    for (size_t i = 0; i + 1 < n; ++i) shortened[i] = path[i];
    shortened[n - 1] = L'\0';
    return names_directory(shortened);
}

extern "C" int DOZOVA_CALL is_a_file(const char* path) {
    if (path == nullptr) return 0;
    return query_path_status(path) == path_status::regular_file;
}

extern "C" int DOZOVA_CALL is_a_file_w(const wchar_t* path) {
    if (path == nullptr) return 0;
    return query_path_status(path) == path_status::regular_file;
}
