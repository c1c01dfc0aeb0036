/* dozova.dll (32-bit hosts) and dozova64.dll (64-bit hosts): file-open and
   file-save dialogs, colour chooser, folder browser and picker, Favorites folder, path probes, character tests, decimal
   separator, numeric settings and version text. Texts are NUL-terminated
   ANSI, or UTF-16 in the _w companions; buffers belong to the caller. Link with dozova.lib or dozova64.lib
   (MSVC), libdozova.a or libdozova64.a (mingw-w64), or load the DLL and find
   the exports by name with GetProcAddress, as pointers of the *_fn types
   below. C89 and later, C++98 and later. */
#ifndef DOZOVA_H
#define DOZOVA_H

#include <windows.h>
/* The OFN_* and CC_* option bits of the dialogs; windows.h leaves this
   header out under WIN32_LEAN_AND_MEAN. */
#include <commdlg.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The version of the library this header declares: major, minor, patch, and
   the text dozova_version gives. */
#define DOZOVA_VERSION_MAJOR 1
#define DOZOVA_VERSION_MINOR 0
#define DOZOVA_VERSION_PATCH 5
#define DOZOVA_VERSION_TEXT "1.05"

#ifndef DOZOVA_API
#define DOZOVA_API __declspec(dllimport)
#endif

/* The archive's pkg-config file names the machine its DLL is for; a host
   built for another is told what it is, what the archive is, and which
   archive to take. An ARM64EC host is an x86-64 one. */
#if defined(DOZOVA_PACKAGE_X86) && (defined(_M_X64) || defined(__x86_64__) || defined(_M_ARM64EC))
#error "dozova: this host is x86-64 (64-bit) and this is the win32 archive, for 32-bit (x86) hosts: take the win64 archive"
#elif defined(DOZOVA_PACKAGE_X86) && (defined(_M_ARM64) || defined(__aarch64__))
#error "dozova: this host is ARM64 and this is the win32 archive, for 32-bit (x86) hosts: take the winarm64 archive"
#elif defined(DOZOVA_PACKAGE_x64) && (defined(_M_IX86) || defined(__i386__))
#error "dozova: this host is 32-bit (x86) and this is the win64 archive, for x86-64 (and ARM64EC) hosts: take the win32 archive"
#elif defined(DOZOVA_PACKAGE_x64) && !(defined(_M_X64) || defined(__x86_64__) || defined(_M_ARM64EC)) && \
    (defined(_M_ARM64) || defined(__aarch64__))
#error "dozova: this host is ARM64 and this is the win64 archive, for x86-64 (and ARM64EC) hosts: take the winarm64 archive"
#elif defined(DOZOVA_PACKAGE_ARM64) && (defined(_M_IX86) || defined(__i386__))
#error "dozova: this host is 32-bit (x86) and this is the winarm64 archive, for ARM64 hosts: take the win32 archive"
#elif defined(DOZOVA_PACKAGE_ARM64) && (defined(_M_X64) || defined(__x86_64__) || defined(_M_ARM64EC))
#error "dozova: this host is x86-64 (or ARM64EC) and this is the winarm64 archive, for ARM64 hosts: take the win64 archive"
#elif (defined(DOZOVA_PACKAGE_X86) && !(defined(_M_IX86) || defined(__i386__))) || \
    (defined(DOZOVA_PACKAGE_x64) && !(defined(_M_X64) || defined(__x86_64__) || defined(_M_ARM64EC))) || \
    (defined(DOZOVA_PACKAGE_ARM64) && !(defined(_M_ARM64) || defined(__aarch64__)))
#error "dozova: this host is for none of x86, x86-64 and ARM64, the machines dozova is built for"
#endif

/* On x86 every export is __stdcall: the export removes its arguments. x86-64
   has one calling convention, and the macro is empty. */
#if defined(_M_IX86) || defined(__i386__)
#define DOZOVA_CALL __stdcall
#else
#define DOZOVA_CALL
#endif

/* Writes the version text ("1.05") cut to buffer_size - 1 characters,
   NUL-padded to buffer_size bytes, and returns buffer_size. buffer_size below
   1, or a null buffer: writes nothing, returns 5. */
DOZOVA_API int DOZOVA_CALL dozova_version(char* buffer, int buffer_size);

/* The user's Favorites folder into path (260 bytes). 1, or 0 after an error box. */
DOZOVA_API int DOZOVA_CALL favorites_path(HWND owner, const char* caption, char* path);

/* The file-open dialog. filter: "Text files|*.txt|All files|*.*". flags: OFN_* bits,
   passed unchanged. start_in_favorites nonzero starts in Favorites, else in
   initial_dir, or the current directory when that is null or empty. An
   Explorer-style multi-selection (OFN_EXPLORER | OFN_ALLOWMULTISELECT) comes
   back sorted without regard to case: sort_order 0 ascending, 2 the dialog's
   order, any other descending; the old-style one (no OFN_EXPLORER) is one
   text, left as the dialog wrote it. 1 on a choice. 0 on cancel or failure,
   with an empty file_buffer; an Explorer-style multi-selection that does not
   fit is such a failure (error 12291). The one
   exception: when memory runs out while sorting, 0 with the dialog's choice
   left unsorted in file_buffer. */
DOZOVA_API int DOZOVA_CALL commdlg_open(HWND owner, const char* caption, unsigned int flags, const char* filter,
                                        int start_in_favorites, const char* initial_dir,
                                        unsigned int file_buffer_size, char* file_buffer, int sort_order);

/* The folder browser; the chosen path into path (260 bytes). 1, or 0 on cancel
   or after an error box. */
DOZOVA_API int DOZOVA_CALL browse_folder(HWND owner, const char* caption, char* path);

/* 1 when path names an existing directory (drive and share roots included).
   A trailing backslash or forward slash is ignored: it is overwritten for
   the lookup and put back, so path must be writable (not a string literal)
   and is unchanged on return. */
DOZOVA_API int DOZOVA_CALL is_a_directory(char* path);

/* 1 when path names an existing entry that is not a directory. */
DOZOVA_API int DOZOVA_CALL is_a_file(const char* path);

/* 'A'-'Z', 'a'-'z' only, whatever the locale. */
DOZOVA_API int DOZOVA_CALL is_uppercase(int character);
DOZOVA_API int DOZOVA_CALL is_lowercase(int character);
/* 1 when one is an upper-case and the other a lower-case letter. */
DOZOVA_API int DOZOVA_CALL is_mixed_case(int first, int second);

/* The user's decimal separator; characters written with the terminator, or the
   size needed when buffer_size is 0, or 0 on failure. */
DOZOVA_API int DOZOVA_CALL decimal_pt(char* buffer, int buffer_size);

/* Numeric settings under HKEY_CURRENT_USER in DOZOVA_SETTINGS_KEY, beside
   the string settings VB's SaveSetting "kiv", "Settings" keeps, as 8-byte
   REG_BINARY values. A null or empty name is the unnamed value; a name of
   more than DOZOVA_SETTINGS_NAME_MAX characters (counted in UTF-16, as the
   registry counts them) reads as default_value and is not written. */
#define DOZOVA_SETTINGS_KEY "SOFTWARE\\VB and VBA Program Settings\\kiv\\Settings"
#define DOZOVA_SETTINGS_NAME_MAX 16383
DOZOVA_API double DOZOVA_CALL get_kiv_settings_double(const char* value_name, double default_value);
/* -1 when written, 0 when not. */
DOZOVA_API int DOZOVA_CALL put_kiv_settings_double(const char* value_name, double value);

/* The UTF-16 companions, for names outside the user's code page: each takes
   and gives NUL-terminated UTF-16 texts, counts sizes and offsets in UTF-16
   units, and otherwise answers as the export of the same name without _w,
   with these differences:
   - commdlg_open_w keeps a dialog record of its own, without a custom filter
     (a typed pattern is not kept between calls). Its multi-selection is
     sorted by UTF-16 units as unsigned numbers, with only A-Z folded to a-z.
     It writes nothing at or past file_buffer_size units (at 0, it empties
     the first, as commdlg_open does): a selection that does not fit fails
     with error 12291.
   - favorites_path_w and browse_folder_w write at most 260 units into path.
   - is_a_directory_w and is_a_file_w never write into path. A path of 260
     units or more is looked up in its \\?\ form; a path given in that
     form is taken as it is, and \\?\X:\ is a drive root.
   - get/put_kiv_settings_double_w reach the same values; the name limit is
     DOZOVA_SETTINGS_NAME_MAX units. */
DOZOVA_API int DOZOVA_CALL browse_folder_w(HWND owner, const WCHAR* caption, WCHAR* path);
DOZOVA_API int DOZOVA_CALL commdlg_open_w(HWND owner, const WCHAR* caption, unsigned int flags,
                                          const WCHAR* filter, int start_in_favorites, const WCHAR* initial_dir,
                                          unsigned int file_buffer_size, WCHAR* file_buffer, int sort_order);
DOZOVA_API int DOZOVA_CALL decimal_pt_w(WCHAR* buffer, int buffer_size);
DOZOVA_API int DOZOVA_CALL favorites_path_w(HWND owner, const WCHAR* caption, WCHAR* path);
DOZOVA_API double DOZOVA_CALL get_kiv_settings_double_w(const WCHAR* value_name, double default_value);
DOZOVA_API int DOZOVA_CALL is_a_directory_w(const WCHAR* path);
DOZOVA_API int DOZOVA_CALL is_a_file_w(const WCHAR* path);
DOZOVA_API int DOZOVA_CALL put_kiv_settings_double_w(const WCHAR* value_name, double value);

/* The save dialog: as commdlg_open for the owner, caption, option bits
   (passed unchanged: add OFN_OVERWRITEPROMPT for the replace prompt), filter,
   start folder and buffer, with file_buffer holding the proposed file name on
   entry ("" for none) and the chosen full path on return. default_extension
   (may be null; "txt", without the full stop) is added by the dialog when the
   user types none. The filter the user chose last is chosen again. 1 on a
   choice; 0 on cancel or failure, with an empty file_buffer. */
DOZOVA_API int DOZOVA_CALL commdlg_save(HWND owner, const char* caption, unsigned int flags, const char* filter,
                                        int start_in_favorites, const char* initial_dir,
                                        const char* default_extension, unsigned int file_buffer_size,
                                        char* file_buffer);
DOZOVA_API int DOZOVA_CALL commdlg_save_w(HWND owner, const WCHAR* caption, unsigned int flags,
                                          const WCHAR* filter, int start_in_favorites, const WCHAR* initial_dir,
                                          const WCHAR* default_extension, unsigned int file_buffer_size,
                                          WCHAR* file_buffer);

/* The colour chooser, starting at *color (CC_RGBINIT is added to flags, the
   CC_* bits), with the 16 custom colours the user mixed kept from call to
   call. 1 with the chosen colour in *color; 0 on cancel or failure (after the
   dialog error box), or for a null color, with *color unchanged. */
DOZOVA_API int DOZOVA_CALL choose_color(HWND owner, const char* caption, unsigned int flags, COLORREF* color);

/* The folder picker, in which the user can also type or paste a path,
   started in start_folder (may be null or empty, or name no folder: the
   dialog then starts where it would). The chosen folder into path, of
   path_size bytes (UTF-16 units in pick_folder_w). 1 on a choice; 0 on cancel
   or failure, with an empty path; a folder that does not fit path_size (or,
   in pick_folder, has a character the code page lacks) is such a failure,
   after the error box. A null path or a path_size of 0: 0, no dialog. */
DOZOVA_API int DOZOVA_CALL pick_folder(HWND owner, const char* caption, const char* start_folder, char* path,
                                       unsigned int path_size);
DOZOVA_API int DOZOVA_CALL pick_folder_w(HWND owner, const WCHAR* caption, const WCHAR* start_folder,
                                         WCHAR* path, unsigned int path_size);

/* What a host may tell a dialog beyond its export's arguments, given to the
   exports named with _ex: each takes the arguments of the export without
   _ex and a pointer to this record, and answers as that export does, with
   what the record asks for. A null record is the export without _ex. Zero
   the record, set size to sizeof(dozova_dialog_options), then the fields
   wanted; a size the library does not know is refused with the box for
   ERROR_INVALID_PARAMETER (87), as is a purpose of more than
   DOZOVA_PURPOSE_MAX units or a file type past the filter's end. Its texts
   are UTF-16 for both widths, as VB's StrPtr gives them; a null or empty
   text asks for nothing. Which dialog takes what: the guide's "Dialogs a
   host can title and tune". */
typedef struct dozova_dialog_options {
    unsigned int size;
    /* Nonzero: the picker lets the user choose several folders. (Here, so
       that no field needs padding in either bitness.) */
    int several;
    /* The dialog's title; the folder browser also shows it above its tree. */
    const WCHAR* title;
    /* The commit button's text (the folder picker and browser). */
    const WCHAR* ok_label;
    /* The label of the picker's name box. */
    const WCHAR* file_name_label;
    /* What the dialog is for ("import", "export"): the open and save
       dialogs keep the type chosen last and the typed pattern for each
       purpose apart, and the picker's folder is remembered for it. */
    const WCHAR* purpose;
    /* The open and save dialogs' type to start with, 1 for the filter's
       first; 0 for the type chosen last, which a call that ends without a
       choice leaves as it was. */
    unsigned int file_type;
    /* Set on a choice by the open and save dialogs: the type the user chose
       (0 in commdlg_open_ex: the type box's first entry, the kept pattern,
       where a record that has kept no type yet starts). */
    unsigned int chosen_file_type;
} dozova_dialog_options;
#define DOZOVA_PURPOSE_MAX 64
DOZOVA_API int DOZOVA_CALL browse_folder_ex(HWND owner, const char* caption, char* path,
                                            dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL browse_folder_ex_w(HWND owner, const WCHAR* caption, WCHAR* path,
                                              dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL choose_color_ex(HWND owner, const char* caption, unsigned int flags, COLORREF* color,
                                           dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL choose_color_ex_w(HWND owner, const WCHAR* caption, unsigned int flags,
                                             COLORREF* color, dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL commdlg_open_ex(HWND owner, const char* caption, unsigned int flags,
                                           const char* filter, int start_in_favorites, const char* initial_dir,
                                           unsigned int file_buffer_size, char* file_buffer, int sort_order,
                                           dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL commdlg_open_ex_w(HWND owner, const WCHAR* caption, unsigned int flags,
                                             const WCHAR* filter, int start_in_favorites,
                                             const WCHAR* initial_dir, unsigned int file_buffer_size,
                                             WCHAR* file_buffer, int sort_order,
                                             dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL commdlg_save_ex(HWND owner, const char* caption, unsigned int flags,
                                           const char* filter, int start_in_favorites, const char* initial_dir,
                                           const char* default_extension, unsigned int file_buffer_size,
                                           char* file_buffer, dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL commdlg_save_ex_w(HWND owner, const WCHAR* caption, unsigned int flags,
                                             const WCHAR* filter, int start_in_favorites,
                                             const WCHAR* initial_dir, const WCHAR* default_extension,
                                             unsigned int file_buffer_size, WCHAR* file_buffer,
                                             dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL pick_folder_ex(HWND owner, const char* caption, const char* start_folder, char* path,
                                          unsigned int path_size, dozova_dialog_options* options);
DOZOVA_API int DOZOVA_CALL pick_folder_ex_w(HWND owner, const WCHAR* caption, const WCHAR* start_folder,
                                            WCHAR* path, unsigned int path_size,
                                            dozova_dialog_options* options);

/* The exports as pointers, for hosts that load the DLL at run time. Cast
   GetProcAddress's answer through void (*)(void), the generic function
   pointer, which GCC's -Wcast-function-type (in -Wextra) accepts:
   dozova_version_fn v = (dozova_version_fn)(void (*)(void))GetProcAddress(module, "dozova_version"); */
typedef int(DOZOVA_CALL* dozova_version_fn)(char* buffer, int buffer_size);
typedef int(DOZOVA_CALL* favorites_path_fn)(HWND owner, const char* caption, char* path);
typedef int(DOZOVA_CALL* commdlg_open_fn)(HWND owner, const char* caption, unsigned int flags,
                                          const char* filter, int start_in_favorites, const char* initial_dir,
                                          unsigned int file_buffer_size, char* file_buffer, int sort_order);
typedef int(DOZOVA_CALL* browse_folder_fn)(HWND owner, const char* caption, char* path);
typedef int(DOZOVA_CALL* is_a_directory_fn)(char* path);
typedef int(DOZOVA_CALL* is_a_file_fn)(const char* path);
typedef int(DOZOVA_CALL* is_uppercase_fn)(int character);
typedef int(DOZOVA_CALL* is_lowercase_fn)(int character);
typedef int(DOZOVA_CALL* is_mixed_case_fn)(int first, int second);
typedef int(DOZOVA_CALL* decimal_pt_fn)(char* buffer, int buffer_size);
typedef double(DOZOVA_CALL* get_kiv_settings_double_fn)(const char* value_name, double default_value);
typedef int(DOZOVA_CALL* put_kiv_settings_double_fn)(const char* value_name, double value);
typedef int(DOZOVA_CALL* browse_folder_w_fn)(HWND owner, const WCHAR* caption, WCHAR* path);
typedef int(DOZOVA_CALL* commdlg_open_w_fn)(HWND owner, const WCHAR* caption, unsigned int flags,
                                            const WCHAR* filter, int start_in_favorites,
                                            const WCHAR* initial_dir, unsigned int file_buffer_size,
                                            WCHAR* file_buffer, int sort_order);
typedef int(DOZOVA_CALL* decimal_pt_w_fn)(WCHAR* buffer, int buffer_size);
typedef int(DOZOVA_CALL* favorites_path_w_fn)(HWND owner, const WCHAR* caption, WCHAR* path);
typedef double(DOZOVA_CALL* get_kiv_settings_double_w_fn)(const WCHAR* value_name, double default_value);
typedef int(DOZOVA_CALL* is_a_directory_w_fn)(const WCHAR* path);
typedef int(DOZOVA_CALL* is_a_file_w_fn)(const WCHAR* path);
typedef int(DOZOVA_CALL* put_kiv_settings_double_w_fn)(const WCHAR* value_name, double value);
typedef int(DOZOVA_CALL* pick_folder_fn)(HWND owner, const char* caption, const char* start_folder, char* path,
                                         unsigned int path_size);
typedef int(DOZOVA_CALL* pick_folder_w_fn)(HWND owner, const WCHAR* caption, const WCHAR* start_folder,
                                           WCHAR* path, unsigned int path_size);
typedef int(DOZOVA_CALL* choose_color_fn)(HWND owner, const char* caption, unsigned int flags, COLORREF* color);
typedef int(DOZOVA_CALL* commdlg_save_fn)(HWND owner, const char* caption, unsigned int flags,
                                          const char* filter, int start_in_favorites, const char* initial_dir,
                                          const char* default_extension, unsigned int file_buffer_size,
                                          char* file_buffer);
typedef int(DOZOVA_CALL* commdlg_save_w_fn)(HWND owner, const WCHAR* caption, unsigned int flags,
                                            const WCHAR* filter, int start_in_favorites,
                                            const WCHAR* initial_dir, const WCHAR* default_extension,
                                            unsigned int file_buffer_size, WCHAR* file_buffer);
typedef int(DOZOVA_CALL* browse_folder_ex_fn)(HWND owner, const char* caption, char* path,
                                              dozova_dialog_options* options);
typedef int(DOZOVA_CALL* browse_folder_ex_w_fn)(HWND owner, const WCHAR* caption, WCHAR* path,
                                                dozova_dialog_options* options);
typedef int(DOZOVA_CALL* choose_color_ex_fn)(HWND owner, const char* caption, unsigned int flags,
                                             COLORREF* color, dozova_dialog_options* options);
typedef int(DOZOVA_CALL* choose_color_ex_w_fn)(HWND owner, const WCHAR* caption, unsigned int flags,
                                               COLORREF* color, dozova_dialog_options* options);
typedef int(DOZOVA_CALL* commdlg_open_ex_fn)(HWND owner, const char* caption, unsigned int flags,
                                             const char* filter, int start_in_favorites,
                                             const char* initial_dir, unsigned int file_buffer_size,
                                             char* file_buffer, int sort_order, dozova_dialog_options* options);
typedef int(DOZOVA_CALL* commdlg_open_ex_w_fn)(HWND owner, const WCHAR* caption, unsigned int flags,
                                               const WCHAR* filter, int start_in_favorites,
                                               const WCHAR* initial_dir, unsigned int file_buffer_size,
                                               WCHAR* file_buffer, int sort_order,
                                               dozova_dialog_options* options);
typedef int(DOZOVA_CALL* commdlg_save_ex_fn)(HWND owner, const char* caption, unsigned int flags,
                                             const char* filter, int start_in_favorites,
                                             const char* initial_dir, const char* default_extension,
                                             unsigned int file_buffer_size, char* file_buffer,
                                             dozova_dialog_options* options);
typedef int(DOZOVA_CALL* commdlg_save_ex_w_fn)(HWND owner, const WCHAR* caption, unsigned int flags,
                                               const WCHAR* filter, int start_in_favorites,
                                               const WCHAR* initial_dir, const WCHAR* default_extension,
                                               unsigned int file_buffer_size, WCHAR* file_buffer,
                                               dozova_dialog_options* options);
typedef int(DOZOVA_CALL* pick_folder_ex_fn)(HWND owner, const char* caption, const char* start_folder,
                                            char* path, unsigned int path_size, dozova_dialog_options* options);
typedef int(DOZOVA_CALL* pick_folder_ex_w_fn)(HWND owner, const WCHAR* caption, const WCHAR* start_folder,
                                              WCHAR* path, unsigned int path_size,
                                              dozova_dialog_options* options);

#ifdef __cplusplus
}
#endif

#endif
