#include "fake_platform.h"

#include <stdio.h>
#include <string.h>

#include <set>

#include <cderr.h>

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
    std::vector<shown_box> boxes;
    std::vector<seen_record> dialogs;
    std::vector<dialog_answer> answers;
    size_t next_answer = 0;
    DWORD extended_error = 0;
    std::string shell_path = "C:\\users\\fake\\Favorites";
    DWORD path_conversion_error = ERROR_PATH_NOT_FOUND;
    HRESULT ole_status = S_OK;
    bool browser_cancels = false;
    bool full_path_set = false;
    DWORD full_path_result = 0;
    std::string full_path_text;
    bool drive_type_set = false;
    UINT drive_type = 0;
    bool current_directory_set = false;
    DWORD current_directory_result = 0;
    bool entry_set = false;
    WIN32_FIND_DATAA entry{};
    bool failed_location_hands_back_list = false;
    std::vector<call_made> calls;
};

state& now() {
    static state s;
    return s;
}

// What is held across resets.
std::set<void*> heap_blocks;
std::set<void*> local_texts;
std::set<void*> item_lists;
std::set<HKEY> registry_keys;
std::set<HANDLE> find_handles;
int ole_initializations;
int shell_allocators;
std::string misuse_text;

// Stands for the shell's allocator; the fake never calls through it.
char shell_allocator_object;
IMalloc* const shell_allocator = reinterpret_cast<IMalloc*>(&shell_allocator_object);

void misused(const char* what) { misuse_text += std::string(what) + "; "; }

using named_values = std::initializer_list<std::pair<std::string, std::string>>;

// Records the call and its arguments, and tells whether it is to fail.
bool failing(call_id id, named_values arguments = {}) {
    state& s = now();
    s.calls.push_back({id, arguments});
    int n = ++s.call_counts[id];
    bool fails = false;
    for (auto& f : s.failures)
        if (f.first == id && n >= f.second.first && n <= f.second.last) fails = true;
    if (can_fail(id)) {
        ++s.failable_made;
        if (s.nth_failable != 0 && s.failable_made == s.nth_failable) fails = true;
    }
    if (fails && s.failed == call_id_count) s.failed = id;
    return fails;
}

void* new_item_list() {
    void* list = ::CoTaskMemAlloc(8);
    memset(list, 0, 8);
    item_lists.insert(list);
    return list;
}

}  // namespace

const char* call_name(call_id id) {
    static const char* const names[call_id_count] = {
#define FAKE_CALL_NAME(name, fails) #name,
        FAKE_PLATFORM_CALLS(FAKE_CALL_NAME)
#undef FAKE_CALL_NAME
    };
    return id < call_id_count ? names[id] : "none";
}

bool can_fail(call_id id) {
    static const bool fails[call_id_count] = {
#define FAKE_CALL_FAILS(name, can) can,
        FAKE_PLATFORM_CALLS(FAKE_CALL_FAILS)
#undef FAKE_CALL_FAILS
    };
    return id < call_id_count && fails[id];
}

const std::vector<call_made>& calls_made() { return now().calls; }

std::string number(unsigned long long value) {
    char text[32];
    snprintf(text, sizeof text, "0x%llx", value);
    return text;
}

std::string pointer(const void* value) { return number(reinterpret_cast<uintptr_t>(value)); }

std::string quoted(const char* text) { return text ? "\"" + std::string(text) + "\"" : "null"; }

bool resources::operator==(const resources& o) const {
    return heap_blocks == o.heap_blocks && ole_initializations == o.ole_initializations &&
           item_lists == o.item_lists && shell_allocators == o.shell_allocators &&
           registry_keys == o.registry_keys && find_handles == o.find_handles &&
           local_texts == o.local_texts;
}

resources held() {
    return {static_cast<int>(heap_blocks.size()), ole_initializations,
            static_cast<int>(item_lists.size()), shell_allocators,
            static_cast<int>(registry_keys.size()), static_cast<int>(find_handles.size()),
            static_cast<int>(local_texts.size())};
}

bool nothing_held() { return held() == resources{} && misuse_text.empty(); }

const std::string& misuse() { return misuse_text; }

void reset() {
    state& s = now();
    s = state{};
}

void fail(call_id id, int nth, int count) { now().failures.push_back({id, {nth, nth + count - 1}}); }
void fail_nth_failable(int nth) { now().nth_failable = nth; }
int failable_calls_made() { return now().failable_made; }
call_id failed_call() { return now().failed; }
int calls(call_id id) { return now().call_counts[id]; }
const std::vector<shown_box>& boxes() { return now().boxes; }
const std::vector<seen_record>& dialogs_seen() { return now().dialogs; }

void answer_dialogs(const std::vector<dialog_answer>& answers) {
    now().answers = answers;
    now().next_answer = 0;
}
void set_extended_error(DWORD code) { now().extended_error = code; }
void set_shell_path(const std::string& path) { now().shell_path = path; }
void set_path_conversion_error(DWORD error) { now().path_conversion_error = error; }
void set_ole_status(HRESULT status) { now().ole_status = status; }
void set_browser_cancels(bool cancels) { now().browser_cancels = cancels; }
void set_failed_location_hands_back_list(bool hands_back) {
    now().failed_location_hands_back_list = hands_back;
}
int shell_calls() {
    state& s = now();
    return s.call_counts[OleInitialize] + s.call_counts[SHGetSpecialFolderLocation] +
           s.call_counts[SHGetPathFromIDListA] + s.call_counts[SHBrowseForFolderA] +
           s.call_counts[SHGetMalloc];
}
void set_full_path_result(DWORD result, const std::string& text) {
    now().full_path_set = true;
    now().full_path_result = result;
    now().full_path_text = text;
}
void set_drive_type(UINT type) {
    now().drive_type_set = true;
    now().drive_type = type;
}
void set_current_directory_result(DWORD result) {
    now().current_directory_set = true;
    now().current_directory_result = result;
}
void set_found_entry(const WIN32_FIND_DATAA& entry) {
    now().entry_set = true;
    now().entry = entry;
}

}  // namespace fake

// The layer itself, as the library sees it.
namespace platform {

using namespace fake;

void* heap_alloc(size_t size) {
    if (failing(fake::heap_alloc, {{"size", number(size)}})) return nullptr;
    void* block = ::HeapAlloc(::GetProcessHeap(), 0, size);
    if (block) heap_blocks.insert(block);
    return block;
}

void* heap_zero_alloc(size_t size) {
    if (failing(fake::heap_zero_alloc, {{"size", number(size)}})) return nullptr;
    void* block = ::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (block) heap_blocks.insert(block);
    return block;
}

void* heap_grow(void* block, size_t new_size) {
    if (failing(fake::heap_grow, {{"block", pointer(block)}, {"new_size", number(new_size)}})) return nullptr;
    if (!heap_blocks.count(block)) misused("heap_grow of a block not held");
    void* grown = ::HeapReAlloc(::GetProcessHeap(), 0, block, new_size);
    if (grown) {
        heap_blocks.erase(block);
        heap_blocks.insert(grown);
    }
    return grown;
}

void heap_free(void* block) {
    failing(fake::heap_free, {{"block", pointer(block)}});
    if (!heap_blocks.erase(block)) {
        misused("heap_free of a block not held");
        return;
    }
    ::HeapFree(::GetProcessHeap(), 0, block);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (failing(fake::MessageBoxA, {{"owner", pointer(owner)}, {"text", quoted(text)},
                                    {"caption", quoted(caption)}, {"style", number(style)}}))
        return 0;
    now().boxes.push_back({owner, text == nullptr, text ? text : "", caption == nullptr,
                           caption ? caption : "", style});
    return IDOK;
}

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPSTR buffer, DWORD size, va_list* arguments) {
    if (failing(fake::FormatMessageA,
                {{"flags", number(flags)}, {"source", pointer(source)}, {"message_id", number(message_id)},
                 {"language_id", number(language_id)}, {"size", number(size)},
                 {"arguments", pointer(arguments)}}))
        return 0;
    DWORD length = ::FormatMessageA(flags, source, message_id, language_id, buffer, size, arguments);
    if (length != 0 && (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER))
        local_texts.insert(*reinterpret_cast<char**>(buffer));
    return length;
}

HLOCAL LocalFree(HLOCAL memory) {
    failing(fake::LocalFree, {{"memory", pointer(memory)}});
    if (memory == nullptr) return nullptr;
    if (!local_texts.erase(memory)) {
        misused("LocalFree of a text not held");
        return memory;
    }
    return ::LocalFree(memory);
}

DWORD GetLastError() {
    failing(fake::GetLastError);
    return ::GetLastError();
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    if (failing(fake::GetCurrentDirectoryA, {{"size", number(size)}})) return 0;
    if (now().current_directory_set) return now().current_directory_result;
    return ::GetCurrentDirectoryA(size, buffer);
}

HANDLE FindFirstFileA(LPCSTR path, WIN32_FIND_DATAA* data) {
    if (failing(fake::FindFirstFileA, {{"path", quoted(path)}})) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE search;
    if (now().entry_set) {
        *data = now().entry;
        search = ::FindFirstFileA("C:\\windows", data);
        *data = now().entry;
    } else {
        search = ::FindFirstFileA(path, data);
    }
    if (search != INVALID_HANDLE_VALUE) find_handles.insert(search);
    return search;
}

BOOL FindClose(HANDLE search) {
    failing(fake::FindClose, {{"search", pointer(search)}});
    if (!find_handles.erase(search)) {
        misused("FindClose of a search not held");
        return FALSE;
    }
    return ::FindClose(search);
}

BOOL FileTimeToLocalFileTime(const FILETIME* file_time, FILETIME* local_time) {
    if (failing(fake::FileTimeToLocalFileTime)) return FALSE;
    return ::FileTimeToLocalFileTime(file_time, local_time);
}

BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* system_time) {
    if (failing(fake::FileTimeToSystemTime)) return FALSE;
    return ::FileTimeToSystemTime(file_time, system_time);
}

DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part) {
    if (failing(fake::GetFullPathNameA, {{"path", quoted(path)}, {"size", number(size)}})) return 0;
    if (now().full_path_set) {
        // A text that does not fit leaves the buffer's bytes undefined; here
        // they are as much of the text as fits, so that code which trusts
        // them anyway takes a wrong root.
        const std::string text = now().full_path_text.substr(0, size ? size - 1 : 0);
        if (size > 0) memcpy(buffer, text.c_str(), text.size() + 1);
        return now().full_path_result;
    }
    return ::GetFullPathNameA(path, size, buffer, file_part);
}

UINT GetDriveTypeA(LPCSTR root) {
    if (failing(fake::GetDriveTypeA, {{"root", quoted(root)}})) return DRIVE_UNKNOWN;
    if (now().drive_type_set) return now().drive_type;
    return ::GetDriveTypeA(root);
}

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size) {
    if (failing(fake::GetLocaleInfoA, {{"locale", number(locale)}, {"type", number(type)},
                                       {"size", number(static_cast<unsigned>(size))}})) {
        // As Wine fails a buffer too small: the first character written, no terminator.
        if (size >= 1) buffer[0] = '.';
        return 0;
    }
    return ::GetLocaleInfoA(locale, type, buffer, size);
}

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                        int wide_size) {
    if (failing(fake::MultiByteToWideChar, {{"code_page", number(code_page)}, {"flags", number(flags)},
                                            {"length", number(static_cast<unsigned>(length))},
                                            {"wide_size", number(static_cast<unsigned>(wide_size))}}))
        return 0;
    return ::MultiByteToWideChar(code_page, flags, text, length, wide, wide_size);
}

BOOL GetOpenFileNameA(OPENFILENAME_NT4A* r) {
    state& s = now();
    seen_record seen{};
    seen.struct_size = r->lStructSize;
    seen.owner = r->hwndOwner;
    seen.instance = r->hInstance;
    if (r->lpstrFilter) {
        const char* p = r->lpstrFilter;
        while (p[0] != '\0' || p[1] != '\0') ++p;
        seen.filter.assign(r->lpstrFilter, p + 2);
    }
    seen.custom_filter = r->lpstrCustomFilter;
    if (r->lpstrCustomFilter) seen.custom_filter_bytes.assign(r->lpstrCustomFilter, r->nMaxCustFilter);
    seen.custom_filter_size = r->nMaxCustFilter;
    seen.filter_index = r->nFilterIndex;
    seen.file = r->lpstrFile;
    seen.file_size = r->nMaxFile;
    seen.initial_dir_null = r->lpstrInitialDir == nullptr;
    if (r->lpstrInitialDir) seen.initial_dir = r->lpstrInitialDir;
    seen.title_null = r->lpstrTitle == nullptr;
    seen.flags = r->Flags;
    seen.rest_zero = r->lpstrFileTitle == nullptr && r->nMaxFileTitle == 0 &&
                     r->lpstrDefExt == nullptr && r->lCustData == 0 && r->lpfnHook == nullptr &&
                     r->lpTemplateName == nullptr;
    s.dialogs.push_back(seen);
    if (failing(fake::GetOpenFileNameA, {{"struct_size", number(r->lStructSize)}})) {
        s.extended_error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    dialog_answer answer = s.next_answer < s.answers.size() ? s.answers[s.next_answer++]
                                                            : dialog_cancelled();
    size_t n = answer.written.size() < r->nMaxFile ? answer.written.size() : r->nMaxFile;
    memcpy(r->lpstrFile, answer.written.data(), n);
    if (r->lpstrCustomFilter && answer.custom_filter.size() <= r->nMaxCustFilter)
        memcpy(r->lpstrCustomFilter, answer.custom_filter.data(), answer.custom_filter.size());
    r->nFileOffset = answer.name_offset;
    r->nFilterIndex = answer.filter_index;
    s.extended_error = answer.result ? 0 : answer.extended_error;
    return answer.result;
}

DWORD CommDlgExtendedError() {
    failing(fake::CommDlgExtendedError);
    return now().extended_error;
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* item_list) {
    if (failing(fake::SHGetSpecialFolderLocation, {{"owner", pointer(owner)}, {"folder", number(folder)}})) {
        if (now().failed_location_hands_back_list)
            *item_list = static_cast<LPITEMIDLIST>(new_item_list());
        return E_FAIL;
    }
    *item_list = static_cast<LPITEMIDLIST>(new_item_list());
    return S_OK;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST item_list, LPSTR path) {
    if (!item_lists.count(const_cast<ITEMIDLIST*>(item_list))) misused("path of an unknown item list");
    if (failing(fake::SHGetPathFromIDListA, {{"item_list", pointer(item_list)}})) {
        ::SetLastError(now().path_conversion_error);
        return FALSE;
    }
    memcpy(path, now().shell_path.c_str(), now().shell_path.size() + 1);
    return TRUE;
}

LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* browse) {
    BROWSEINFOA zero{};
    zero.hwndOwner = browse->hwndOwner;
    if (memcmp(&zero, browse, sizeof zero) != 0) misused("browse record not zero but its owner");
    if (failing(fake::SHBrowseForFolderA) || now().browser_cancels) return nullptr;
    return static_cast<LPITEMIDLIST>(new_item_list());
}

HRESULT SHGetMalloc(IMalloc** allocator) {
    if (failing(fake::SHGetMalloc)) return E_OUTOFMEMORY;
    ++shell_allocators;
    *allocator = shell_allocator;
    return S_OK;
}

void malloc_free(IMalloc* allocator, void* block) {
    failing(fake::malloc_free);
    if (allocator != shell_allocator || !item_lists.erase(block)) {
        misused("allocator Free of an unknown item list");
        return;
    }
    ::CoTaskMemFree(block);
}

ULONG malloc_release(IMalloc* allocator) {
    failing(fake::malloc_release);
    if (allocator != shell_allocator || shell_allocators == 0) {
        misused("Release of an allocator not held");
        return 0;
    }
    return static_cast<ULONG>(--shell_allocators);
}

HRESULT OleInitialize(LPVOID reserved) {
    if (failing(fake::OleInitialize, {{"reserved", pointer(reserved)}})) return E_OUTOFMEMORY;
    HRESULT status = now().ole_status;
    // Only a successful initialisation is to be undone.
    if (SUCCEEDED(status)) ++ole_initializations;
    return status;
}

void OleUninitialize() {
    failing(fake::OleUninitialize);
    if (ole_initializations == 0) {
        misused("OleUninitialize without OleInitialize");
        return;
    }
    --ole_initializations;
}

void CoTaskMemFree(LPVOID block) {
    failing(fake::CoTaskMemFree, {{"block", pointer(block)}});
    if (block == nullptr) return;
    if (!item_lists.erase(block)) {
        misused("CoTaskMemFree of an unknown item list");
        return;
    }
    ::CoTaskMemFree(block);
}

LONG RegOpenKeyExA(HKEY root, LPCSTR subkey, DWORD options, REGSAM access, HKEY* key) {
    if (failing(fake::RegOpenKeyExA, {{"root", pointer(root)}, {"subkey", quoted(subkey)},
                                      {"options", number(options)}, {"access", number(access)}}))
        return ERROR_ACCESS_DENIED;
    LONG status = ::RegOpenKeyExA(root, subkey, options, access, key);
    if (status == ERROR_SUCCESS) registry_keys.insert(*key);
    return status;
}

LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size) {
    if (!registry_keys.count(key)) misused("query of a key not held");
    if (failing(fake::RegQueryValueExA,
                {{"name", quoted(name)}, {"reserved", pointer(reserved)}, {"type", pointer(type)},
                 {"size", size ? number(*size) : "null"}}))
        return ERROR_ACCESS_DENIED;
    return ::RegQueryValueExA(key, name, reserved, type, data, size);
}

LONG RegCreateKeyExA(HKEY root, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    if (failing(fake::RegCreateKeyExA,
                {{"root", pointer(root)}, {"subkey", quoted(subkey)}, {"reserved", number(reserved)},
                 {"class", quoted(key_class)}, {"options", number(options)}, {"access", number(access)},
                 {"security", pointer(security)}}))
        return ERROR_ACCESS_DENIED;
    LONG status = ::RegCreateKeyExA(root, subkey, reserved, key_class, options, access, security,
                                    key, disposition);
    if (status == ERROR_SUCCESS) registry_keys.insert(*key);
    return status;
}

LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
    if (!registry_keys.count(key)) misused("write to a key not held");
    if (failing(fake::RegSetValueExA,
                {{"name", quoted(name)}, {"reserved", number(reserved)}, {"type", number(type)},
                 {"data", std::string(reinterpret_cast<const char*>(data), size)}, {"size", number(size)}}))
        return ERROR_ACCESS_DENIED;
    return ::RegSetValueExA(key, name, reserved, type, data, size);
}

LONG RegCloseKey(HKEY key) {
    failing(fake::RegCloseKey);
    if (!registry_keys.erase(key)) {
        misused("RegCloseKey of a key not held");
        return ERROR_INVALID_HANDLE;
    }
    return ::RegCloseKey(key);
}

}  // namespace platform
