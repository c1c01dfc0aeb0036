/*
 * Neither function stops at what is already there: an existing folder stays as it is, and a file
 * of the same name is emptied by CREATE_ALWAYS.
 */
#include "fixtures.h"

#include <windows.h>

void make_files(const std::wstring& folder, const std::vector<std::wstring>& names) {
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const std::wstring& name : names)
        CloseHandle(CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

void make_folders(const std::wstring& path) {
    // The search starts past the drive's "C:\", so C:\a\b makes C:\a, then C:\a\b; in the last
    // round at is npos and substr takes the whole path.
    for (size_t at = path.find(L'\\', 3);; at = path.find(L'\\', at + 1)) {
        CreateDirectoryW((L"\\\\?\\" + path.substr(0, at)).c_str(), nullptr);
        if (at == std::wstring::npos) break;
    }
}
