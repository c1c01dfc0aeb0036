/*
 * Implements the platform layer for tests: calls in namespace platform are logged, can be made to
 * fail, and otherwise either go on to the real Windows function or give an answer the test has
 * set. Settings and records live in one state object, which reset replaces. Blocks, handles, texts
 * and objects handed out are tracked apart from it, so they outlive a reset; release calls take
 * them out again, and releasing something not held is noted as misuse. A test resets first, then
 * sets failures and answers, runs the code under test, and finally reads the records and
 * nothing_held.
 */
#include "fake_platform.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <set>

#include <cderr.h>

#include "common/text.h"
#include "platform/platform.h"

namespace fake {
namespace {

// Everything that reset clears: the settings a test makes and the records it reads back. What is
// still held is deliberately not in here.
struct state {
    // Has no initializer of its own: the first state is zeroed because it is static, later ones by
    // the empty braces in reset.
    int call_counts[call_id_count];
    // An inclusive range of call numbers for one call_id, counted from 1.
    struct failure { int first, last; };
    std::vector<std::pair<call_id, failure>> failures;
    // Counted from 1 over the calls of all ids that can fail; 0 means no such failure is wanted.
    int nth_failable = 0;
    int failable_made = 0;
    // call_id_count means that nothing has failed yet.
    call_id failed = call_id_count;
    std::vector<shown_box> boxes;
    std::vector<seen_record> dialogs;
    std::vector<dialog_answer> answers;
    size_t next_answer = 0;
    std::vector<seen_chooser> choosers;
    std::vector<chooser_answer> chooser_answers;
    size_t next_chooser_answer = 0;
    DWORD extended_error = 0;
    std::string shell_path = "C:\\users\\fake\\Favorites";
    DWORD path_conversion_error = ERROR_PATH_NOT_FOUND;
    HRESULT ole_status = S_OK;
    bool browser_cancels = false;
    // A flag of its own is needed because 0 is itself a result a test may want to set; the same
    // holds for the drive type and the current directory.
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
    std::string picked_folder = "C:\\picked";
    HRESULT picker_show_status = S_OK;
    std::vector<call_made> calls;
    std::function<void()> during_path_conversion;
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

using named_values = std::initializer_list<std::pair<std::string, std::string>>;

// Records the call and its arguments, and tells whether it is to fail.
bool failing(call_id id, named_values arguments = {}) {
    // Counts before it compares, so the first call of an id has number 1. Callers whose function
    // cannot report failure drop the result and use this only for the log.
    state& s = now();
    s.calls.push_back({id, arguments});
    int n = ++s.call_counts[id];
    bool fails = false;
    // All ranges are looked at, so several failures may be set for the same id.
    for (auto& f : s.failures)
        if (f.first == id && n >= f.second.first && n <= f.second.last) fails = true;
    // Only ids that can fail advance this second counter. With nth_failable 2, the second such
    // call fails, whichever id it has.
    if (can_fail(id)) {
        ++s.failable_made;
        if (s.nth_failable != 0 && s.failable_made == s.nth_failable) fails = true;
    }
    // Keeps the first failure only; later ones do not overwrite it.
    if (fails && s.failed == call_id_count) s.failed = id;
    return fails;
}

// A COM object of the fake's, which nothing calls through.
void* new_com_object() {
    // A real allocation gives each object an address no other held object shares, which tracking
    // by pointer depends on.
    void* object = ::CoTaskMemAlloc(8);
    com_objects.insert(object);
    return object;
}

void* new_item_list() {
    void* list = ::CoTaskMemAlloc(8);
    // The allocation comes uninitialized; zeroed, it reads as an empty item list, whose first size
    // field is the terminator.
    memset(list, 0, 8);
    item_lists.insert(list);
    return list;
}

}  // namespace

const char* call_name(call_id id) {
    // Built from the same list macro as the table in can_fail. Indexing by id needs call_id to be
    // numbered in the order of that list.
    static const char* const names[call_id_count] = {
#define FAKE_CALL_NAME(name, fails) #name,
        FAKE_PLATFORM_CALLS(FAKE_CALL_NAME)
#undef FAKE_CALL_NAME
    };
    // call_id_count gives "none", which suits failed_call when nothing has failed.
    return id < call_id_count ? names[id] : "none";
}

// Tells whether an id takes part in the count of fail_nth_failable. A failure set by id with fail
// does not consult it.
bool can_fail(call_id id) {
    static const bool fails[call_id_count] = {
#define FAKE_CALL_FAILS(name, can) can,
        FAKE_PLATFORM_CALLS(FAKE_CALL_FAILS)
#undef FAKE_CALL_FAILS
    };
    return id < call_id_count && fails[id];
}

const std::vector<call_made>& calls_made() { return now().calls; }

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

// Drops settings, unused answers and records, but not what is held, so something left over from
// before the reset still shows in nothing_held.
void reset() {
    state& s = now();
    s = state{};
}

// Turns a start and a count into an inclusive range: nth 2 with count 3 gives 2 to 4, so the
// second, third and fourth calls of this id fail. Repeated calls add ranges.
void fail(call_id id, int nth, int count) { now().failures.push_back({id, {nth, nth + count - 1}}); }
void fail_nth_failable(int nth) { now().nth_failable = nth; }
// After a run without failures, this is the highest number worth passing to fail_nth_failable for
// the same run.
int failable_calls_made() { return now().failable_made; }
// The first call that was made to fail, or call_id_count if none was.
call_id failed_call() { return now().failed; }
int calls(call_id id) { return now().call_counts[id]; }
const std::vector<shown_box>& boxes() { return now().boxes; }
const std::vector<seen_record>& dialogs_seen() { return now().dialogs; }

// Replaces any earlier answers and starts again at the first. Dialogs take them in order, and once
// they run out each further dialog is cancelled.
void answer_dialogs(const std::vector<dialog_answer>& answers) {
    now().answers = answers;
    now().next_answer = 0;
}
void set_extended_error(DWORD code) { now().extended_error = code; }
const std::vector<seen_chooser>& choosers_seen() { return now().choosers; }
// Works like answer_dialogs: answers are used in order, and a chooser without one is cancelled
// with an extended error of 0.
void answer_choosers(const std::vector<chooser_answer>& answers) {
    now().chooser_answers = answers;
    now().next_chooser_answer = 0;
}
void set_shell_path(const std::string& path) { now().shell_path = path; }
// The action runs once, inside the next successful path conversion, before the path is written.
void during_next_path_conversion(std::function<void()> action) { now().during_path_conversion = std::move(action); }
// ERROR_SUCCESS means that a failing conversion leaves the thread's last error as it was.
void set_path_conversion_error(DWORD error) { now().path_conversion_error = error; }
void set_ole_status(HRESULT status) { now().ole_status = status; }
void set_browser_cancels(bool cancels) { now().browser_cancels = cancels; }
void set_failed_location_hands_back_list(bool hands_back) {
    now().failed_location_hands_back_list = hands_back;
}
// Adds up attempts, failed ones included, so 0 shows that none of these functions was even tried.
// Release calls are not counted.
int shell_calls() {
    state& s = now();
    return s.call_counts[OleInitialize] + s.call_counts[SHGetSpecialFolderLocation] + s.call_counts[CoCreateInstance] +
           s.call_counts[SHGetPathFromIDListA] + s.call_counts[SHGetPathFromIDListW] +
           s.call_counts[SHBrowseForFolderA] + s.call_counts[SHBrowseForFolderW] +
           s.call_counts[SHGetMalloc];
}
void set_picked_folder(const std::string& path) { now().picked_folder = path; }
void set_picker_show_status(HRESULT status) { now().picker_show_status = status; }
// Gives the usual braced form in lower case. It takes 38 characters and a terminator, which the 40
// hold.
std::string guid_text(REFGUID id) {
    char text[40];
    snprintf(text, sizeof text, "{%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", id.Data1, id.Data2, id.Data3,
             id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5], id.Data4[6], id.Data4[7]);
    return text;
}

// Result and text are independent, so a test can report a length larger than the caller's buffer,
// as the system does when the path does not fit.
void set_full_path_result(DWORD result, const std::string& text) {
    now().full_path_set = true;
    now().full_path_result = result;
    now().full_path_text = text;
}
void set_drive_type(UINT type) {
    now().drive_type_set = true;
    now().drive_type = type;
}
// Sets the return value only; the caller's buffer is then left untouched.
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

// The layer, the call ids and the system share many names. Inside this namespace a plain name
// means the layer's function, so ids need fake:: and system calls need a leading ::.
void* heap_alloc(size_t size) {
    if (failing(fake::heap_alloc, {{"size", number(size)}})) return nullptr;
    void* block = ::HeapAlloc(::GetProcessHeap(), 0, size);
    if (block) heap_blocks.insert(block);
    return block;
}

// Differs from heap_alloc only in asking the heap for zeroed memory; both kinds are tracked in the
// same set.
void* heap_zero_alloc(size_t size) {
    if (failing(fake::heap_zero_alloc, {{"size", number(size)}})) return nullptr;
    void* block = ::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, size);
    if (block) heap_blocks.insert(block);
    return block;
}

// On failure the old block stays valid and held, as with HeapReAlloc, so the caller still has to
// free it.
void* heap_grow(void* block, size_t new_size) {
    if (failing(fake::heap_grow, {{"block", pointer(block)}, {"new_size", number(new_size)}})) return nullptr;
    if (!heap_blocks.count(block)) misused("heap_grow of a block not held");
    void* grown = ::HeapReAlloc(::GetProcessHeap(), 0, block, new_size);
    if (grown) {
        // The block may have moved, so the old address is swapped for the new one. Erasing first
        // also keeps the entry right when the address is unchanged.
        heap_blocks.erase(block);
        heap_blocks.insert(grown);
    }
    return grown;
}

void heap_free(void* block) {
    failing(fake::heap_free, {{"block", pointer(block)}});
    // A block that is not held is noted and not passed on, since freeing it could damage the real
    // heap.
    if (!heap_blocks.erase(block)) {
        misused("heap_free of a block not held");
        return;
    }
    ::HeapFree(::GetProcessHeap(), 0, block);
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

template <typename C>
int message_box(call_id id, HWND owner, const C* text, const C* caption, UINT style) {
    // A failing call returns before the box is recorded, so boxes holds only those that were
    // shown.
    if (failing(id, {{"owner", pointer(owner)}, {"text", quoted(text)},
                     {"caption", quoted(caption)}, {"style", number(style)}}))
        return 0;
    now().boxes.push_back({sizeof(C) == 2, owner, text == nullptr, kept(text), caption == nullptr,
                           kept(caption), style});
    return IDOK;
}

// Each call of either width takes the system's call it forwards to as real.
template <typename C, typename F>
DWORD format_message(call_id id, F real, DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     C* buffer, DWORD size, va_list* arguments) {
    if (failing(id, {{"flags", number(flags)}, {"source", pointer(source)}, {"message_id", number(message_id)},
                     {"language_id", number(language_id)}, {"size", number(size)},
                     {"arguments", pointer(arguments)}}))
        return 0;
    DWORD length = real(flags, source, message_id, language_id, buffer, size, arguments);
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the buffer argument is really the address of a pointer
    // that receives the allocation. It is read only for a nonzero length, because otherwise there
    // is no text to track.
    if (length != 0 && (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER))
        local_texts.insert(*reinterpret_cast<C**>(buffer));
    return length;
}

template <typename C, typename F>
DWORD current_directory(call_id id, F real, DWORD size, C* buffer) {
    if (failing(id, {{"size", number(size)}})) return 0;
    // The set result is returned as it is, without writing to the buffer, which lets a test give a
    // length that does not fit.
    if (now().current_directory_set) return now().current_directory_result;
    return real(size, buffer);
}

// An entry set with set_found_entry is found for every path, with the search
// handle of a real lookup of probe_folder.
template <typename C, typename Data, typename F>
HANDLE find_first_file(call_id id, F real, const C* probe_folder, const C* path, Data* data) {
    if (failing(id, {{"path", quoted(path)}})) {
        ::SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    HANDLE search;
    if (now().entry_set) {
        // The real lookup is still made so that the search handle is one FindClose can close; what
        // it found is then overwritten by the set entry.
        search = real(probe_folder, data);
        *data = entry_as(now().entry, C());
    } else {
        search = real(path, data);
    }
    // Only a valid handle is held, since a failed search leaves nothing to close.
    if (search != INVALID_HANDLE_VALUE) find_handles.insert(search);
    return search;
}

template <typename C, typename F>
DWORD full_path_name(call_id id, F real, const C* path, DWORD size, C* buffer, C** file_part) {
    if (failing(id, {{"path", quoted(path)}, {"size", number(size)}})) return 0;
    if (now().full_path_set) {
        // A text that does not fit leaves the buffer's units undefined; here
        // they are as much of the text as fits, so that code which trusts
        // them anyway takes a wrong root.
        auto text = units_of(now().full_path_text, C());
        // Leaves room for the terminator: with size 4, "C:\dir" is cut to the three units "C:\"
        // and a NUL. With size 0 nothing is written at all.
        text = text.substr(0, size ? size - 1 : 0);
        if (size > 0) memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(C));
        // The result need not match the length of the text; file_part is not set on this path.
        return now().full_path_result;
    }
    return real(path, size, buffer, file_part);
}

template <typename C, typename F>
UINT drive_type(call_id id, F real, const C* root) {
    if (failing(id, {{"root", quoted(root)}})) return DRIVE_UNKNOWN;
    // The root is logged by failing beforehand, so a test can check which root was asked about
    // even when the type is set.
    if (now().drive_type_set) return now().drive_type;
    return real(root);
}

template <typename C, typename F>
int locale_info(call_id id, F real, LCID locale, LCTYPE type, C* buffer, int size) {
    if (failing(id, {{"locale", number(locale)}, {"type", number(type)},
                     {"size", number(static_cast<unsigned>(size))}})) {
        // As Wine fails a buffer too small: the first character written, no terminator.
        if (size >= 1) buffer[0] = C('.');
        return 0;
    }
    return real(locale, type, buffer, size);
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

// Records what the caller passed, then plays the next answer into the same record. The snapshot
// has to come first, because the answer overwrites the file buffer and the filter index.
template <typename C, typename Record>
BOOL open_file_name(call_id id, Record* r) {
    state& s = now();
    seen_record seen{};
    seen.wide = sizeof(C) == 2;
    seen.struct_size = r->lStructSize;
    seen.owner = r->hwndOwner;
    seen.instance = r->hInstance;
    if (r->lpstrFilter) seen.filter = kept(r->lpstrFilter, filter_list_units(r->lpstrFilter));
    seen.custom_filter = r->lpstrCustomFilter;
    // Takes the whole buffer by its stated size, including NULs and whatever follows them.
    if (r->lpstrCustomFilter) seen.custom_filter_bytes = kept(r->lpstrCustomFilter, r->nMaxCustFilter);
    seen.custom_filter_size = r->nMaxCustFilter;
    seen.filter_index = r->nFilterIndex;
    // The pointer itself is kept, not the text behind it.
    seen.file = r->lpstrFile;
    seen.file_size = r->nMaxFile;
    seen.initial_dir_null = r->lpstrInitialDir == nullptr;
    seen.initial_dir = kept(r->lpstrInitialDir);
    seen.title_null = r->lpstrTitle == nullptr;
    seen.flags = r->Flags;
    seen.saving = id == fake::GetSaveFileNameA || id == fake::GetSaveFileNameW;
    seen.default_extension_null = r->lpstrDefExt == nullptr;
    seen.default_extension = kept(r->lpstrDefExt);
    // Covers the fields that have no entry of their own in the record, so a test can see that they
    // were left at zero.
    seen.rest_zero = r->lpstrFileTitle == nullptr && r->nMaxFileTitle == 0 && r->lCustData == 0 &&
                     r->lpfnHook == nullptr && r->lpTemplateName == nullptr;
    // Stored before the failure check, so a dialog that fails is still seen.
    s.dialogs.push_back(seen);
    if (failing(id, {{"struct_size", number(r->lStructSize)}})) {
        // A failure set by the test looks like a dialog that could not be created, which sets it
        // apart from a cancel with code 0.
        s.extended_error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    // Copied out of the list, so the action run next may set new answers without changing this
    // one.
    dialog_answer answer = s.next_answer < s.answers.size() ? s.answers[s.next_answer++]
                                                            : dialog_cancelled();
    if (answer.during) answer.during();
    auto written = units_of(answer.written, C());
    // No terminator is added: the written text has to contain its own NULs. Narrow text is cut to
    // nMaxFile units.
    size_t n = written.size();
    if (sizeof(C) == 1 && n > r->nMaxFile) n = r->nMaxFile;
    memcpy(r->lpstrFile, written.data(), n * sizeof(C));
    auto custom = units_of(answer.custom_filter, C());
    // The custom filter is written whole or not at all.
    if (r->lpstrCustomFilter && custom.size() <= r->nMaxCustFilter)
        memcpy(r->lpstrCustomFilter, custom.data(), custom.size() * sizeof(C));
    // Set for a cancelled dialog too, like the texts above.
    r->nFileOffset = answer.name_offset;
    r->nFilterIndex = answer.filter_index;
    s.extended_error = answer.result ? 0 : answer.extended_error;
    return answer.result;
}

template <typename C>
BOOL path_from_item_list(call_id id, LPCITEMIDLIST item_list, C* path) {
    // Misuse is only noted and the call goes on, so the code under test runs its normal course and
    // the test fails at nothing_held.
    if (!item_lists.count(const_cast<ITEMIDLIST*>(item_list))) misused("path of an unknown item list");
    if (failing(id, {{"item_list", pointer(item_list)}})) {
        // Wine's shell sets none for a folder without a file-system path.
        if (now().path_conversion_error != ERROR_SUCCESS) ::SetLastError(now().path_conversion_error);
        return FALSE;
    }
    if (now().during_path_conversion) {
        // The action is moved out and cleared before it runs, so a conversion made inside it does
        // not start it again, and it may set a new one.
        std::function<void()> action = std::move(now().during_path_conversion);
        now().during_path_conversion = nullptr;
        action();
    }
    // Read after the action, so a path the action sets is the one returned.
    auto text = units_of(now().shell_path, C());
    // The function receives no size; the buffer must hold the path and its terminator, as the
    // system's own version requires.
    memcpy(path, text.c_str(), (text.size() + 1) * sizeof(C));
    return TRUE;
}

template <typename Record>
LPITEMIDLIST browse_for_folder(call_id id, Record* browse) {
    // Compares the bytes with a zero record that has the same owner, so any other field the caller
    // sets counts as misuse.
    Record zero{};
    zero.hwndOwner = browse->hwndOwner;
    if (memcmp(&zero, browse, sizeof zero) != 0) misused("browse record not zero but its owner");
    // failing is evaluated first, so the call is logged even when the browser is set to cancel.
    if (failing(id) || now().browser_cancels) return nullptr;
    return static_cast<LPITEMIDLIST>(new_item_list());
}

template <typename C, typename F>
LONG open_key(call_id id, F real, HKEY root, const C* subkey, DWORD options, REGSAM access, HKEY* key) {
    if (failing(id, {{"root", pointer(root)}, {"subkey", quoted(subkey)},
                     {"options", number(options)}, {"access", number(access)}}))
        return ERROR_ACCESS_DENIED;
    // Works on the real registry; the key is held only if opening succeeded, and RegCloseKey must
    // then give it back.
    LONG status = real(root, subkey, options, access, key);
    if (status == ERROR_SUCCESS) registry_keys.insert(*key);
    return status;
}

template <typename C, typename F>
LONG query_value(call_id id, F real, HKEY key, const C* name, DWORD* reserved, DWORD* type, BYTE* data,
                 DWORD* size) {
    if (!registry_keys.count(key)) misused("query of a key not held");
    // The size is both input and output, so it is logged before the real call changes it. A null
    // size is logged as null.
    if (failing(id, {{"name", quoted(name)}, {"reserved", pointer(reserved)}, {"type", pointer(type)},
                     {"size", size ? number(*size) : "null"}}))
        return ERROR_ACCESS_DENIED;
    return real(key, name, reserved, type, data, size);
}

template <typename C, typename F>
LONG create_key(call_id id, F real, HKEY root, const C* subkey, DWORD reserved, C* key_class, DWORD options,
                REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    if (failing(id, {{"root", pointer(root)}, {"subkey", quoted(subkey)}, {"reserved", number(reserved)},
                     {"class", quoted(key_class)}, {"options", number(options)}, {"access", number(access)},
                     {"security", pointer(security)}}))
        return ERROR_ACCESS_DENIED;
    // Creating a key gives a handle to close just as opening does, so both feed the same set.
    LONG status = real(root, subkey, reserved, key_class, options, access, security, key, disposition);
    if (status == ERROR_SUCCESS) registry_keys.insert(*key);
    return status;
}

template <typename C, typename F>
LONG set_value(call_id id, F real, HKEY key, const C* name, DWORD reserved, DWORD type, const BYTE* data,
               DWORD size) {
    if (!registry_keys.count(key)) misused("write to a key not held");
    // The data is logged as raw bytes of the given size, so embedded and trailing NULs can be
    // checked.
    if (failing(id, {{"name", quoted(name)}, {"reserved", number(reserved)}, {"type", number(type)},
                     {"data", std::string(reinterpret_cast<const char*>(data), size)}, {"size", number(size)}}))
        return ERROR_ACCESS_DENIED;
    return real(key, name, reserved, type, data, size);
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    return message_box(fake::MessageBoxA, owner, text, caption, style);
}
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    return message_box(fake::MessageBoxW, owner, text, caption, style);
}

DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPSTR buffer, DWORD size, va_list* arguments) {
    return format_message(fake::FormatMessageA, ::FormatMessageA, flags, source, message_id, language_id, buffer, size, arguments);
}
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPWSTR buffer, DWORD size, va_list* arguments) {
    return format_message(fake::FormatMessageW, ::FormatMessageW, flags, source, message_id, language_id, buffer, size, arguments);
}

// Null is accepted without a note, as the system does. Returning the pointer itself is LocalFree's
// way of reporting failure.
HLOCAL LocalFree(HLOCAL memory) {
    failing(fake::LocalFree, {{"memory", pointer(memory)}});
    if (memory == nullptr) return nullptr;
    if (!local_texts.erase(memory)) {
        misused("LocalFree of a text not held");
        return memory;
    }
    return ::LocalFree(memory);
}

// Returns the thread's real last error, so it sees codes set by forwarded system calls as well as
// those the fake sets.
DWORD GetLastError() {
    failing(fake::GetLastError);
    return ::GetLastError();
}

void SetLastError(DWORD code) {
    failing(fake::SetLastError, {{"code", number(code)}});
    ::SetLastError(code);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    return current_directory(fake::GetCurrentDirectoryA, ::GetCurrentDirectoryA, size, buffer);
}
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) {
    return current_directory(fake::GetCurrentDirectoryW, ::GetCurrentDirectoryW, size, buffer);
}

// The probe folder is used only when an entry has been set; it has to exist for the search to
// yield a real handle.
HANDLE FindFirstFileA(LPCSTR path, WIN32_FIND_DATAA* data) {
    return find_first_file(fake::FindFirstFileA, ::FindFirstFileA, "C:\\windows", path, data);
}
HANDLE FindFirstFileW(LPCWSTR path, WIN32_FIND_DATAW* data) {
    return find_first_file(fake::FindFirstFileW, ::FindFirstFileW, L"C:\\windows", path, data);
}

BOOL FindClose(HANDLE search) {
    failing(fake::FindClose, {{"search", pointer(search)}});
    // An unknown handle is noted and not closed, so a second close of the same search cannot reach
    // the system.
    if (!find_handles.erase(search)) {
        misused("FindClose of a search not held");
        return FALSE;
    }
    return ::FindClose(search);
}

BOOL FileTimeToLocalFileTime(const FILETIME* file_time, FILETIME* local_time) {
    // On failure the output is left untouched and no last error is set; the next function does the
    // same.
    if (failing(fake::FileTimeToLocalFileTime)) return FALSE;
    return ::FileTimeToLocalFileTime(file_time, local_time);
}

BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* system_time) {
    if (failing(fake::FileTimeToSystemTime)) return FALSE;
    return ::FileTimeToSystemTime(file_time, system_time);
}

DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part) {
    return full_path_name(fake::GetFullPathNameA, ::GetFullPathNameA, path, size, buffer, file_part);
}
DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* file_part) {
    return full_path_name(fake::GetFullPathNameW, ::GetFullPathNameW, path, size, buffer, file_part);
}

UINT GetDriveTypeA(LPCSTR root) { return drive_type(fake::GetDriveTypeA, ::GetDriveTypeA, root); }
UINT GetDriveTypeW(LPCWSTR root) { return drive_type(fake::GetDriveTypeW, ::GetDriveTypeW, root); }

int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size) {
    return locale_info(fake::GetLocaleInfoA, ::GetLocaleInfoA, locale, type, buffer, size);
}
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size) {
    return locale_info(fake::GetLocaleInfoW, ::GetLocaleInfoW, locale, type, buffer, size);
}

int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                        int wide_size) {
    // A length of -1, meaning text up to its terminator, shows up in the log as 0xffffffff.
    if (failing(fake::MultiByteToWideChar, {{"code_page", number(code_page)}, {"flags", number(flags)},
                                            {"length", number(static_cast<unsigned>(length))},
                                            {"wide_size", number(static_cast<unsigned>(wide_size))}}))
        return 0;
    return ::MultiByteToWideChar(code_page, flags, text, length, wide, wide_size);
}

int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR default_char, BOOL* used_default) {
    if (failing(fake::WideCharToMultiByte, {{"code_page", number(code_page)}, {"flags", number(flags)},
                                            {"length", number(static_cast<unsigned>(length))},
                                            {"size", number(static_cast<unsigned>(size))}}))
        return 0;
    return ::WideCharToMultiByte(code_page, flags, wide, length, text, size, default_char, used_default);
}

// The character type is given explicitly because the template uses it only in its body and cannot
// deduce it from the record.
BOOL GetOpenFileNameA(OPENFILENAME_NT4A* record) { return open_file_name<char>(fake::GetOpenFileNameA, record); }
BOOL GetOpenFileNameW(OPENFILENAME_NT4W* record) { return open_file_name<wchar_t>(fake::GetOpenFileNameW, record); }
BOOL GetSaveFileNameA(OPENFILENAME_NT4A* record) { return open_file_name<char>(fake::GetSaveFileNameA, record); }
BOOL GetSaveFileNameW(OPENFILENAME_NT4W* record) { return open_file_name<wchar_t>(fake::GetSaveFileNameW, record); }

BOOL ChooseColorA(CHOOSECOLORA* chooser) {
    state& s = now();
    seen_chooser seen{chooser->lStructSize, chooser->hwndOwner, chooser->hInstance, chooser->rgbResult,
                      chooser->lpCustColors, {}, chooser->Flags,
                      chooser->lCustData == 0 && chooser->lpfnHook == nullptr && chooser->lpTemplateName == nullptr};
    // The system defines this array as 16 colours and passes no count; they are copied now because
    // an answer may overwrite them.
    if (chooser->lpCustColors) seen.custom_colors_seen.assign(chooser->lpCustColors, chooser->lpCustColors + 16);
    s.choosers.push_back(seen);
    if (failing(fake::ChooseColorA, {{"struct_size", number(chooser->lStructSize)}, {"flags", number(chooser->Flags)}})) {
        s.extended_error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    chooser_answer answer = s.next_chooser_answer < s.chooser_answers.size()
                                ? s.chooser_answers[s.next_chooser_answer++]
                                : chooser_answer{FALSE, 0, {}, 0};
    s.extended_error = answer.result ? 0 : answer.extended_error;
    // A cancelled chooser leaves the caller's colour and custom colours as they were.
    if (!answer.result) return FALSE;
    chooser->rgbResult = answer.color;
    // Any other number of colours, such as none, leaves the caller's array alone. With 16 the
    // caller must have supplied an array.
    if (answer.custom_colors.size() == 16)
        std::copy(answer.custom_colors.begin(), answer.custom_colors.end(), chooser->lpCustColors);
    return TRUE;
}

// Reading does not clear the code; it stays until the next dialog, chooser or set_extended_error
// replaces it.
DWORD CommDlgExtendedError() {
    failing(fake::CommDlgExtendedError);
    return now().extended_error;
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* item_list) {
    if (failing(fake::SHGetSpecialFolderLocation, {{"owner", pointer(owner)}, {"folder", number(folder)}})) {
        // A list handed back along with a failure is held like any other, so a caller that ignores
        // it on the error path shows up in nothing_held.
        if (now().failed_location_hands_back_list)
            *item_list = static_cast<LPITEMIDLIST>(new_item_list());
        return E_FAIL;
    }
    *item_list = static_cast<LPITEMIDLIST>(new_item_list());
    return S_OK;
}

BOOL SHGetPathFromIDListA(LPCITEMIDLIST item_list, LPSTR path) {
    return path_from_item_list(fake::SHGetPathFromIDListA, item_list, path);
}
BOOL SHGetPathFromIDListW(LPCITEMIDLIST item_list, LPWSTR path) {
    return path_from_item_list(fake::SHGetPathFromIDListW, item_list, path);
}
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* browse) { return browse_for_folder(fake::SHBrowseForFolderA, browse); }
LPITEMIDLIST SHBrowseForFolderW(BROWSEINFOW* browse) { return browse_for_folder(fake::SHBrowseForFolderW, browse); }

// On success the item counts as held until com_release is called on it.
HRESULT SHCreateItemFromParsingName(PCWSTR path, IBindCtx* context, REFIID interface_id, void** item) {
    if (failing(fake::SHCreateItemFromParsingName, {{"path", quoted(path)}, {"context", pointer(context)},
                                                    {"interface", guid_text(interface_id)}}))
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    *item = new_com_object();
    return S_OK;
}

namespace {

// Notes the misuse but lets the call continue, so the caller still gets its usual result.
void held_object(const void* object, const char* what) {
    if (!com_objects.count(const_cast<void*>(object))) misused(what);
}

}  // namespace

// The starting options are fixed, so the value logged by file_dialog_set_options shows whether the
// caller kept them when adding its own.
HRESULT file_dialog_get_options(IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS* options) {
    held_object(dialog, "options of a dialog not held");
    if (failing(fake::file_dialog_get_options)) return E_FAIL;
    *options = FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST;
    return S_OK;
}

// The options are logged but not stored: file_dialog_get_options keeps giving the same two.
HRESULT file_dialog_set_options(IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS options) {
    held_object(dialog, "options set on a dialog not held");
    if (failing(fake::file_dialog_set_options, {{"options", number(options)}})) return E_INVALIDARG;
    return S_OK;
}

HRESULT file_dialog_set_folder(IFileOpenDialog* dialog, IShellItem* folder) {
    held_object(dialog, "folder set on a dialog not held");
    held_object(folder, "a folder item not held");
    if (failing(fake::file_dialog_set_folder, {{"folder", pointer(folder)}})) return E_FAIL;
    return S_OK;
}

HRESULT file_dialog_show(IFileOpenDialog* dialog, HWND owner) {
    held_object(dialog, "a dialog not held shown");
    if (failing(fake::file_dialog_show, {{"owner", pointer(owner)}})) return E_FAIL;
    // The status set by the test is returned unchanged, so it can be a cancel as well as a
    // success.
    return now().picker_show_status;
}

HRESULT file_dialog_get_result(IFileOpenDialog* dialog, IShellItem** item) {
    held_object(dialog, "the result of a dialog not held");
    if (failing(fake::file_dialog_get_result)) return E_UNEXPECTED;
    *item = static_cast<IShellItem*>(new_com_object());
    return S_OK;
}

HRESULT shell_item_get_display_name(IShellItem* item, SIGDN form, LPWSTR* name) {
    held_object(item, "the name of an item not held");
    if (failing(fake::shell_item_get_display_name, {{"form", number(static_cast<unsigned>(form))}}))
        return E_FAIL;
    std::wstring text = utf16(now().picked_folder);
    // Allocated the way the shell does it, since the caller must release the name with
    // CoTaskMemFree. "C:\picked" has 9 units, so with its terminator it takes 20 bytes.
    wchar_t* copy = static_cast<wchar_t*>(::CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    task_texts.insert(copy);
    *name = copy;
    return S_OK;
}

// References are not counted: the first release ends the object, and a second one is misuse.
ULONG com_release(IUnknown* object) {
    failing(fake::com_release, {{"object", pointer(object)}});
    if (!com_objects.erase(object)) {
        misused("Release of an object not held");
        return 0;
    }
    ::CoTaskMemFree(object);
    return 0;
}

HRESULT SHGetMalloc(IMalloc** allocator) {
    if (failing(fake::SHGetMalloc)) return E_OUTOFMEMORY;
    // Every successful call hands out the same pointer, so only the count tells how many releases
    // are due.
    ++shell_allocators;
    *allocator = shell_allocator;
    return S_OK;
}

void malloc_free(IMalloc* allocator, void* block) {
    failing(fake::malloc_free);
    // With a wrong allocator the second test is skipped, so the list stays held and is reported
    // besides the misuse.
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
    // Returns the references still outstanding: after two SHGetMalloc calls, the first release
    // gives 1 and the second 0.
    return static_cast<ULONG>(--shell_allocators);
}

HRESULT CoCreateInstance(REFCLSID class_id, LPUNKNOWN outer, DWORD context, REFIID interface_id, LPVOID* object) {
    if (failing(fake::CoCreateInstance, {{"class", guid_text(class_id)}, {"outer", pointer(outer)},
                                         {"context", number(context)}, {"interface", guid_text(interface_id)}}))
        return REGDB_E_CLASSNOTREG;
    *object = new_com_object();
    return S_OK;
}

HRESULT OleInitialize(LPVOID reserved) {
    if (failing(fake::OleInitialize, {{"reserved", pointer(reserved)}})) return E_OUTOFMEMORY;
    // The status may be a success code other than S_OK, such as S_FALSE, which also has to be
    // balanced by OleUninitialize.
    HRESULT status = now().ole_status;
    // Only a successful initialisation is to be undone.
    if (SUCCEEDED(status)) ++ole_initializations;
    return status;
}

void OleUninitialize() {
    failing(fake::OleUninitialize);
    // Checked before counting down, so the count cannot go negative and hide a later
    // initialization that is not undone.
    if (ole_initializations == 0) {
        misused("OleUninitialize without OleInitialize");
        return;
    }
    --ole_initializations;
}

void CoTaskMemFree(LPVOID block) {
    failing(fake::CoTaskMemFree, {{"block", pointer(block)}});
    if (block == nullptr) return;
    // Item lists and display names share this release. The fake's COM objects are not accepted
    // here, although they come from the same allocator; they go through com_release.
    if (!item_lists.erase(block) && !task_texts.erase(block)) {
        misused("CoTaskMemFree of an unknown item list or text");
        return;
    }
    ::CoTaskMemFree(block);
}

LONG RegOpenKeyExA(HKEY root, LPCSTR subkey, DWORD options, REGSAM access, HKEY* key) {
    return open_key(fake::RegOpenKeyExA, ::RegOpenKeyExA, root, subkey, options, access, key);
}
LONG RegOpenKeyExW(HKEY root, LPCWSTR subkey, DWORD options, REGSAM access, HKEY* key) {
    return open_key(fake::RegOpenKeyExW, ::RegOpenKeyExW, root, subkey, options, access, key);
}
LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
    return query_value(fake::RegQueryValueExA, ::RegQueryValueExA, key, name, reserved, type, data, size);
}
LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
    return query_value(fake::RegQueryValueExW, ::RegQueryValueExW, key, name, reserved, type, data, size);
}
LONG RegCreateKeyExA(HKEY root, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    return create_key(fake::RegCreateKeyExA, ::RegCreateKeyExA, root, subkey, reserved, key_class, options, access, security,
                      key, disposition);
}
LONG RegCreateKeyExW(HKEY root, LPCWSTR subkey, DWORD reserved, LPWSTR key_class, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    return create_key(fake::RegCreateKeyExW, ::RegCreateKeyExW, root, subkey, reserved, key_class, options, access, security,
                      key, disposition);
}
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    return set_value(fake::RegSetValueExA, ::RegSetValueExA, key, name, reserved, type, data, size);
}
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
    return set_value(fake::RegSetValueExW, ::RegSetValueExW, key, name, reserved, type, data, size);
}

LONG RegCloseKey(HKEY key) {
    failing(fake::RegCloseKey);
    // A key that is not held, for instance one already closed or a predefined root, is noted and
    // not passed to the system.
    if (!registry_keys.erase(key)) {
        misused("RegCloseKey of a key not held");
        return ERROR_INVALID_HANDLE;
    }
    return ::RegCloseKey(key);
}

}  // namespace platform
