// What each export's main path passes to the platform, argument by argument,
// for every value that the library's contract with the system fixes: the
// registry key, access rights and value type, the folder, the locale item,
// the box's style and text flags, the picker's class, interfaces and option
// bits, the conversions' code page and flags, the buffers of MAX_PATH.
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
#include "windows_driver.h"

namespace {

// Runs the exports against the fake platform and compares the arguments the fake recorded with a
// table of expected ones. A main_path pairs a closure that makes one export call with the
// arguments that call must hand on, and three tables of them are joined and walked by one loop.
// For each path the loop starts a fresh process state, runs the closure, and looks every listed
// argument up by call and name. The closures capture nothing, so the texts and buffers they use
// are at namespace scope and are shared from one path to the next.
HWND owner() { return reinterpret_cast<HWND>(0x5151); }
const char* const caption = "Argument caption";
// The narrow rows compare with this text and the wide rows with its UTF-16 form below, so both
// widths must reach the same key.
const char settings_key[] = DOZOVA_SETTINGS_KEY;

// One expected argument. Handles, numbers and texts are all compared as strings, so number,
// pointer and quoted must write a value here just as the fake writes it when it records a call.
struct fixed_argument {
    fake::call_id call;  // its first call on the path
    // Must be spelt as the fake records it: a name it does not know gives a null lookup, which
    // fails the check.
    const char* argument;
    std::string value;   // as the fake records it
};

// One export call with the arguments it must pass. Only what the table lists is compared, so an
// argument left out, such as the data address given to RegSetValueEx, may take any value
// unnoticed.
struct main_path {
    const char* name;
    std::function<void()> run;  // after fresh_process
    // Order does not matter here, since each entry is looked up on its own by call and argument
    // name.
    std::vector<fixed_argument> fixed;
};

// favorites_path and browse_folder are told no size, so this buffer needs the MAX_PATH room they
// count on; decimal_pt is told of only 6 of its units.
char buffer[MAX_PATH];
char file_buffer[1024];
// Must be writable, as is_a_directory puts a NUL over a trailing separator during the lookup and
// restores it afterwards; a string literal could not be passed.
char probe_text[MAX_PATH];
// The last character does not fit in one byte, so a caption narrowed to single bytes on its way to
// the box would no longer match.
const wchar_t* const wide_caption = L"Argument \u65E5";
// Converted by the fake and not by the library's own widen_ascii, so the expected key does not
// depend on the code under test.
const std::wstring wide_settings_key = fake::utf16(DOZOVA_SETTINGS_KEY);
wchar_t wide_buffer[MAX_PATH];
// Its size is passed as 1024, the count of units; sizeof would give 2048 bytes and promise twice
// the room there is.
wchar_t wide_file_buffer[1024];
// A path of 300 units under C:\, and its \\?\ form.
const std::wstring long_path = L"C:\\" + std::wstring(297, L'z');
// The 300 units exceed MAX_PATH - 1, which is 259, so query_long makes the path full and writes
// the four units of the prefix in front of the drive letter, giving 304 units.
const std::wstring long_form = L"\\\\?\\" + long_path;
// The shortest path that needs that form, 260 units, and a long path on a
// share, which takes the \\?\UNC\ form.
const std::wstring path_260 = L"C:\\" + std::wstring(257, L'z');
// 15 units of server and share plus 290 make 305. The row expects the prefix followed by
// substr(1), because query_long lets the C of UNC take the place of the first backslash: 7 + 304 =
// 311 units.
const std::wstring share_path = L"\\\\server\\share\\" + std::wstring(290, L'z');

}  // namespace

TEST_CASE("arguments: each export's main path passes the values it fixes") {
    using fake::number;
    using fake::pointer;
    using fake::quoted;
    // Shared by the error boxes of both widths. With ALLOCATE_BUFFER the system allocates the text
    // itself, which is why the rows expect a size of 0; IGNORE_INSERTS keeps a message with
    // inserts such as %1 from reading the argument list, which is null.
    const std::string box_text_flags =
        number(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS);
    // The narrow exports. A row's closure also sets up any failure or dialog answer it needs,
    // because fresh_process runs just before it.
    const std::vector<main_path> paths = {
        {"favorites_path", [] { favorites_path(owner(), caption, buffer); },
         {{fake::OleInitialize, "reserved", pointer(nullptr)},
          {fake::SHGetSpecialFolderLocation, "owner", pointer(nullptr)},
          {fake::SHGetSpecialFolderLocation, "folder", number(CSIDL_FAVORITES)}}},
        {"favorites_path's error box",
         [] {
             // This failure leads to the box, and its code is the message_id looked up. E_FAIL is
             // negative as an HRESULT, so the row casts it to DWORD: 0x80004005 is 2147500037, not
             // -2147467259.
             fake::fail(fake::SHGetSpecialFolderLocation);
             // The owner and caption given here are expected on the box, while the folder lookup
             // itself is expected to get a null owner.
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
         {{fake::GetCurrentDirectoryA, "size", number(MAX_PATH)}}},
        {"commdlg_open's dialog error",
         [] {
             // The dialog answers FALSE with the extended error 0x3003, which the box must show in
             // decimal: 3 * 4096 + 3 = 12291.
             fake::answer_dialogs({{FALSE, "", 0, 0, 0x3003, ""}});
             commdlg_open(owner(), caption, OFN_EXPLORER, "A|*.a", 0, "C:\\", sizeof file_buffer, file_buffer, 0);
         },
         {{fake::MessageBoxA, "owner", pointer(owner())},
          {fake::MessageBoxA, "text", quoted("CommDlgExtendedError() returned err code 12291")},
          {fake::MessageBoxA, "caption", quoted(caption)},
          {fake::MessageBoxA, "style", number(MB_ICONERROR)}}},
        {"is_a_directory of a drive root",
         [] {
             // A drive root keeps its backslash, so the lookup gets all three units. When it finds
             // no entry, is_existing_root asks for the full path, whose length of 3 marks a root,
             // and then for the drive type; the row expects all three calls.
             strcpy(probe_text, "C:\\");
             is_a_directory(probe_text);
         },
         {{fake::FindFirstFileA, "path", quoted("C:\\")},
          {fake::GetFullPathNameA, "path", quoted("C:\\")},
          {fake::GetFullPathNameA, "size", number(MAX_PATH)},
          {fake::GetDriveTypeA, "root", quoted("C:\\")}}},
        {"is_a_directory with a trailing backslash",
         [] {
             // 11 units, of which the last is dropped, so the lookup must see the 10 units of
             // C:\windows.
             strcpy(probe_text, "C:\\windows\\");
             is_a_directory(probe_text);
         },
         {{fake::FindFirstFileA, "path", quoted("C:\\windows")}}},
        {"is_a_directory with a trailing forward slash",
         [] {
             // A trailing forward slash is dropped like a backslash, but the one after the colon
             // must reach the lookup unchanged.
             strcpy(probe_text, "C:/windows/");
             is_a_directory(probe_text);
         },
         {{fake::FindFirstFileA, "path", quoted("C:/windows")}}},
        {"decimal_pt", [] { decimal_pt(buffer, 6); },
         {{fake::GetLocaleInfoA, "locale", number(LOCALE_USER_DEFAULT)},
          {fake::GetLocaleInfoA, "type", number(LOCALE_SDECIMAL)},
          {fake::GetLocaleInfoA, "size", number(6)}}},
        {"put_kiv_settings_double", [] { put_kiv_settings_double("Argument", 1.5); },
         {{fake::RegCreateKeyExA, "root", pointer(HKEY_CURRENT_USER)},
          {fake::RegCreateKeyExA, "subkey", quoted(settings_key)},
          {fake::RegCreateKeyExA, "reserved", number(0)},
          {fake::RegCreateKeyExA, "options", number(REG_OPTION_NON_VOLATILE)},
          {fake::RegCreateKeyExA, "access", number(KEY_SET_VALUE)},
          {fake::RegCreateKeyExA, "security", pointer(nullptr)},
          {fake::RegSetValueExA, "name", quoted("Argument")},
          {fake::RegSetValueExA, "reserved", number(0)},
          {fake::RegSetValueExA, "type", number(REG_BINARY)},
          {fake::RegSetValueExA, "size", number(8)}}},
        {"get_kiv_settings_double", [] { get_kiv_settings_double("Argument", 0.0); },
         {{fake::RegOpenKeyExA, "root", pointer(HKEY_CURRENT_USER)},
          {fake::RegOpenKeyExA, "subkey", quoted(settings_key)},
          {fake::RegOpenKeyExA, "options", number(0)},
          {fake::RegOpenKeyExA, "access", number(KEY_QUERY_VALUE)},
          {fake::RegQueryValueExA, "name", quoted("Argument")},
          {fake::RegQueryValueExA, "reserved", "null"},
          {fake::RegQueryValueExA, "type", "null"},
          {fake::RegQueryValueExA, "size", number(8)}}},
    };
    // The UTF-16 companions: the W calls, with sizes in units.
    const std::vector<main_path> wide_paths = {
        {"favorites_path_w's error box",
         [] {
             // The folder lookup has no A and W forms, so the same call fails for both widths;
             // only the message and box calls differ.
             fake::fail(fake::SHGetSpecialFolderLocation);
             favorites_path_w(owner(), wide_caption, wide_buffer);
         },
         {{fake::SHGetSpecialFolderLocation, "folder", number(CSIDL_FAVORITES)},
          {fake::FormatMessageW, "flags", box_text_flags},
          {fake::FormatMessageW, "message_id", number(static_cast<DWORD>(E_FAIL))},
          {fake::FormatMessageW, "language_id", number(MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT))},
          {fake::FormatMessageW, "size", number(0)},
          {fake::MessageBoxW, "owner", pointer(owner())},
          {fake::MessageBoxW, "caption", quoted(wide_caption)},
          {fake::MessageBoxW, "style", number(MB_ICONERROR)}}},
        {"commdlg_open_w in the current directory",
         [] {
             // The null directory makes the export ask for the current one; the size asked for is
             // MAX_PATH units, not bytes.
             commdlg_open_w(owner(), wide_caption, OFN_EXPLORER, L"A|*.a", 0, nullptr, 1024, wide_file_buffer, 0);
         },
         {{fake::GetCurrentDirectoryW, "size", number(MAX_PATH)}}},
        {"commdlg_open_w's dialog error",
         [] {
             // The same answer as in the narrow row, so both widths must give the same decimal
             // code in their boxes.
             fake::answer_dialogs({{FALSE, "", 0, 0, 0x3003, ""}});
             commdlg_open_w(owner(), wide_caption, OFN_EXPLORER, L"A|*.a", 0, L"C:\\", 1024, wide_file_buffer, 0);
         },
         {{fake::MessageBoxW, "owner", pointer(owner())},
          {fake::MessageBoxW, "text", quoted(L"CommDlgExtendedError() returned err code 12291")},
          {fake::MessageBoxW, "caption", quoted(wide_caption)},
          {fake::MessageBoxW, "style", number(MB_ICONERROR)}}},
        {"browse_folder_w", [] { browse_folder_w(owner(), wide_caption, wide_buffer); },
         {{fake::OleInitialize, "reserved", pointer(nullptr)}}},
        {"is_a_directory_w of a drive root", [] { is_a_directory_w(L"C:\\"); },
         {{fake::FindFirstFileW, "path", quoted(L"C:\\")},
          {fake::GetFullPathNameW, "path", quoted(L"C:\\")},
          {fake::GetFullPathNameW, "size", number(MAX_PATH)},
          {fake::GetDriveTypeW, "root", quoted(L"C:\\")}}},
        {"is_a_directory_w with a trailing backslash", [] { is_a_directory_w(L"C:\\windows\\"); },
         {{fake::FindFirstFileW, "path", quoted(L"C:\\windows")}}},
        {"is_a_directory_w with a trailing forward slash", [] { is_a_directory_w(L"C:\\windows/"); },
         {{fake::FindFirstFileW, "path", quoted(L"C:\\windows")}}},
        // After \\?\ a forward slash is part of the name the file system is given.
        {"is_a_directory_w of \\\\?\\ with a trailing forward slash",
         [] { is_a_directory_w(L"\\\\?\\C:\\windows/"); },
         {{fake::FindFirstFileW, "path", quoted(L"\\\\?\\C:\\windows/")}}},
        {"is_a_directory_w of \\\\?\\C:\\", [] { is_a_directory_w(L"\\\\?\\C:\\"); },
         {{fake::FindFirstFileW, "path", quoted(L"\\\\?\\C:\\")}, {fake::GetDriveTypeW, "root", quoted(L"C:\\")}}},
        {"is_a_file_w of a path of 300 units", [] { is_a_file_w(long_path.c_str()); },
         {{fake::GetFullPathNameW, "path", quoted(long_path.c_str())},
          {fake::FindFirstFileW, "path", quoted(long_form.c_str())}}},
        {"is_a_file_w of a path of 260 units", [] { is_a_file_w(path_260.c_str()); },
         {{fake::FindFirstFileW, "path", quoted((L"\\\\?\\" + path_260).c_str())}}},
        {"is_a_file_w of a long path on a share", [] { is_a_file_w(share_path.c_str()); },
         {{fake::FindFirstFileW, "path", quoted((L"\\\\?\\UNC" + share_path.substr(1)).c_str())}}},
        {"is_a_file_w of a \\\\?\\ path", [] { is_a_file_w(long_form.c_str()); },
         {{fake::FindFirstFileW, "path", quoted(long_form.c_str())}}},
        {"decimal_pt_w", [] { decimal_pt_w(wide_buffer, 6); },
         {{fake::GetLocaleInfoW, "locale", number(LOCALE_USER_DEFAULT)},
          {fake::GetLocaleInfoW, "type", number(LOCALE_SDECIMAL)},
          {fake::GetLocaleInfoW, "size", number(6)}}},
        {"put_kiv_settings_double_w", [] { put_kiv_settings_double_w(L"\u0100rgument", 1.5); },
         {{fake::RegCreateKeyExW, "root", pointer(HKEY_CURRENT_USER)},
          {fake::RegCreateKeyExW, "subkey", quoted(wide_settings_key.c_str())},
          {fake::RegCreateKeyExW, "reserved", number(0)},
          {fake::RegCreateKeyExW, "options", number(REG_OPTION_NON_VOLATILE)},
          {fake::RegCreateKeyExW, "access", number(KEY_SET_VALUE)},
          {fake::RegCreateKeyExW, "security", pointer(nullptr)},
          {fake::RegSetValueExW, "name", quoted(L"\u0100rgument")},
          {fake::RegSetValueExW, "reserved", number(0)},
          {fake::RegSetValueExW, "type", number(REG_BINARY)},
          {fake::RegSetValueExW, "size", number(8)}}},
        {"get_kiv_settings_double_w", [] { get_kiv_settings_double_w(L"\u0100rgument", 0.0); },
         {{fake::RegOpenKeyExW, "root", pointer(HKEY_CURRENT_USER)},
          {fake::RegOpenKeyExW, "subkey", quoted(wide_settings_key.c_str())},
          {fake::RegOpenKeyExW, "options", number(0)},
          {fake::RegOpenKeyExW, "access", number(KEY_QUERY_VALUE)},
          {fake::RegQueryValueExW, "name", quoted(L"\u0100rgument")},
          {fake::RegQueryValueExW, "reserved", "null"},
          {fake::RegQueryValueExW, "type", "null"},
          {fake::RegQueryValueExW, "size", number(8)}}},
    };
    // The folder picker. The narrow export must convert the start folder to UTF-16 for the shell
    // and the chosen path back; WC_NO_BEST_FIT_CHARS stops a character from turning into a
    // lookalike, which would name another folder. The wide row lists no conversions, as its texts
    // are UTF-16 already, and passes MAX_PATH because its size is in units.
    const std::vector<main_path> later_dialogs = {
        {"pick_folder", [] { pick_folder(owner(), caption, "C:\\start", buffer, sizeof buffer); },
         {{fake::OleInitialize, "reserved", pointer(nullptr)},
          {fake::CoCreateInstance, "class_id", "{dc1c5a9c-e88a-4dde-a5a1-60f82a20aef7}"},
          {fake::CoCreateInstance, "outer", pointer(nullptr)},
          {fake::CoCreateInstance, "context", number(CLSCTX_INPROC_SERVER)},
          {fake::CoCreateInstance, "interface_id", "{d57c7288-d4ad-4768-be02-9d969532d960}"},
          {fake::file_dialog_set_options, "options",
           number(FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM)},
          {fake::MultiByteToWideChar, "code_page", number(CP_ACP)},
          {fake::SHCreateItemFromParsingName, "path", quoted(L"C:\\start")},
          {fake::SHCreateItemFromParsingName, "context", pointer(nullptr)},
          {fake::SHCreateItemFromParsingName, "interface_id", "{43826d1e-e718-42ee-bc55-a1e261c37bfe}"},
          {fake::file_dialog_show, "owner", pointer(owner())},
          {fake::shell_item_get_display_name, "form", number(static_cast<unsigned>(SIGDN_FILESYSPATH))},
          {fake::WideCharToMultiByte, "code_page", number(CP_ACP)},
          {fake::WideCharToMultiByte, "flags", number(WC_NO_BEST_FIT_CHARS)}}},
        {"pick_folder_w", [] { pick_folder_w(owner(), wide_caption, L"C:\\start", wide_buffer, MAX_PATH); },
         {{fake::SHCreateItemFromParsingName, "path", quoted(L"C:\\start")},
          {fake::file_dialog_show, "owner", pointer(owner())}}},
    };
    std::vector<main_path> all = paths;
    all.insert(all.end(), wide_paths.begin(), wide_paths.end());
    all.insert(all.end(), later_dialogs.begin(), later_dialogs.end());
    for (const main_path& path : all) {
        // Has to come before run: the lookups below want the first call of this path, and a
        // failure or dialog answer set by one row must not reach the next.
        fresh_process();
        path.run();
        for (const fixed_argument& f : path.fixed) {
            // Names the path, the call and the argument, so that a failure in this shared loop can
            // be traced to its table entry.
            ROW("%s: %s's %s", path.name, fake::call_name(f.call), f.argument);
            // Null when the path never made the call or the fake recorded no argument of that
            // name.
            const std::string* value = fake::argument_of(f.call, f.argument);
            // Records the failure and goes on to the next argument, so the null pointer is not
            // dereferenced and the rest of the row is still checked.
            if (!CHECK(value != nullptr)) continue;
            CHECK_EQ(*value, f.value);
        }
        // Asked once for each path after its arguments, so the error paths are held to it as well
        // as the successful ones.
        CHECK(only_kept_state_held());
    }
}

// prepare_window is handed over as a function for run_all to use, and the result of run_all
// becomes the exit code.
int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
