// The shipped platform layer: each function forwards to the Win32 call of the
// same name and decides nothing.
#include "platform/platform.h"

namespace platform {

// The block's contents are undefined; callers that rely on zeros need heap_zero_alloc.
void* heap_alloc(size_t size) { return ::HeapAlloc(::GetProcessHeap(), 0, size); }
void* heap_zero_alloc(size_t size) { return ::HeapAlloc(::GetProcessHeap(), HEAP_ZERO_MEMORY, size); }
// The block may move, so the caller must go on with the returned pointer. The added bytes are not
// zeroed, even when the block came from heap_zero_alloc.
void* heap_grow(void* block, size_t new_size) { return ::HeapReAlloc(::GetProcessHeap(), 0, block, new_size); }
// The four functions share the process heap, so a block from either allocator may be grown or
// freed here. Memory from LocalAlloc or the task allocator must not come here.
void heap_free(void* block) { ::HeapFree(::GetProcessHeap(), 0, block); }

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    // The leading :: is essential in these forwarders: without it the name would find the function
    // itself and recurse without end.
    return ::MessageBoxA(owner, text, caption, style);
}
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
    return ::MessageBoxW(owner, text, caption, style);
}

// With FORMAT_MESSAGE_ALLOCATE_BUFFER, buffer is really the address of a pointer that receives a
// LocalAlloc block, to be released through LocalFree below.
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPSTR buffer, DWORD size, va_list* arguments) {
    return ::FormatMessageA(flags, source, message_id, language_id, buffer, size, arguments);
}
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPWSTR buffer, DWORD size, va_list* arguments) {
    return ::FormatMessageW(flags, source, message_id, language_id, buffer, size, arguments);
}
HLOCAL LocalFree(HLOCAL memory) { return ::LocalFree(memory); }
// Forwarders add no system call of their own, so the code a failed call set is still there to
// read. It must be read before another call, such as one in a guard's destructor, replaces it.
DWORD GetLastError() { return ::GetLastError(); }
void SetLastError(DWORD code) { ::SetLastError(code); }
// Size counts characters. A result larger than size is the room needed, with the NUL; a successful
// one leaves the NUL out.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) { return ::GetCurrentDirectoryA(size, buffer); }
// Failure is INVALID_HANDLE_VALUE, not null, so test for that before handing the result to
// find_handle_guard.
HANDLE FindFirstFileA(LPCSTR path, WIN32_FIND_DATAA* data) { return ::FindFirstFileA(path, data); }
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer) { return ::GetCurrentDirectoryW(size, buffer); }
HANDLE FindFirstFileW(LPCWSTR path, WIN32_FIND_DATAW* data) { return ::FindFirstFileW(path, data); }
BOOL FindClose(HANDLE search) { return ::FindClose(search); }
BOOL FileTimeToLocalFileTime(const FILETIME* file_time, FILETIME* local_time) {
    return ::FileTimeToLocalFileTime(file_time, local_time);
}
BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* system_time) {
    return ::FileTimeToSystemTime(file_time, system_time);
}
// On success file_part points into buffer, so it is valid only as long as the buffer is, and it is
// null when the path ends in a separator.
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part) {
    return ::GetFullPathNameA(path, size, buffer, file_part);
}
UINT GetDriveTypeA(LPCSTR root) { return ::GetDriveTypeA(root); }
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size) {
    return ::GetLocaleInfoA(locale, type, buffer, size);
}
DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* file_part) {
    return ::GetFullPathNameW(path, size, buffer, file_part);
}
UINT GetDriveTypeW(LPCWSTR root) { return ::GetDriveTypeW(root); }
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size) {
    return ::GetLocaleInfoW(locale, type, buffer, size);
}

// A length of -1 converts up to and including the NUL. With an explicit length no NUL is added
// unless the text contains one.
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                        int wide_size) {
    return ::MultiByteToWideChar(code_page, flags, text, length, wide, wide_size);
}

int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR default_char, BOOL* used_default) {
    return ::WideCharToMultiByte(code_page, flags, wide, length, text, size, default_char, used_default);
}

BOOL GetOpenFileNameA(OPENFILENAME_NT4A* record) {
    // The short record lacks the last fields of OPENFILENAMEA. The cast holds only because
    // comdlg32 goes by lStructSize, which the caller must set to the short size.
    return ::GetOpenFileNameA(reinterpret_cast<OPENFILENAMEA*>(record));
}
BOOL GetOpenFileNameW(OPENFILENAME_NT4W* record) {
    return ::GetOpenFileNameW(reinterpret_cast<OPENFILENAMEW*>(record));
}
BOOL GetSaveFileNameA(OPENFILENAME_NT4A* record) {
    return ::GetSaveFileNameA(reinterpret_cast<OPENFILENAMEA*>(record));
}
BOOL GetSaveFileNameW(OPENFILENAME_NT4W* record) {
    return ::GetSaveFileNameW(reinterpret_cast<OPENFILENAMEW*>(record));
}
BOOL ChooseColorA(CHOOSECOLORA* chooser) { return ::ChooseColorA(chooser); }
// The dialogs answer FALSE both for a cancel and for an error; zero here means the user cancelled.
DWORD CommDlgExtendedError() { return ::CommDlgExtendedError(); }

HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* item_list) {
    return ::SHGetSpecialFolderLocation(owner, folder, item_list);
}
// No size is passed, so path must have room for MAX_PATH characters.
BOOL SHGetPathFromIDListA(LPCITEMIDLIST item_list, LPSTR path) {
    return ::SHGetPathFromIDListA(item_list, path);
}
// Null means the user cancelled; otherwise the caller owns the list and must free it.
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* browse) { return ::SHBrowseForFolderA(browse); }
BOOL SHGetPathFromIDListW(LPCITEMIDLIST item_list, LPWSTR path) {
    return ::SHGetPathFromIDListW(item_list, path);
}
LPITEMIDLIST SHBrowseForFolderW(BROWSEINFOW* browse) { return ::SHBrowseForFolderW(browse); }
HRESULT SHGetMalloc(IMalloc** allocator) { return ::SHGetMalloc(allocator); }
// The allocator must not be null, and it must still be held: an allocator_item_list_guard has to
// be declared after the shell_allocator_guard so that it is destroyed first.
void malloc_free(IMalloc* allocator, void* block) { allocator->Free(block); }
ULONG malloc_release(IMalloc* allocator) { return allocator->Release(); }
HRESULT SHCreateItemFromParsingName(PCWSTR path, IBindCtx* context, REFIID interface_id, void** item) {
    return ::SHCreateItemFromParsingName(path, context, interface_id, item);
}
HRESULT file_dialog_get_options(IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS* options) {
    return dialog->GetOptions(options);
}
// The options given replace the whole set, so read the current ones first and add to them.
HRESULT file_dialog_set_options(IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS options) {
    return dialog->SetOptions(options);
}
HRESULT file_dialog_set_folder(IFileOpenDialog* dialog, IShellItem* folder) { return dialog->SetFolder(folder); }
// A cancel comes back as a failure code, and file_dialog_get_result has an item only after this
// succeeds.
HRESULT file_dialog_show(IFileOpenDialog* dialog, HWND owner) { return dialog->Show(owner); }
HRESULT file_dialog_get_result(IFileOpenDialog* dialog, IShellItem** item) { return dialog->GetResult(item); }
// The name comes from the task allocator, so it belongs in a task_text_guard.
HRESULT shell_item_get_display_name(IShellItem* item, SIGDN form, LPWSTR* name) {
    return item->GetDisplayName(form, name);
}
ULONG com_release(IUnknown* object) { return object->Release(); }

// S_FALSE, for a thread already initialised, is also a success and needs its own OleUninitialize
// on the same thread.
HRESULT OleInitialize(LPVOID reserved) { return ::OleInitialize(reserved); }
HRESULT CoCreateInstance(REFCLSID class_id, LPUNKNOWN outer, DWORD context, REFIID interface_id, LPVOID* object) {
    return ::CoCreateInstance(class_id, outer, context, interface_id, object);
}
void OleUninitialize() { ::OleUninitialize(); }
void CoTaskMemFree(LPVOID block) { ::CoTaskMemFree(block); }

// The registry calls return their error code directly, with zero for success, and do not report it
// through GetLastError.
LONG RegOpenKeyExA(HKEY root, LPCSTR subkey, DWORD options, REGSAM access, HKEY* key) {
    return ::RegOpenKeyExA(root, subkey, options, access, key);
}
LONG RegOpenKeyExW(HKEY root, LPCWSTR subkey, DWORD options, REGSAM access, HKEY* key) {
    return ::RegOpenKeyExW(root, subkey, options, access, key);
}
// Size is in bytes: the room on entry, the amount stored on return. Stored text may lack its final
// NUL.
LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size) {
    return ::RegQueryValueExA(key, name, reserved, type, data, size);
}
LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size) {
    return ::RegQueryValueExW(key, name, reserved, type, data, size);
}
LONG RegCreateKeyExA(HKEY root, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    return ::RegCreateKeyExA(root, subkey, reserved, key_class, options, access, security, key,
                             disposition);
}
LONG RegCreateKeyExW(HKEY root, LPCWSTR subkey, DWORD reserved, LPWSTR key_class, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition) {
    return ::RegCreateKeyExW(root, subkey, reserved, key_class, options, access, security, key,
                             disposition);
}
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
    return ::RegSetValueExA(key, name, reserved, type, data, size);
}
// Size is in bytes and for text includes the NUL, so "ab" takes 6 here and 3 in the A call.
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size) {
    return ::RegSetValueExW(key, name, reserved, type, data, size);
}
LONG RegCloseKey(HKEY key) { return ::RegCloseKey(key); }

}  // namespace platform
