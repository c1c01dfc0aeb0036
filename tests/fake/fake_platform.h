// A fake platform layer for tests linked with the library's objects. By
// default it forwards to Win32 (heap, files, locale, registry, message text)
// and stands in for the shell, OLE, the file dialog and message boxes. Any
// call can be made to fail; what was acquired and released is counted.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace fake {

// Every call of the platform layer, and whether the fake can make it fail:
// releases and plain reads of a value cannot.
#define FAKE_PLATFORM_CALLS(X)                                                           \
    X(heap_alloc, true) X(heap_zero_alloc, true) X(heap_grow, true) X(heap_free, false)  \
    X(MessageBoxA, true) X(MessageBoxW, true)                                            \
    X(FormatMessageA, true) X(FormatMessageW, true) X(LocalFree, false)                  \
    X(GetLastError, false) X(SetLastError, false) X(GetCurrentDirectoryA, true)            \
    X(GetCurrentDirectoryW, true)                                                        \
    X(FindFirstFileA, true) X(FindFirstFileW, true) X(FindClose, false)                  \
    X(FileTimeToLocalFileTime, true) X(FileTimeToSystemTime, true)                       \
    X(GetFullPathNameA, true) X(GetFullPathNameW, true)                                  \
    X(GetDriveTypeA, true) X(GetDriveTypeW, true)                                        \
    X(GetLocaleInfoA, true) X(GetLocaleInfoW, true) X(MultiByteToWideChar, true)         \
    X(WideCharToMultiByte, true)                                                         \
    X(GetOpenFileNameA, true) X(GetOpenFileNameW, true) X(GetSaveFileNameA, true)        \
    X(GetSaveFileNameW, true) X(ChooseColorA, true) X(CommDlgExtendedError, false)       \
    X(SHGetSpecialFolderLocation, true) X(SHGetPathFromIDListA, true)                    \
    X(SHGetPathFromIDListW, true) X(SHBrowseForFolderA, true) X(SHBrowseForFolderW, true) \
    X(SHGetMalloc, true) X(malloc_free, false) X(malloc_release, false)                  \
    X(SHCreateItemFromParsingName, true) X(file_dialog_get_options, true)                \
    X(file_dialog_set_options, true) X(file_dialog_set_folder, true)                     \
    X(file_dialog_show, true) X(file_dialog_get_result, true)                            \
    X(shell_item_get_display_name, true) X(com_release, false) X(CoCreateInstance, true) \
    X(OleInitialize, true) X(OleUninitialize, false) X(CoTaskMemFree, false)             \
    X(RegOpenKeyExA, true) X(RegOpenKeyExW, true) X(RegQueryValueExA, true)              \
    X(RegQueryValueExW, true) X(RegCreateKeyExA, true) X(RegCreateKeyExW, true)          \
    X(RegSetValueExA, true) X(RegSetValueExW, true) X(RegCloseKey, false)

enum call_id {
#define FAKE_CALL_ID(name, fails) name,
    FAKE_PLATFORM_CALLS(FAKE_CALL_ID)
#undef FAKE_CALL_ID
    call_id_count
};

const char* call_name(call_id id);
bool can_fail(call_id id);

// The arguments of every platform call since reset, in order, each as text:
// numbers, handles and pointers as 0x-prefixed hexadecimal, texts in quotes
// (a W call's texts in UTF-8).
struct call_made {
    call_id id;
    std::vector<std::pair<std::string, std::string>> arguments;  // name, value
};
const std::vector<call_made>& calls_made();
std::string number(unsigned long long value);
std::string pointer(const void* value);
std::string quoted(const char* text);  // "null" for a null text
std::string quoted(const wchar_t* text);
// UTF-8 for the given units, NULs included, and back.
std::string utf8(const wchar_t* units, size_t count);
std::wstring utf16(const std::string& text);

struct resources {
    int heap_blocks;
    int ole_initializations;
    int item_lists;
    int shell_allocators;
    int registry_keys;
    int find_handles;
    int local_texts;
    int com_objects;
    int task_texts;
    bool operator==(const resources& o) const;
};
resources held();
bool nothing_held();
// Frees or misuses that named nothing the fake handed out, as text.
const std::string& misuse();

// Forgets scripts, failures, boxes and call counts; held resources stay counted.
void reset();

// Makes the nth call of id (counted from reset, 1-based) and the count-1
// calls of id after it fail.
void fail(call_id id, int nth = 1, int count = 1);
// Makes the nth failable call of any kind fail; which one it was is kept.
void fail_nth_failable(int nth);
int failable_calls_made();
call_id failed_call();  // call_id_count when none failed
int calls(call_id id);

// A box's texts as given, or in UTF-8 for a W box.
struct shown_box {
    bool wide;
    HWND owner;
    bool text_null;
    std::string text;
    bool caption_null;
    std::string caption;
    UINT style;
};
const std::vector<shown_box>& boxes();

// What the dialog saw of the record at its call; a W record's texts in UTF-8.
struct seen_record {
    bool wide;
    DWORD struct_size;
    HWND owner;
    HINSTANCE instance;
    std::string filter;  // the list up to and including its double NUL
    const void* custom_filter;
    std::string custom_filter_bytes;  // all nMaxCustFilter units of them
    DWORD custom_filter_size;
    DWORD filter_index;
    const void* file;
    DWORD file_size;
    bool initial_dir_null;
    std::string initial_dir;
    bool title_null;
    DWORD flags;
    bool saving;  // GetSaveFileName
    bool default_extension_null;
    std::string default_extension;
    bool rest_zero;  // file title, hook, template, data
};
const std::vector<seen_record>& dialogs_seen();

// The next file dialogs: each writes its bytes into the file buffer (no more
// than the buffer holds) and its custom filter's bytes into the custom filter
// buffer, sets the name offset and filter index, and returns its result; a
// false result leaves extended_error for CommDlgExtendedError. The W dialog
// takes the texts as UTF-8 and, as Wine's does, writes all of written
// whatever nMaxFile says.
struct dialog_answer {
    BOOL result;
    std::string written;
    WORD name_offset;
    DWORD filter_index;
    DWORD extended_error;
    std::string custom_filter;
    // Run while the dialog is open, before it answers: another call that
    // overlaps this one, as a second thread's would.
    std::function<void()> during = nullptr;
};
void answer_dialogs(const std::vector<dialog_answer>& answers);
inline dialog_answer dialog_cancelled() { return {FALSE, "", 0, 0, 0, ""}; }
// What CommDlgExtendedError gives until the next dialog.
void set_extended_error(DWORD code);

// What the colour chooser saw at its call, and what the next ones do: each
// answer writes its colour and, when it has them, the 16 custom colours.
struct seen_chooser {
    DWORD struct_size;
    HWND owner;
    HWND instance;
    COLORREF start;
    const COLORREF* custom_colors;
    std::vector<COLORREF> custom_colors_seen;
    DWORD flags;
    bool rest_zero;  // data, hook, template
};
const std::vector<seen_chooser>& choosers_seen();
struct chooser_answer {
    BOOL result;
    COLORREF color;
    std::vector<COLORREF> custom_colors;  // empty: left as they were
    DWORD extended_error;
};
void answer_choosers(const std::vector<chooser_answer>& answers);  // after them: cancel

// The shell: the path for every item list, the last error that a failed path
// conversion leaves, what OleInitialize answers when it is not made to fail
// (only a success status counts as an initialisation held), the browser's
// answer.
void set_shell_path(const std::string& path);  // UTF-8 for the W calls
// Run once, inside the next path conversion: another lookup that overlaps
// it, as a second thread's would.
void during_next_path_conversion(std::function<void()> action);
void set_path_conversion_error(DWORD error);
void set_ole_status(HRESULT status);
void set_browser_cancels(bool cancels);
// A failing SHGetSpecialFolderLocation still hands back an item list.
void set_failed_location_hands_back_list(bool hands_back);
int shell_calls();  // OLE and shell calls since reset

// The folder picker: the folder its items name (UTF-8), and what its Show
// answers when it is not made to fail.
void set_picked_folder(const std::string& path);
void set_picker_show_status(HRESULT status);
std::string guid_text(REFGUID id);  // as the fake records an identifier

// Values in place of the platform's.
// GetFullPathNameA and W give result and write as much of text as their
// buffer holds.
void set_full_path_result(DWORD result, const std::string& text);
void set_drive_type(UINT type);
void set_current_directory_result(DWORD result);
// FindFirstFileA and W then find this entry for every path.
void set_found_entry(const WIN32_FIND_DATAA& entry);

}  // namespace fake
