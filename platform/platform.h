// Every system call of the library goes through these functions. The shipped
// library forwards each one unchanged to Win32 (platform_win32.cpp); tests link
// a fake in its place that can make any call fail and counts what was acquired
// and released. Same names and arguments as the Win32 calls they stand for.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "platform/heap.h"

namespace platform {

// USER32
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);

// KERNEL32
DWORD FormatMessageA(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPSTR buffer, DWORD size, va_list* arguments);
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPWSTR buffer, DWORD size, va_list* arguments);
HLOCAL LocalFree(HLOCAL memory);
DWORD GetLastError();
void SetLastError(DWORD code);
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
HANDLE FindFirstFileA(LPCSTR path, WIN32_FIND_DATAA* data);
HANDLE FindFirstFileW(LPCWSTR path, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE search);
BOOL FileTimeToLocalFileTime(const FILETIME* file_time, FILETIME* local_time);
BOOL FileTimeToSystemTime(const FILETIME* file_time, SYSTEMTIME* system_time);
DWORD GetFullPathNameA(LPCSTR path, DWORD size, LPSTR buffer, LPSTR* file_part);
DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* file_part);
UINT GetDriveTypeA(LPCSTR root);
UINT GetDriveTypeW(LPCWSTR root);
int GetLocaleInfoA(LCID locale, LCTYPE type, LPSTR buffer, int size);
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size);
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int length, LPWSTR wide,
                        int wide_size);
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide, int length, LPSTR text, int size,
                        LPCSTR default_char, BOOL* used_default);

// comdlg32: the record is passed in its short form (76 bytes on x86, 136 on
// x86-64; the W record has the same size).
BOOL GetOpenFileNameA(OPENFILENAME_NT4A* record);
BOOL GetOpenFileNameW(OPENFILENAME_NT4W* record);
BOOL GetSaveFileNameA(OPENFILENAME_NT4A* record);
BOOL GetSaveFileNameW(OPENFILENAME_NT4W* record);
BOOL ChooseColorA(CHOOSECOLORA* chooser);
DWORD CommDlgExtendedError();

// SHELL32
HRESULT SHGetSpecialFolderLocation(HWND owner, int folder, LPITEMIDLIST* item_list);
BOOL SHGetPathFromIDListA(LPCITEMIDLIST item_list, LPSTR path);
BOOL SHGetPathFromIDListW(LPCITEMIDLIST item_list, LPWSTR path);
LPITEMIDLIST SHBrowseForFolderA(BROWSEINFOA* browse);
LPITEMIDLIST SHBrowseForFolderW(BROWSEINFOW* browse);
HRESULT SHGetMalloc(IMalloc** allocator);
void malloc_free(IMalloc* allocator, void* block);
ULONG malloc_release(IMalloc* allocator);
HRESULT SHCreateItemFromParsingName(PCWSTR path, IBindCtx* context, REFIID interface_id, void** item);
// The methods of the folder picker and its items, one function each.
HRESULT file_dialog_get_options(IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS* options);
HRESULT file_dialog_set_options(IFileOpenDialog* dialog, FILEOPENDIALOGOPTIONS options);
HRESULT file_dialog_set_folder(IFileOpenDialog* dialog, IShellItem* folder);
HRESULT file_dialog_show(IFileOpenDialog* dialog, HWND owner);
HRESULT file_dialog_get_result(IFileOpenDialog* dialog, IShellItem** item);
HRESULT shell_item_get_display_name(IShellItem* item, SIGDN form, LPWSTR* name);
ULONG com_release(IUnknown* object);

// ole32
HRESULT OleInitialize(LPVOID reserved);
HRESULT CoCreateInstance(REFCLSID class_id, LPUNKNOWN outer, DWORD context, REFIID interface_id, LPVOID* object);
void OleUninitialize();
void CoTaskMemFree(LPVOID block);

// ADVAPI32
LONG RegOpenKeyExA(HKEY root, LPCSTR subkey, DWORD options, REGSAM access, HKEY* key);
LONG RegOpenKeyExW(HKEY root, LPCWSTR subkey, DWORD options, REGSAM access, HKEY* key);
LONG RegQueryValueExA(HKEY key, LPCSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegCreateKeyExA(HKEY root, LPCSTR subkey, DWORD reserved, LPSTR key_class, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition);
LONG RegCreateKeyExW(HKEY root, LPCWSTR subkey, DWORD reserved, LPWSTR key_class, DWORD options,
                     REGSAM access, SECURITY_ATTRIBUTES* security, HKEY* key, DWORD* disposition);
LONG RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
LONG RegCloseKey(HKEY key);

}  // namespace platform
