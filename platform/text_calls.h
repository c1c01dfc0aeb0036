// The platform calls that take or give text, chosen by the character type:
// text_calls<char> names the A calls and their records, text_calls<wchar_t>
// the W ones, so that an operation written once over C reaches the right
// call for its width. Both come from the one list below, so no call can be
// named for one width and forgotten for the other.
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
        static constexpr auto message_box = platform::MessageBox##X;                    \
        static constexpr auto format_message = platform::FormatMessage##X;              \
        static constexpr auto current_directory = platform::GetCurrentDirectory##X;     \
        static constexpr auto find_first_file = platform::FindFirstFile##X;             \
        static constexpr auto full_path_name = platform::GetFullPathName##X;            \
        static constexpr auto drive_type = platform::GetDriveType##X;                   \
        static constexpr auto locale_info = platform::GetLocaleInfo##X;                 \
        static constexpr auto open_file_name = platform::GetOpenFileName##X;            \
        static constexpr auto save_file_name = platform::GetSaveFileName##X;            \
        static constexpr auto path_from_item_list = platform::SHGetPathFromIDList##X;   \
        static constexpr auto browse_for_folder = platform::SHBrowseForFolder##X;       \
        static constexpr auto open_key = platform::RegOpenKeyEx##X;                     \
        static constexpr auto query_value = platform::RegQueryValueEx##X;               \
        static constexpr auto create_key = platform::RegCreateKeyEx##X;                 \
        static constexpr auto set_value = platform::RegSetValueEx##X;                   \
    };
DOZOVA_TEXT_CALLS(char, A)
DOZOVA_TEXT_CALLS(wchar_t, W)
#undef DOZOVA_TEXT_CALLS
