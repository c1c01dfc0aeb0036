// The platform calls that take or give text, chosen by the character type:
// text_calls<char> names the A calls and their records, text_calls<wchar_t>
// the W ones, so that an operation written once over C reaches the right
// call for its width. Both come from the one list below, so no call can be
// named for one width and forgotten for the other. Each member is named by
// its Win32 stem (text_calls<C>::GetOpenFileName), so that a search for a
// Win32 name finds every use; where windows.h makes the stem a macro for its
// A name, it does so alike in the declaration and at each use.
#pragma once
#include "platform/platform.h"

template <typename C>
struct text_calls;

#define DOZOVA_TEXT_CALLS(C, X)                                                         \
    template <>                                                                         \
    struct text_calls<C> {                                                              \
        using find_data = WIN32_FIND_DATA##X;                                           \
        using open_record = OPENFILENAME_NT4##X;                                        \
        using browse_record = BROWSEINFO##X;                                            \
        static constexpr auto MessageBox = platform::MessageBox##X;                     \
        static constexpr auto FormatMessage = platform::FormatMessage##X;               \
        static constexpr auto GetCurrentDirectory = platform::GetCurrentDirectory##X;   \
        static constexpr auto FindFirstFile = platform::FindFirstFile##X;               \
        static constexpr auto GetFullPathName = platform::GetFullPathName##X;           \
        static constexpr auto GetDriveType = platform::GetDriveType##X;                 \
        static constexpr auto GetLocaleInfo = platform::GetLocaleInfo##X;               \
        static constexpr auto GetOpenFileName = platform::GetOpenFileName##X;           \
        static constexpr auto GetSaveFileName = platform::GetSaveFileName##X;           \
        static constexpr auto SHGetPathFromIDList = platform::SHGetPathFromIDList##X;   \
        static constexpr auto SHBrowseForFolder = platform::SHBrowseForFolder##X;       \
        static constexpr auto RegOpenKeyEx = platform::RegOpenKeyEx##X;                 \
        static constexpr auto RegQueryValueEx = platform::RegQueryValueEx##X;           \
        static constexpr auto RegCreateKeyEx = platform::RegCreateKeyEx##X;             \
        static constexpr auto RegSetValueEx = platform::RegSetValueEx##X;               \
    };
DOZOVA_TEXT_CALLS(char, A)
DOZOVA_TEXT_CALLS(wchar_t, W)
#undef DOZOVA_TEXT_CALLS
