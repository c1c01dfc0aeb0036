#include "fake_platform.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <set>
#include <tuple>
#include <type_traits>

#include <cderr.h>

#include "common/text.h"
#include "platform/platform.h"

namespace fake {
namespace {

struct state {
    int call_counts[call_id_count];
    struct failure { int first, last; };
    std::vector<std::pair<call_id, failure>> failures;
    int nth_failable = 0;
    int failable_made = 0;
    call_id failed = call_id_count;
    std::vector<call_made> calls;
    std::vector<shown_box> boxes;
    std::vector<seen_record> dialogs;
    std::vector<seen_chooser> choosers;
    DWORD extended_error = 0;
};

// The one state behind all functions here. The reference stays valid across reset, which assigns
// to the same object.
state& now() {
    static state s;
    return s;
}

// What is held across resets.
std::set<void*> heap_blocks;
// Buffers the real FormatMessage allocated, to be released with LocalFree.
std::set<void*> local_texts;
std::set<void*> item_lists;
std::set<HKEY> registry_keys;
std::set<HANDLE> find_handles;
std::set<void*> com_objects;
std::set<void*> task_texts;
// Counters instead of sets, because OleInitialize hands out no object and the shell's allocator is
// the same pointer for every caller.
int ole_initializations;
int shell_allocators;
// Gathers every misuse, and nothing clears it, so after one misuse nothing_held stays false for
// the rest of the run.
std::string misuse_text;

// Stands for the shell's allocator; the fake never calls through it.
char shell_allocator_object;
// Only the address matters: it is compared in malloc_free and malloc_release to see that the
// caller passes back what SHGetMalloc gave it.
IMalloc* const shell_allocator = reinterpret_cast<IMalloc*>(&shell_allocator_object);

void misused(const char* what) { misuse_text += std::string(what) + "; "; }

// An argument as the record of calls shows it.
template <typename T>
std::string shown(T* value) {
    return pointer(value);
}
std::string shown(const char* text) { return quoted(text); }
std::string shown(const wchar_t* text) { return quoted(text); }
std::string shown(DWORD* value) { return value ? number(*value) : "null"; }
std::string shown(const GUID& id) { return guid_text(id); }
template <typename T>
std::enable_if_t<std::is_integral<T>::value || std::is_enum<T>::value, std::string> shown(T value) {
    using as_unsigned = std::make_unsigned_t<std::conditional_t<std::is_enum<T>::value, int, T>>;
    return number(static_cast<as_unsigned>(value));
}

// "(a, b)" as its names.
std::vector<std::string> argument_names(const char* list) {
    std::vector<std::string> names;
    std::string name;
    for (const char* p = list; *p != '\0'; ++p) {
        if (*p == '(' || *p == ' ') continue;
        if (*p == ',' || *p == ')') {
            if (!name.empty()) names.push_back(name);
            name.clear();
        } else {
            name += *p;
        }
    }
    return names;
}

}  // namespace

// Records the call and its arguments, and tells whether it is to fail.
// Whatever the record costs, the thread's last error is as it was.
template <typename... Values>
bool made(call_id id, const char* names, const std::tuple<Values...>& values) {
    DWORD last_error = ::GetLastError();
    state& s = now();
    const std::vector<std::string> named = argument_names(names);
    call_made call{id, {}};
    size_t i = 0;
    std::apply([&](const auto&... value) { (call.arguments.push_back({named[i++], shown(value)}), ...); }, values);
    s.calls.push_back(call);
    int n = ++s.call_counts[id];
    bool fails = false;
    for (auto& f : s.failures)
        if (f.first == id && n >= f.second.first && n <= f.second.last) fails = true;
    if (can_fail(id)) {
        ++s.failable_made;
        if (s.nth_failable != 0 && s.failable_made == s.nth_failable) fails = true;
    } else {
        fails = false;
    }
    if (fails && s.failed == call_id_count) s.failed = id;
    ::SetLastError(last_error);
    return fails;
}

namespace {

// A text as the fake keeps it: bytes as given, UTF-16 as UTF-8.
std::string kept(const char* units, size_t count) { return std::string(units, count); }
std::string kept(const wchar_t* units, size_t count) { return utf8(units, count); }
// Null and empty both become an empty string, so records that must tell them apart carry a flag
// for null as well.
template <typename C>
std::string kept(const C* text) { return text ? kept(text, text_length(text)) : ""; }

// What a dialog answer's text is in units of C.
std::string units_of(const std::string& text, char) { return text; }
// The second parameter only selects the overload; its value is not used.
std::wstring units_of(const std::string& text, wchar_t) { return utf16(text); }

// The stored entry in the width of C; names are not kept.
WIN32_FIND_DATAA entry_as(const WIN32_FIND_DATAA& entry, char) { return entry; }
// The two structures differ in the width of their name arrays, so the other fields are copied one
// by one and the names stay zero.
WIN32_FIND_DATAW entry_as(const WIN32_FIND_DATAA& entry, wchar_t) {
    WIN32_FIND_DATAW wide{};
    wide.dwFileAttributes = entry.dwFileAttributes;
    wide.ftCreationTime = entry.ftCreationTime;
    wide.ftLastAccessTime = entry.ftLastAccessTime;
    wide.ftLastWriteTime = entry.ftLastWriteTime;
    wide.nFileSizeHigh = entry.nFileSizeHigh;
    wide.nFileSizeLow = entry.nFileSizeLow;
    return wide;
}

void* held_heap_block(void* block) {
    if (block) heap_blocks.insert(block);
    return block;
}

template <typename C>
int message_box(HWND owner, const C* text, const C* caption, UINT style) {
    now().boxes.push_back({sizeof(C) == 2, owner, text == nullptr, kept(text), caption == nullptr,
                           kept(caption), style});
    return IDOK;
}

// The system's text, held until LocalFree.
template <typename C, typename F>
DWORD format_message(F real, DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id, C* buffer,
                     DWORD size, va_list* arguments) {
    DWORD length = real(flags, source, message_id, language_id, buffer, size, arguments);
    if (length != 0 && (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER))
        local_texts.insert(*reinterpret_cast<C**>(buffer));
    return length;
}

template <typename Data, typename F, typename C>
HANDLE find_first_file(F real, const C* path, Data* data) {
    HANDLE search = real(path, data);
    if (search != INVALID_HANDLE_VALUE) find_handles.insert(search);
    return search;
}

template <typename F, typename C>
LONG open_key(F real, HKEY root, const C* subkey, DWORD options, REGSAM access, HKEY* key) {
    LONG status = real(root, subkey, options, access, key);
    if (status == ERROR_SUCCESS) registry_keys.insert(*key);
    return status;
}

template <typename F, typename... Rest>
LONG on_held_key(F real, HKEY key, const char* misuse_text_of_it, Rest... rest) {
    if (!registry_keys.count(key)) misused(misuse_text_of_it);
    return real(key, rest...);
}

template <typename F, typename C>
LONG create_key(F real, HKEY root, const C* subkey, DWORD reserved, C* key_class, DWORD options, REGSAM access,
                SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    LONG status = real(root, subkey, reserved, key_class, options, access, security, key, disposition);
    if (status == ERROR_SUCCESS) registry_keys.insert(*key);
    return status;
}

// The units of a filter list up to and including its double NUL.
template <typename C>
size_t filter_list_units(const C* list) {
    // The list must end in two NULs, or the loop runs past it. For "a", NUL, "b", NUL, NUL the
    // loop stops at index 3 and the result is 5.
    const C* p = list;
    while (p[0] != C(0) || p[1] != C(0)) ++p;
    return static_cast<size_t>(p + 2 - list);
}

template <typename C, typename Record>
void see_record(call_id id, const Record* r) {
    seen_record seen{};
    seen.wide = sizeof(C) == 2;
    seen.struct_size = r->lStructSize;
    seen.owner = r->hwndOwner;
    seen.instance = r->hInstance;
    if (r->lpstrFilter) seen.filter = kept(r->lpstrFilter, filter_list_units(r->lpstrFilter));
    seen.custom_filter = r->lpstrCustomFilter;
    if (r->lpstrCustomFilter) seen.custom_filter_bytes = kept(r->lpstrCustomFilter, r->nMaxCustFilter);
    seen.custom_filter_size = r->nMaxCustFilter;
    seen.filter_index = r->nFilterIndex;
    seen.file = r->lpstrFile;
    seen.file_size = r->nMaxFile;
    if (r->lpstrFile) seen.file_text = kept(r->lpstrFile, text_length_within(r->lpstrFile, r->nMaxFile));
    seen.initial_dir_null = r->lpstrInitialDir == nullptr;
    seen.initial_dir = kept(r->lpstrInitialDir);
    seen.title_null = r->lpstrTitle == nullptr;
    seen.title = kept(r->lpstrTitle);
    seen.flags = r->Flags;
    seen.saving = id == GetSaveFileNameA || id == GetSaveFileNameW;
    seen.default_extension_null = r->lpstrDefExt == nullptr;
    seen.default_extension = kept(r->lpstrDefExt);
    seen.rest_zero = r->lpstrFileTitle == nullptr && r->nMaxFileTitle == 0 && r->lCustData == 0 &&
                     r->lpfnHook == nullptr && r->lpTemplateName == nullptr;
    now().dialogs.push_back(seen);
}

// The answers the file dialogs of either kind and width give in turn.
struct dialog_script {
    std::vector<dialog_answer> answers;
    size_t next = 0;
};

template <typename C, typename Record>
std::function<BOOL(Record*)> scripted_dialog(call_id id, std::shared_ptr<dialog_script> script) {
    return [id, script](Record* r) -> BOOL {
        see_record<C>(id, r);
        dialog_answer answer = script->next < script->answers.size() ? script->answers[script->next++]
                                                                     : dialog_cancelled();
        if (answer.during) answer.during();
        auto written = units_of(answer.written, C());
        size_t n = written.size();
        if (sizeof(C) == 1 && n > r->nMaxFile) n = r->nMaxFile;
        memcpy(r->lpstrFile, written.data(), n * sizeof(C));
        auto custom = units_of(answer.custom_filter, C());
        if (r->lpstrCustomFilter && custom.size() <= r->nMaxCustFilter)
            memcpy(r->lpstrCustomFilter, custom.data(), custom.size() * sizeof(C));
        r->nFileOffset = answer.name_offset;
        r->nFilterIndex = answer.filter_index;
        now().extended_error = answer.result ? 0 : answer.extended_error;
        return answer.result;
    };
}

void see_chooser(const CHOOSECOLORA* chooser) {
    seen_chooser seen{chooser->lStructSize, chooser->hwndOwner, chooser->hInstance, chooser->rgbResult,
                      chooser->lpCustColors, {}, chooser->Flags,
                      chooser->lCustData == 0 && chooser->lpfnHook == nullptr && chooser->lpTemplateName == nullptr};
    if (chooser->lpCustColors) seen.custom_colors_seen.assign(chooser->lpCustColors, chooser->lpCustColors + 16);
    now().choosers.push_back(seen);
}

std::function<BOOL(CHOOSECOLORA*)> scripted_chooser(std::vector<chooser_answer> answers) {
    auto script = std::make_shared<std::pair<std::vector<chooser_answer>, size_t>>(std::move(answers), 0);
    return [script](CHOOSECOLORA* chooser) -> BOOL {
        see_chooser(chooser);
        chooser_answer answer = script->second < script->first.size() ? script->first[script->second++]
                                                                      : chooser_answer{FALSE, 0, {}, 0};
        now().extended_error = answer.result ? 0 : answer.extended_error;
        if (!answer.result) return FALSE;
        chooser->rgbResult = answer.color;
        if (answer.custom_colors.size() == 16)
            std::copy(answer.custom_colors.begin(), answer.custom_colors.end(), chooser->lpCustColors);
        return TRUE;
    };
}

template <typename C>
std::function<BOOL(LPCITEMIDLIST, C*)> path_of_every_item_list(const std::string& path) {
    return [path](LPCITEMIDLIST item_list, C* out) -> BOOL {
        if (!item_lists.count(const_cast<ITEMIDLIST*>(item_list))) misused("path of an unknown item list");
        auto text = units_of(path, C());
        memcpy(out, text.c_str(), (text.size() + 1) * sizeof(C));
        return TRUE;
    };
}

template <typename Record>
LPITEMIDLIST browse_for_folder(Record* browse) {
    Record zero{};
    zero.hwndOwner = browse->hwndOwner;
    if (memcmp(&zero, browse, sizeof zero) != 0) misused("browse record not zero but its owner");
    return new_item_list();
}

void held_object(const void* object, const char* what) {
    if (!com_objects.count(const_cast<void*>(object))) misused(what);
}

// (FormatMessage's va_list carries an attribute of GCC's that a function
// type given to a template drops, which is all one to the call.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wignored-attributes"

call_table make_defaults() {
    call_table t;
    // Each call forwards to the system, as the shipped layer does, unless
    // the fake stands in for it below.
#define FAKE_FORWARD(name, can_fail, result, parameters, arguments, body, failure) \
    t.name = [] parameters -> result { body };
    DOZOVA_PLATFORM_CALLS(FAKE_FORWARD)
#undef FAKE_FORWARD
    t.heap_alloc = [](size_t size) { return held_heap_block(::HeapAlloc(::GetProcessHeap(), 0, size)); };
    t.heap_zero_alloc = [](size_t size) {
        return held_heap_block(::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, size));
    };
    t.heap_grow = [](void* block, size_t new_size) -> void* {
        if (!heap_blocks.count(block)) misused("heap_grow of a block not held");
        void* grown = ::HeapReAlloc(::GetProcessHeap(), 0, block, new_size);
        if (grown) {
            heap_blocks.erase(block);
            heap_blocks.insert(grown);
        }
        return grown;
    };
    t.heap_free = [](void* block) {
        if (!heap_blocks.erase(block)) return misused("heap_free of a block not held");
        ::HeapFree(::GetProcessHeap(), 0, block);
    };
    t.MessageBoxA = message_box<char>;
    t.MessageBoxW = message_box<wchar_t>;
    t.SetWindowTextW = [](HWND, LPCWSTR) -> BOOL { return TRUE; };
    t.SendMessageW = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    t.FormatMessageA = [](DWORD flags, LPCVOID source, DWORD id, DWORD language, LPSTR buffer, DWORD size,
                          va_list* arguments) {
        return format_message(::FormatMessageA, flags, source, id, language, buffer, size, arguments);
    };
    t.FormatMessageW = [](DWORD flags, LPCVOID source, DWORD id, DWORD language, LPWSTR buffer, DWORD size,
                          va_list* arguments) {
        return format_message(::FormatMessageW, flags, source, id, language, buffer, size, arguments);
    };
    t.LocalFree = [](HLOCAL memory) -> HLOCAL {
        if (memory == nullptr) return nullptr;
        if (!local_texts.erase(memory)) {
            misused("LocalFree of a text not held");
            return memory;
        }
        return ::LocalFree(memory);
    };
    t.FindFirstFileA = [](LPCSTR path, WIN32_FIND_DATAA* data) { return find_first_file(::FindFirstFileA, path, data); };
    t.FindFirstFileW = [](LPCWSTR path, WIN32_FIND_DATAW* data) {
        return find_first_file(::FindFirstFileW, path, data);
    };
    t.FindClose = [](HANDLE search) -> BOOL {
        if (!find_handles.erase(search)) {
            misused("FindClose of a search not held");
            return FALSE;
        }
        return ::FindClose(search);
    };
    auto cancelling = std::make_shared<dialog_script>();
    t.GetOpenFileNameA = scripted_dialog<char, OPENFILENAME_NT4A>(GetOpenFileNameA, cancelling);
    t.GetOpenFileNameW = scripted_dialog<wchar_t, OPENFILENAME_NT4W>(GetOpenFileNameW, cancelling);
    t.GetSaveFileNameA = scripted_dialog<char, OPENFILENAME_NT4A>(GetSaveFileNameA, cancelling);
    t.GetSaveFileNameW = scripted_dialog<wchar_t, OPENFILENAME_NT4W>(GetSaveFileNameW, cancelling);
    t.ChooseColorA = scripted_chooser({});
    t.CommDlgExtendedError = [] { return now().extended_error; };
    t.SHGetSpecialFolderLocation = [](HWND, int, LPITEMIDLIST* item_list) {
        *item_list = new_item_list();
        return S_OK;
    };
    t.SHGetPathFromIDListA = path_of_every_item_list<char>("C:\\users\\fake\\Favorites");
    t.SHGetPathFromIDListW = path_of_every_item_list<wchar_t>("C:\\users\\fake\\Favorites");
    t.SHBrowseForFolderA = browse_for_folder<BROWSEINFOA>;
    t.SHBrowseForFolderW = browse_for_folder<BROWSEINFOW>;
    t.SHGetMalloc = [](IMalloc** allocator) {
        ++shell_allocators;
        *allocator = shell_allocator;
        return S_OK;
    };
    t.SHCreateItemFromParsingName = [](PCWSTR, IBindCtx*, REFIID, void** item) {
        *item = new_com_object();
        return S_OK;
    };
    t.malloc_free = [](IMalloc* allocator, void* block) {
        if (allocator != shell_allocator || !item_lists.erase(block))
            return misused("allocator Free of an unknown item list");
        ::CoTaskMemFree(block);
    };
    t.malloc_release = [](IMalloc* allocator) -> ULONG {
        if (allocator != shell_allocator || shell_allocators == 0) {
            misused("Release of an allocator not held");
            return 0;
        }
        return static_cast<ULONG>(--shell_allocators);
    };
    t.file_dialog_get_options = [](IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS* options) {
        held_object(dialog, "options of a dialog not held");
        *options = FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST;
        return S_OK;
    };
    t.file_dialog_set_options = [](IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS) {
        held_object(dialog, "options set on a dialog not held");
        return S_OK;
    };
    t.file_dialog_set_folder = [](IFileOpenDialog* dialog, IShellItem* folder) {
        held_object(dialog, "folder set on a dialog not held");
        held_object(folder, "a folder item not held");
        return S_OK;
    };
    t.file_dialog_show = [](IFileOpenDialog* dialog, HWND) {
        held_object(dialog, "a dialog not held shown");
        return S_OK;
    };
    t.file_dialog_set_title = [](IFileOpenDialog* dialog, LPCWSTR) {
        held_object(dialog, "a title set on a dialog not held");
        return S_OK;
    };
    t.file_dialog_set_ok_button_label = [](IFileOpenDialog* dialog, LPCWSTR) {
        held_object(dialog, "a label set on a dialog not held");
        return S_OK;
    };
    t.file_dialog_set_file_name_label = t.file_dialog_set_ok_button_label;
    t.file_dialog_set_client_guid = [](IFileOpenDialog* dialog, REFGUID) {
        held_object(dialog, "an identifier set on a dialog not held");
        return S_OK;
    };
    t.file_dialog_get_result = [](IFileOpenDialog* dialog, IShellItem** item) {
        held_object(dialog, "the result of a dialog not held");
        *item = static_cast<IShellItem*>(new_com_object());
        return S_OK;
    };
    // One chosen item, named as the single result is.
    t.file_dialog_get_results = [](IFileOpenDialog* dialog, IShellItemArray** items) {
        held_object(dialog, "the results of a dialog not held");
        *items = static_cast<IShellItemArray*>(new_com_object());
        return S_OK;
    };
    t.shell_item_array_get_count = [](IShellItemArray* items, DWORD* count) {
        held_object(items, "the count of items not held");
        *count = 1;
        return S_OK;
    };
    t.shell_item_array_get_item_at = [](IShellItemArray* items, DWORD, IShellItem** item) {
        held_object(items, "an item of items not held");
        *item = static_cast<IShellItem*>(new_com_object());
        return S_OK;
    };
    t.shell_item_get_display_name = [](IShellItem* item, SIGDN, LPWSTR* name) {
        held_object(item, "the name of an item not held");
        *name = new_task_text("C:\\picked");
        return S_OK;
    };
    t.com_release = [](IUnknown* object) -> ULONG {
        if (!com_objects.erase(object)) {
            misused("Release of an object not held");
            return 0;
        }
        ::CoTaskMemFree(object);
        return 0;
    };
    t.OleInitialize = [](LPVOID) {
        ++ole_initializations;
        return S_OK;
    };
    t.OleUninitialize = [] {
        if (ole_initializations == 0) return misused("OleUninitialize without OleInitialize");
        --ole_initializations;
    };
    t.CoCreateInstance = [](REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID* object) {
        *object = new_com_object();
        return S_OK;
    };
    t.CoTaskMemFree = [](LPVOID block) {
        if (block == nullptr) return;
        if (!item_lists.erase(block) && !task_texts.erase(block))
            return misused("CoTaskMemFree of an unknown item list or text");
        ::CoTaskMemFree(block);
    };
    t.RegOpenKeyExA = [](HKEY root, LPCSTR subkey, DWORD options, REGSAM access, HKEY* key) {
        return open_key(::RegOpenKeyExA, root, subkey, options, access, key);
    };
    t.RegOpenKeyExW = [](HKEY root, LPCWSTR subkey, DWORD options, REGSAM access, HKEY* key) {
        return open_key(::RegOpenKeyExW, root, subkey, options, access, key);
    };
    t.RegQueryValueExA = [](HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
        return on_held_key(::RegQueryValueExA, key, "query of a key not held", name, reserved, type, data, size);
    };
    t.RegQueryValueExW = [](HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
        return on_held_key(::RegQueryValueExW, key, "query of a key not held", name, reserved, type, data, size);
    };
    t.RegCreateKeyExA = [](HKEY root, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options, REGSAM access,
                           SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
        return create_key(::RegCreateKeyExA, root, subkey, reserved, key_class, options, access, security, key,
                          disposition);
    };
    t.RegCreateKeyExW = [](HKEY root, LPCWSTR subkey, DWORD reserved, LPWSTR key_class, DWORD options,
                           REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
        return create_key(::RegCreateKeyExW, root, subkey, reserved, key_class, options, access, security, key,
                          disposition);
    };
    t.RegSetValueExA = [](HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
        return on_held_key(::RegSetValueExA, key, "write to a key not held", name, reserved, type, data, size);
    };
    t.RegSetValueExW = [](HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
        return on_held_key(::RegSetValueExW, key, "write to a key not held", name, reserved, type, data, size);
    };
    t.RegCloseKey = [](HKEY key) -> LONG {
        if (!registry_keys.erase(key)) {
            misused("RegCloseKey of a key not held");
            return ERROR_INVALID_HANDLE;
        }
        return ::RegCloseKey(key);
    };
    return t;
}

template <typename C>
BOOL failed_file_dialog(call_id id, const typename std::conditional<sizeof(C) == 1, OPENFILENAME_NT4A,
                                                                   OPENFILENAME_NT4W>::type* record) {
    see_record<C>(id, record);
    now().extended_error = CDERR_DIALOGFAILURE;
    return FALSE;
}

// What each failable call does when it is made to fail: as the system fails.
call_table make_failures() {
    call_table t;
    // Each failable call gives what the system gives when it fails, unless it
    // does more below.
#define FAKE_FAILURE(name, can_fail, result, parameters, arguments, body, failure) \
    if (can_fail) t.name = [](auto&&...) -> result { return failure; };
    DOZOVA_PLATFORM_CALLS(FAKE_FAILURE)
#undef FAKE_FAILURE
    t.FindFirstFileA = [](LPCSTR, WIN32_FIND_DATAA*) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    };
    t.FindFirstFileW = [](LPCWSTR, WIN32_FIND_DATAW*) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    };
    // As Wine fails a buffer too small: the first character written, no terminator.
    t.GetLocaleInfoA = [](LCID, LCTYPE, LPSTR buffer, int size) {
        if (size >= 1) buffer[0] = '.';
        return 0;
    };
    t.GetLocaleInfoW = [](LCID, LCTYPE, LPWSTR buffer, int size) {
        if (size >= 1) buffer[0] = L'.';
        return 0;
    };
    t.MultiByteToWideChar = [](UINT, DWORD, LPCSTR, int, LPWSTR, int) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    };
    t.WideCharToMultiByte = [](UINT, DWORD, LPCWSTR, int, LPSTR, int, LPCSTR, BOOL*) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    };
    t.GetOpenFileNameA = [](OPENFILENAME_NT4A* r) { return failed_file_dialog<char>(GetOpenFileNameA, r); };
    t.GetOpenFileNameW = [](OPENFILENAME_NT4W* r) { return failed_file_dialog<wchar_t>(GetOpenFileNameW, r); };
    t.GetSaveFileNameA = [](OPENFILENAME_NT4A* r) { return failed_file_dialog<char>(GetSaveFileNameA, r); };
    t.GetSaveFileNameW = [](OPENFILENAME_NT4W* r) { return failed_file_dialog<wchar_t>(GetSaveFileNameW, r); };
    t.ChooseColorA = [](CHOOSECOLORA* chooser) -> BOOL {
        see_chooser(chooser);
        now().extended_error = CDERR_DIALOGFAILURE;
        return FALSE;
    };
    // Wine's sets ERROR_PATH_NOT_FOUND for a folder without a file-system path.
    t.SHGetPathFromIDListA = [](LPCITEMIDLIST, LPSTR) -> BOOL {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    };
    t.SHGetPathFromIDListW = [](LPCITEMIDLIST, LPWSTR) -> BOOL {
        ::SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    };
    return t;
}

#pragma GCC diagnostic pop

}  // namespace

call_table current = defaults();

const call_table& defaults() {
    static const call_table table = make_defaults();
    return table;
}

const call_table& failures() {
    static const call_table table = make_failures();
    return table;
}

const char* call_name(call_id id) {
    static const char* const names[call_id_count] = {
#define FAKE_CALL_NAME(name, ...) #name,
        DOZOVA_PLATFORM_CALLS(FAKE_CALL_NAME)
#undef FAKE_CALL_NAME
    };
    return id < call_id_count ? names[id] : "none";
}

bool can_fail(call_id id) {
    static const bool fails[call_id_count] = {
#define FAKE_CALL_FAILS(name, can_fail, ...) can_fail,
        DOZOVA_PLATFORM_CALLS(FAKE_CALL_FAILS)
#undef FAKE_CALL_FAILS
    };
    return id < call_id_count && fails[id];
}

const std::vector<call_made>& calls_made() { return now().calls; }

const std::string* argument_of(call_id id, const char* argument) {
    for (const call_made& c : now().calls) {
        if (c.id != id) continue;
        for (const auto& a : c.arguments)
            if (a.first == argument) return &a.second;
        return nullptr;
    }
    return nullptr;
}

// Arguments are logged in hexadecimal, 24 as "0x18". A negative int would be widened to 64 bits,
// so several callers cast to unsigned first and log -1 as "0xffffffff".
std::string number(unsigned long long value) {
    char text[32];
    snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

std::string pointer(const void* value) { return number(reinterpret_cast<uintptr_t>(value)); }

// Null is logged without quotes, so it differs from a text that reads null.
std::string quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

// Converts in two passes, first for the size and then for the bytes. It calls the system's
// function directly, so the fake's own conversions are neither logged nor made to fail.
std::string utf8(const wchar_t* units, size_t count) {
    // The system's function treats a length of 0 as an error, so empty input is answered before
    // it.
    if (count == 0) return "";
    int n = ::WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(count), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, units, static_cast<int>(count), &text[0], n, nullptr, nullptr);
    return text;
}

// The reverse of utf8, with the same two passes and the same early answer for empty text.
std::wstring utf16(const std::string& text) {
    if (text.empty()) return L"";
    int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring units(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &units[0], n);
    return units;
}

std::string quoted(const wchar_t* text) { return text ? "\"" + utf8(text, wcslen(text)) + "\"" : "null"; }

std::string guid_text(REFGUID id) {
    char text[40];
    snprintf(text, sizeof text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", id.Data1, id.Data2, id.Data3,
             id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

bool resources::operator==(const resources& o) const {
    return heap_blocks == o.heap_blocks && ole_initializations == o.ole_initializations &&
           item_lists == o.item_lists && shell_allocators == o.shell_allocators &&
           registry_keys == o.registry_keys && find_handles == o.find_handles &&
           local_texts == o.local_texts && com_objects == o.com_objects && task_texts == o.task_texts;
}

// The values are given by position, so their order must follow the order of the members of
// resources.
resources held() {
    return {static_cast<int>(heap_blocks.size()), ole_initializations,
            static_cast<int>(item_lists.size()), shell_allocators,
            static_cast<int>(registry_keys.size()), static_cast<int>(find_handles.size()),
            static_cast<int>(local_texts.size()), static_cast<int>(com_objects.size()),
            static_cast<int>(task_texts.size())};
}

// Needs both: counts at zero show that everything was released, and an empty misuse text shows
// that nothing was released wrongly on the way.
bool nothing_held() { return held() == resources{} && misuse_text.empty(); }

const std::string& misuse() { return misuse_text; }

void reset() {
    now() = state{};
    current = defaults();
}

void fail(call_id id, int nth, int count) { now().failures.push_back({id, {nth, nth + count - 1}}); }
void fail_nth_failable(int nth) { now().nth_failable = nth; }
int failable_calls_made() { return now().failable_made; }
call_id failed_call() { return now().failed; }
int calls(call_id id) { return now().call_counts[id]; }

int shell_calls() {
    int count = 0;
    for (call_id id : {OleInitialize, SHGetSpecialFolderLocation, CoCreateInstance, SHGetPathFromIDListA,
                       SHGetPathFromIDListW, SHBrowseForFolderA, SHBrowseForFolderW, SHGetMalloc})
        count += calls(id);
    return count;
}

LPITEMIDLIST new_item_list() {
    void* list = ::CoTaskMemAlloc(8);
    memset(list, 0, 8);
    item_lists.insert(list);
    return static_cast<LPITEMIDLIST>(list);
}

// A COM object of the fake's, which nothing calls through.
void* new_com_object() {
    // A real allocation gives each object an address no other held object shares, which tracking
    // by pointer depends on.
    void* object = ::CoTaskMemAlloc(8);
    com_objects.insert(object);
    return object;
}

wchar_t* new_task_text(const std::string& text) {
    std::wstring units = utf16(text);
    wchar_t* copy = static_cast<wchar_t*>(::CoTaskMemAlloc((units.size() + 1) * sizeof(wchar_t)));
    memcpy(copy, units.c_str(), (units.size() + 1) * sizeof(wchar_t));
    task_texts.insert(copy);
    return copy;
}

const std::vector<shown_box>& boxes() { return now().boxes; }
const std::vector<seen_record>& dialogs_seen() { return now().dialogs; }
const std::vector<seen_chooser>& choosers_seen() { return now().choosers; }

void answer_dialogs(const std::vector<dialog_answer>& answers) {
    auto script = std::make_shared<dialog_script>();
    script->answers = answers;
    current.GetOpenFileNameA = scripted_dialog<char, OPENFILENAME_NT4A>(GetOpenFileNameA, script);
    current.GetOpenFileNameW = scripted_dialog<wchar_t, OPENFILENAME_NT4W>(GetOpenFileNameW, script);
    current.GetSaveFileNameA = scripted_dialog<char, OPENFILENAME_NT4A>(GetSaveFileNameA, script);
    current.GetSaveFileNameW = scripted_dialog<wchar_t, OPENFILENAME_NT4W>(GetSaveFileNameW, script);
}

void answer_choosers(const std::vector<chooser_answer>& answers) { current.ChooseColorA = scripted_chooser(answers); }

void shell_path_is(const std::string& path) {
    current.SHGetPathFromIDListA = path_of_every_item_list<char>(path);
    current.SHGetPathFromIDListW = path_of_every_item_list<wchar_t>(path);
}

void ole_initialize_answers(HRESULT status) {
    current.OleInitialize = [status](LPVOID) {
        if (SUCCEEDED(status)) ++ole_initializations;
        return status;
    };
}

void every_lookup_finds(const WIN32_FIND_DATAA& entry) {
    current.FindFirstFileA = [entry](LPCSTR, WIN32_FIND_DATAA* data) {
        HANDLE search = defaults().FindFirstFileA("C:\\windows", data);
        *data = entry_as(entry, char());
        return search;
    };
    current.FindFirstFileW = [entry](LPCWSTR, WIN32_FIND_DATAW* data) {
        HANDLE search = defaults().FindFirstFileW(L"C:\\windows", data);
        *data = entry_as(entry, wchar_t());
        return search;
    };
}

}  // namespace fake

// The layer itself, as the library sees it.
namespace platform {

#define FAKE_LAYER_CALL(name, can_fail, result, parameters, arguments, body, failure) \
    result name parameters {                                                          \
        if (fake::made(fake::name, #arguments, std::forward_as_tuple arguments))      \
            return fake::failures().name arguments;                                   \
        return fake::current.name arguments;                                          \
    }
DOZOVA_PLATFORM_CALLS(FAKE_LAYER_CALL)
#undef FAKE_LAYER_CALL

}  // namespace platform
