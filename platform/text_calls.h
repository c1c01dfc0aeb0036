// The platform calls that take or give text, chosen by the character type:
// text_calls<char> names the A calls and their records, text_calls<wchar_t>
// the W ones, so that an operation written once over C reaches the right
// call for its width.
#pragma once
#include "platform/platform.h"

template <typename C>
struct text_calls;

template <>
struct text_calls<char> {
    using find_data = WIN32_FIND_DATAA;
    using open_record = OPENFILENAME_NT4A;
    using browse_record = BROWSEINFOA;
    static constexpr auto message_box = platform::MessageBoxA;
    static constexpr auto format_message = platform::FormatMessageA;
    static constexpr auto current_directory = platform::GetCurrentDirectoryA;
    static constexpr auto find_first_file = platform::FindFirstFileA;
    static constexpr auto full_path_name = platform::GetFullPathNameA;
    static constexpr auto drive_type = platform::GetDriveTypeA;
    static constexpr auto locale_info = platform::GetLocaleInfoA;
    static constexpr auto open_file_name = platform::GetOpenFileNameA;
    static constexpr auto save_file_name = platform::GetSaveFileNameA;
    static constexpr auto path_from_item_list = platform::SHGetPathFromIDListA;
    static constexpr auto browse_for_folder = platform::SHBrowseForFolderA;
    static constexpr auto open_key = platform::RegOpenKeyExA;
    static constexpr auto query_value = platform::RegQueryValueExA;
    static constexpr auto create_key = platform::RegCreateKeyExA;
    static constexpr auto set_value = platform::RegSetValueExA;
};

template <>
struct text_calls<wchar_t> {
    using find_data = WIN32_FIND_DATAW;
    using open_record = OPENFILENAME_NT4W;
    using browse_record = BROWSEINFOW;
    static constexpr auto message_box = platform::MessageBoxW;
    static constexpr auto format_message = platform::FormatMessageW;
    static constexpr auto current_directory = platform::GetCurrentDirectoryW;
    static constexpr auto find_first_file = platform::FindFirstFileW;
    static constexpr auto full_path_name = platform::GetFullPathNameW;
    static constexpr auto drive_type = platform::GetDriveTypeW;
    static constexpr auto locale_info = platform::GetLocaleInfoW;
    static constexpr auto open_file_name = platform::GetOpenFileNameW;
    static constexpr auto save_file_name = platform::GetSaveFileNameW;
    static constexpr auto path_from_item_list = platform::SHGetPathFromIDListW;
    static constexpr auto browse_for_folder = platform::SHBrowseForFolderW;
    static constexpr auto open_key = platform::RegOpenKeyExW;
    static constexpr auto query_value = platform::RegQueryValueExW;
    static constexpr auto create_key = platform::RegCreateKeyExW;
    static constexpr auto set_value = platform::RegSetValueExW;
};
