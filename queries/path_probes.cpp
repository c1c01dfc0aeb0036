#include "common/text.h"
#include "exports/dozova.h"
#include "platform/guards.h"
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
bool times_convert(const WIN32_FIND_DATAA& entry) {
    return converts_to_calendar(entry.ftLastWriteTime) &&
           (is_zero(entry.ftLastAccessTime) || converts_to_calendar(entry.ftLastAccessTime)) &&
           (is_zero(entry.ftCreationTime) || converts_to_calendar(entry.ftCreationTime));
}

// The lookup finds no entry for a drive or share root; such a path is taken as
// a directory when its full path is a root on a drive that exists.
bool is_existing_root(const char* path) {
    if (!may_name_root(path)) return false;
    char full[MAX_PATH];
    DWORD length = platform::GetFullPathNameA(path, MAX_PATH, full, nullptr);
    if (length == 0 || length >= MAX_PATH) return false;
    if (length != 3 && !is_share_root(full)) return false;
    return platform::GetDriveTypeA(full) > DRIVE_NO_ROOT_DIR;
}

path_status query_path_status(const char* path) {
    if (has_wildcard(path) || is_bare_drive(path)) return path_status::not_found;
    WIN32_FIND_DATAA entry;
    HANDLE search = platform::FindFirstFileA(path, &entry);
    if (search == INVALID_HANDLE_VALUE)
        return is_existing_root(path) ? path_status::directory : path_status::not_found;
    find_handle_guard search_guard{search};
    if (!times_convert(entry)) return path_status::not_found;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || rest_names_root(path))
        return path_status::directory;
    return path_status::regular_file;
}

}  // namespace

extern "C" int DOZOVA_CALL is_a_directory(char* path) {
    if (path == nullptr) return 0;
    size_t n = text_length(path);
    bool dropped = drops_trailing_backslash(path, n);
    if (dropped) path[n - 1] = '\0';
    int answer = query_path_status(path) == path_status::directory;
    if (dropped) path[n - 1] = '\\';
    return answer;
}

extern "C" int DOZOVA_CALL is_a_file(const char* path) {
    if (path == nullptr) return 0;
    return query_path_status(path) == path_status::regular_file;
}
