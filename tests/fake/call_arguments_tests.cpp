// What each export's main path passes to the platform, argument by argument,
// for every value that the library fixes: flags, access rights, options,
// value types, locale, folder, box style and sizes.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"

namespace {

HWND owner() { return reinterpret_cast<HWND>(0x5151); }
const char* const caption = "Argument caption";
const char settings_key[] = "SOFTWARE\\VB and VBA Program Settings\\kiv\\Settings";

struct fixed_argument {
    fake::call_id call;  // its first call on the path
    const char* argument;
    std::string value;   // as the fake records it
};

struct main_path {
    const char* name;
    std::function<void()> run;  // after fresh_process
    std::vector<fixed_argument> fixed;
};

std::string double_bytes(double value) { return std::string(reinterpret_cast<const char*>(&value), 8); }

const std::string* recorded(fake::call_id call, const char* argument) {
    for (const fake::call_made& c : fake::calls_made()) {
        if (c.id != call) continue;
        for (const auto& a : c.arguments)
            if (a.first == argument) return &a.second;
        return nullptr;
    }
    return nullptr;
}

char buffer[MAX_PATH];
char file_buffer[1024];
char probe_text[MAX_PATH];

}  // namespace

TEST_CASE("arguments: each export's main path passes the values it fixes") {
    using fake::number;
    using fake::pointer;
    using fake::quoted;
    const std::string box_text_flags =
        number(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS);
    const std::vector<main_path> paths = {
        {"favorites_path", [] { favorites_path(owner(), caption, buffer); },
         {{fake::OleInitialize, "reserved", pointer(nullptr)},
          {fake::SHGetSpecialFolderLocation, "owner", pointer(nullptr)},
          {fake::SHGetSpecialFolderLocation, "folder", number(CSIDL_FAVORITES)}}},
        {"favorites_path's error box",
         [] {
             fake::fail(fake::SHGetSpecialFolderLocation);
             favorites_path(owner(), caption, buffer);
         },
         {{fake::FormatMessageA, "flags", box_text_flags},
          {fake::FormatMessageA, "source", pointer(nullptr)},
          {fake::FormatMessageA, "message_id", number(static_cast<DWORD>(E_FAIL))},
          {fake::FormatMessageA, "language_id", number(MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT))},
          {fake::FormatMessageA, "size", number(0)},
          {fake::FormatMessageA, "arguments", pointer(nullptr)},
          {fake::MessageBoxA, "owner", pointer(owner())},
          {fake::MessageBoxA, "caption", quoted(caption)},
          {fake::MessageBoxA, "style", number(MB_ICONERROR)}}},
        {"browse_folder", [] { browse_folder(owner(), caption, buffer); },
         {{fake::OleInitialize, "reserved", pointer(nullptr)}}},
        {"commdlg_open in the current directory",
         [] { commdlg_open(owner(), caption, OFN_EXPLORER, "A|*.a", 0, nullptr, sizeof file_buffer, file_buffer, 0); },
         {{fake::GetCurrentDirectoryA, "size", number(MAX_PATH)},
          {fake::heap_zero_alloc, "size", number(512)},
          {fake::heap_alloc, "size", number(7)},
          {fake::GetOpenFileNameA, "struct_size", number(sizeof(void*) == 8 ? 136 : 76)}}},
        {"commdlg_open's dialog error",
         [] {
             fake::answer_dialogs({{FALSE, "", 0, 0, 0x3003, ""}});
             commdlg_open(owner(), caption, OFN_EXPLORER, "A|*.a", 0, "C:\\", sizeof file_buffer, file_buffer, 0);
         },
         {{fake::MessageBoxA, "owner", pointer(owner())},
          {fake::MessageBoxA, "text", quoted("CommDlgExtendedError() returned err code 12291")},
          {fake::MessageBoxA, "caption", quoted(caption)},
          {fake::MessageBoxA, "style", number(MB_ICONERROR)}}},
        {"is_a_directory of a drive root",
         [] {
             strcpy(probe_text, "C:\\");
             is_a_directory(probe_text);
         },
         {{fake::FindFirstFileA, "path", quoted("C:\\")},
          {fake::GetFullPathNameA, "path", quoted("C:\\")},
          {fake::GetFullPathNameA, "size", number(MAX_PATH)},
          {fake::GetDriveTypeA, "root", quoted("C:\\")}}},
        {"is_a_directory with a trailing backslash",
         [] {
             strcpy(probe_text, "C:\\windows\\");
             is_a_directory(probe_text);
         },
         {{fake::FindFirstFileA, "path", quoted("C:\\windows")}}},
        {"decimal_pt", [] { decimal_pt(buffer, 6); },
         {{fake::GetLocaleInfoA, "locale", number(LOCALE_USER_DEFAULT)},
          {fake::GetLocaleInfoA, "type", number(LOCALE_SDECIMAL)},
          {fake::GetLocaleInfoA, "size", number(6)}}},
        {"put_kiv_settings_double", [] { put_kiv_settings_double("Argument", 1.5); },
         {{fake::RegCreateKeyExA, "root", pointer(HKEY_CURRENT_USER)},
          {fake::RegCreateKeyExA, "subkey", quoted(settings_key)},
          {fake::RegCreateKeyExA, "reserved", number(0)},
          {fake::RegCreateKeyExA, "class", quoted("")},
          {fake::RegCreateKeyExA, "options", number(REG_OPTION_NON_VOLATILE)},
          {fake::RegCreateKeyExA, "access", number(KEY_SET_VALUE)},
          {fake::RegCreateKeyExA, "security", pointer(nullptr)},
          {fake::RegSetValueExA, "name", quoted("Argument")},
          {fake::RegSetValueExA, "reserved", number(0)},
          {fake::RegSetValueExA, "type", number(REG_BINARY)},
          {fake::RegSetValueExA, "data", double_bytes(1.5)},
          {fake::RegSetValueExA, "size", number(8)}}},
        {"get_kiv_settings_double", [] { get_kiv_settings_double("Argument", 0.0); },
         {{fake::RegOpenKeyExA, "root", pointer(HKEY_CURRENT_USER)},
          {fake::RegOpenKeyExA, "subkey", quoted(settings_key)},
          {fake::RegOpenKeyExA, "options", number(0)},
          {fake::RegOpenKeyExA, "access", number(KEY_QUERY_VALUE)},
          {fake::RegQueryValueExA, "name", quoted("Argument")},
          {fake::RegQueryValueExA, "reserved", pointer(nullptr)},
          {fake::RegQueryValueExA, "type", pointer(nullptr)},
          {fake::RegQueryValueExA, "size", number(8)}}},
    };
    for (const main_path& path : paths) {
        fresh_process();
        path.run();
        for (const fixed_argument& f : path.fixed) {
            ROW("%s: %s's %s", path.name, fake::call_name(f.call), f.argument);
            const std::string* value = recorded(f.call, f.argument);
            if (!CHECK(value != nullptr)) continue;
            CHECK_EQ(*value, f.value);
        }
        CHECK(only_kept_state_held());
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60); }
