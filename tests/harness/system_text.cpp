/*
 * Fetches the system's message text for an error code, in ANSI or UTF-16.
 */
#include "system_text.h"

std::string system_text(DWORD code) {
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a new buffer's address in text, to be released by
    // LocalFree.
    DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                 FORMAT_MESSAGE_IGNORE_INSERTS,
                             nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
                             reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string s = n ? std::string(text) : std::string();
    LocalFree(text);
    return s;
}

std::wstring wide_system_text(DWORD code) {
    // Starts empty, so a failed call returns an empty string.
    wchar_t text[1024] = L"";
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                   MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), text, 1024, nullptr);
    return text;
}
