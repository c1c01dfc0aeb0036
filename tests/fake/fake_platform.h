// A fake platform layer for tests linked with the library's objects. Every
// call of the layer (platform/calls.list) is recorded with its arguments and
// fails when a test asks it to; otherwise it does what fake::current says:
// by default it forwards to Win32 (heap, files, locale, registry, message
// text) or stands in for the shell, OLE, the dialogs and message boxes, and a
// test may put a function of its own in place of any call, for itself:
// reset() puts every default back. What was acquired and released is
// counted.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <functional>
#include <string>
#include <vector>

#include "platform_calls.h"

namespace fake {

enum call_id {
#define FAKE_CALL_ID(name, ...) name,
    DOZOVA_PLATFORM_CALLS(FAKE_CALL_ID)
#undef FAKE_CALL_ID
    call_id_count
};

const char* call_name(call_id id);
// Releases and plain reads of a value cannot be made to fail.
bool can_fail(call_id id);

// What each call does when it is not made to fail: its default, or a
// test's own function. A test's function may call the default.
// (FormatMessage's va_list carries an attribute of GCC's that a function
// type given to a template drops, which is all one to the call.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"
struct call_table {
#define FAKE_CALL_FUNCTION(name, can_fail, result, parameters, arguments, body, failure) \
    std::function<result parameters> name;
    DOZOVA_PLATFORM_CALLS(FAKE_CALL_FUNCTION)
#undef FAKE_CALL_FUNCTION
};
#pragma GCC diagnostic pop
extern call_table current;
const call_table& defaults();

// The arguments of every platform call since reset, in order, each as text:
// numbers, handles and pointers as 0x-prefixed hexadecimal, a DWORD* as the
// number it points to, constant texts in quotes (a W call's in UTF-8),
// identifiers as {…}.
struct call_made {
    call_id id;
    std::vector<std::pair<std::string, std::string>> arguments;  // name, value
};
const std::vector<call_made>& calls_made();
// The value of the named argument of the first call of id, or null.
const std::string* argument_of(call_id id, const char* argument);
std::string number(unsigned long long value);
std::string pointer(const void* value);
std::string quoted(const char* text);  // "null" for a null text
std::string quoted(const wchar_t* text);
std::string guid_text(REFGUID id);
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

// Puts every default back and forgets failures, boxes, dialogs and call
// counts; held resources stay counted.
void reset();

// Makes the nth call of id (counted from reset, 1-based) and the count-1
// calls of id after it fail.
void fail(call_id id, int nth = 1, int count = 1);
// Makes the nth failable call of any kind fail; which one it was is kept.
void fail_nth_failable(int nth);
int failable_calls_made();
call_id failed_call();  // call_id_count when none failed
int calls(call_id id);
int shell_calls();  // OLE and shell calls since reset

// What the shell hands out, counted as held until the library frees it: an
// item list, an object (which nothing calls through), a task-allocated text.
LPITEMIDLIST new_item_list();
void* new_com_object();
wchar_t* new_task_text(const std::string& text);  // UTF-8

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

// What the file dialog saw of the record at its call; a W record's texts in
// UTF-8.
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
    std::string file_text;  // what the file buffer holds at the call: the proposed name
    bool initial_dir_null;
    std::string initial_dir;
    bool title_null;
    std::string title;
    DWORD flags;
    bool saving;  // GetSaveFileName
    bool default_extension_null;
    std::string default_extension;
    bool rest_zero;  // file title, hook, template, data
};
const std::vector<seen_record>& dialogs_seen();

// The file dialogs answer these in turn, then cancel (by default they
// cancel). Each writes its bytes into the file buffer (no more than the
// buffer holds) and its custom filter's bytes into the custom filter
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

// Every item list's path is path (UTF-8 for the W call); by default
// C:\users\fake\Favorites.
void shell_path_is(const std::string& path);
// OleInitialize answers status; only a success status counts as an
// initialisation held.
void ole_initialize_answers(HRESULT status);
// FindFirstFileA and W find this entry (its name left out) for every path,
// with the search handle of a real lookup.
void every_lookup_finds(const WIN32_FIND_DATAA& entry);

}  // namespace fake
