// dozova-host: calls any one export of dozova.dll from the command line and
// prints what came back. It loads the DLL at run time from its own folder
// only, as a host application should. The command line is read in UTF-16; with --wide
// the UTF-16 companions are called with it, else the ANSI exports with its
// ANSI form, as an ANSI host would pass it. What it prints goes to a console
// in UTF-16 and to a pipe or file in UTF-8. Exit status: see exit_status.
#include <windows.h>
#include <commdlg.h>

#include <errno.h>
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include <string>
#include <type_traits>
#include <vector>

#include "exports/dozova.h"
#include "version_numbers.h"

namespace {

// These numbers are the process's exit codes and the usage text promises them, so they cannot be
// renumbered alone. parse_open and expect_arguments return 0 for "go on", the same value as
// status_yes, which is why their callers can write "if (int status = ...) return status;".
enum exit_status {
    status_yes = 0,       // the export reported success, or yes
    status_no = 1,         // it reported failure without a box (a cancel), or no
    status_usage = 2,      // the command line is wrong
    status_no_library = 3, // the library cannot be loaded or lacks the export
    status_failed = 4      // a dialog call failed after its error box
};

// This program's name, and the library of its machine, which it names when
// that cannot be loaded: dozova-host64.exe loads the x86-64 companion.
#ifdef _WIN64
#define DOZOVA_TOOL "dozova-host64"
// These names have to stay macros that expand to string literals: they are joined with
// neighbouring literals at compile time, and L"" in front of one makes the whole joined literal
// wide.
#define DOZOVA_DLL "dozova64.dll"
#define DOZOVA_MACHINE "an x86-64"
#define DOZOVA_ARCHIVE "win64"
#else
#define DOZOVA_TOOL "dozova-host"
#define DOZOVA_DLL "dozova.dll"
#define DOZOVA_MACHINE "a 32-bit (x86)"
#define DOZOVA_ARCHIVE "win32"
#endif

const char usage[] =
    "usage: " DOZOVA_TOOL " [--wide] COMMAND [ARGUMENTS]\n"
    "       " DOZOVA_TOOL " --version | --help | /?\n"
    "\n"
    "commands:\n"
    "  version                 the library's version text\n"
    "  open [OPTIONS]          the file-open dialog; prints the folder and each name\n"
    "  save [OPTIONS]          the save dialog; prints the chosen path\n"
    "  color [OPTIONS]         the colour chooser; prints the chosen colour as RRGGBB\n"
    "  browse [OPTIONS]        the folder browser; prints the chosen folder\n"
    "  pick [OPTIONS]          the folder picker; prints the chosen folder\n"
    "  favorites               the Favorites folder\n"
    "  is-dir PATH             yes when PATH is an existing directory\n"
    "  is-file PATH            yes when PATH is an existing file\n"
    "  is-upper CHAR           yes for A-Z\n"
    "  is-lower CHAR           yes for a-z\n"
    "  is-mixed CHAR CHAR      yes for one upper-case and one lower-case letter\n"
    "  decimal                 the user's decimal separator\n"
    "  get NAME DEFAULT        a numeric setting, or DEFAULT when there is none\n"
    "  put NAME VALUE          stores a numeric setting\n"
    "\n"
    "--wide calls the UTF-16 companions (commdlg_open_w, ...), which take every name\n"
    "whole; without it the ANSI exports get the arguments in the user's code page.\n"
    "CHAR is one character or a number (65, 0x41). A PATH or FOLDER that ends in a\n"
    "quote, as cmd passes \"C:\\Program Files\\\", is taken to end in the backslash.\n"
    "\"" DOZOVA_TOOL " COMMAND --help\" tells more. Each dialog command takes --title TEXT,\n"
    "and those that offer them --ok-label, --name-label, --purpose, --type, --several:\n"
    "with any of these the tool calls the export named with _ex.\n"
    "NUMBER, DEFAULT and VALUE are decimal: an optional sign, digits with an optional\n"
    "point, an optional exponent (-2.75, .5, 1e-3); nothing else, no spaces.\n"
    "Exit status: 0 success or yes; 1 no, or a dialog cancelled; 2 a bad command line;\n"
    "3 " DOZOVA_DLL " cannot be loaded from this program's folder; 4 a dialog call\n"
    "failed, after the library's error box.\n";

// One row for each command word. wmain turns down a word that has no row, prints the row's text
// for --help, and checks the argument count against the row.
struct command_help {
    const char* name;
    int arguments;  // positional arguments; -1 for a command that takes options
    const char* text;
};

// A command with -1 has to be dispatched in wmain before expect_arguments, where any count would
// be more than -1 and end in "too many arguments". The count also steers parsing: is-mixed's 2 is
// what makes wmain read a second character.
const command_help helps[] = {
    {"version", 0, "usage: " DOZOVA_TOOL " version\nPrints the version text of " DOZOVA_DLL ".\n"},
    {"open", -1,
     "usage: " DOZOVA_TOOL " [--wide] open [--filter TEXT] [--multi] [--sort asc|desc|none] [--dir FOLDER]\n"
     "                        [--favorites] [--flags HEX] [--size UNITS] [--caption TEXT]\n"
     "                        [--title TEXT] [--purpose TEXT] [--type N] [--show-type]\n"
     "Shows the file-open dialog and prints the chosen path; for a multi-selection the\n"
     "folder, then each name on its own line.\n"
     "  --filter TEXT   bar-separated: \"Text files|*.txt|All files|*.*\" (the default)\n"
     "  --multi         allow several files (OFN_ALLOWMULTISELECT)\n"
     "  --sort ORDER    asc (the default), desc, or none: the dialog's own order\n"
     "  --dir FOLDER    start folder; the current directory when not given\n"
     "  --favorites     start in the Favorites folder\n"
     "  --flags HEX     OFN_* bits to add to OFN_EXPLORER | OFN_FILEMUSTEXIST\n"
     "  --size UNITS    the file buffer's size in bytes (UTF-16 units with --wide), 8192 by default\n"
     "  --caption TEXT  title of error boxes, \"" DOZOVA_TOOL "\" by default\n"
     "  --title TEXT    the dialog's title\n"
     "  --purpose TEXT  what the dialog is for: the type chosen last is kept for each purpose\n"
     "  --type N        the file type to start with, 1 for the filter's first\n"
     "  --show-type     prints, last, \"type N\": the type the user chose\n"},
    {"save", -1,
     "usage: " DOZOVA_TOOL " [--wide] save [--filter TEXT] [--name NAME] [--ext EXT] [--dir FOLDER]\n"
     "                        [--favorites] [--flags HEX] [--size UNITS] [--caption TEXT]\n"
     "                        [--title TEXT] [--purpose TEXT] [--type N] [--show-type]\n"
     "Shows the save dialog and prints the chosen path.\n"
     "  --name NAME     the file name proposed to the user\n"
     "  --ext EXT       the extension added when the user types none (\"txt\")\n"
     "  --flags HEX     OFN_* bits to add to OFN_EXPLORER (2: ask before replacing a file)\n"
     "  --filter, --dir, --favorites, --size, --caption, --title, --purpose, --type,\n"
     "  --show-type: as for open\n"},
    {"color", -1,
     "usage: " DOZOVA_TOOL " [--wide] color [--rgb RRGGBB] [--flags HEX] [--caption TEXT] [--title TEXT]\n"
     "Shows the colour chooser, starting at RRGGBB (000000 by default), and prints the\n"
     "chosen colour as RRGGBB.\n"
     "  --flags HEX     CC_* bits (2: the full dialog with its custom colours)\n"
     "  --title TEXT    the chooser's title\n"},
    {"browse", -1,
     "usage: " DOZOVA_TOOL " [--wide] browse [--caption TEXT] [--title TEXT] [--ok-label TEXT]\n"
     "Shows the folder browser and prints the chosen folder.\n"
     "  --title TEXT    the browser's title, also shown above its tree\n"
     "  --ok-label TEXT its commit button's text\n"},
    {"pick", -1,
     "usage: " DOZOVA_TOOL " [--wide] pick [--dir FOLDER] [--size UNITS] [--caption TEXT] [--title TEXT]\n"
     "                        [--ok-label TEXT] [--name-label TEXT] [--purpose TEXT] [--several]\n"
     "Shows the folder picker, started in FOLDER, and prints the chosen folder; with\n"
     "--several, the folder they are in, then each name on its own line (folders on two\n"
     "drives or in two shares: an empty line, then each full path).\n"
     "  --size UNITS    the path buffer's size in bytes (UTF-16 units with --wide), 260 by default\n"
     "  --title TEXT    the picker's title\n"
     "  --ok-label TEXT its commit button's text\n"
     "  --name-label TEXT  the label of its name box\n"
     "  --purpose TEXT  what the picker is for: the shell remembers its folder for each\n"
     "  --several       lets the user choose several folders\n"},
    {"favorites", -1, "usage: " DOZOVA_TOOL " [--wide] favorites [--caption TEXT]\nPrints the user's Favorites folder.\n"},
    {"is-dir", 1,
     "usage: " DOZOVA_TOOL " [--wide] is-dir PATH\nPrints yes (status 0) when PATH is an existing directory, else no (1).\n"},
    {"is-file", 1,
     "usage: " DOZOVA_TOOL " [--wide] is-file PATH\nPrints yes (status 0) when PATH is an existing file, else no (1).\n"},
    {"is-upper", 1, "usage: " DOZOVA_TOOL " is-upper CHAR\nyes for A-Z only, whatever the locale.\n"},
    {"is-lower", 1, "usage: " DOZOVA_TOOL " is-lower CHAR\nyes for a-z only, whatever the locale.\n"},
    {"is-mixed", 2, "usage: " DOZOVA_TOOL " is-mixed CHAR CHAR\nyes when one is an upper-case and the other a lower-case letter.\n"},
    {"decimal", 0, "usage: " DOZOVA_TOOL " [--wide] decimal\nPrints the user's decimal separator.\n"},
    {"get", 2,
     "usage: " DOZOVA_TOOL " [--wide] get NAME DEFAULT\nPrints the stored setting NAME, or DEFAULT when it cannot be "
     "read.\nAn empty NAME is the unnamed value.\n"},
    {"put", 2,
     "usage: " DOZOVA_TOOL " [--wide] put NAME VALUE\nStores VALUE, a finite decimal number (-2.75, .5, 1e-3), as "
     "the setting NAME.\n"},
};

// Texts in this program's own width, and the two others it meets: the ANSI
// form an ANSI export takes, and UTF-8 for a pipe or file.
std::wstring widened(const std::string& text, UINT code_page) {
    // The conversion functions fail on a length of 0, so an empty text is answered before they are
    // asked.
    if (text.empty()) return L"";
    // The first call, given no buffer, only counts; the second fills. As the length is passed and
    // not -1, no terminator is counted or written: the two UTF-8 bytes of "é" give n = 1, and the
    // string keeps its own terminator beyond that.
    int n = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return wide;
}

// The same two steps as widened, in the other direction. A character the code page lacks is
// silently replaced, commonly by "?". The last two arguments have to be null for CP_UTF8, or
// Windows refuses the call.
std::string narrowed(const std::wstring& text, UINT code_page) {
    if (text.empty()) return "";
    int n = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), &bytes[0], n, nullptr, nullptr);
    return bytes;
}

// Widens the string literals and macros of this file, and the export names; plain ASCII reads the
// same as UTF-8.
std::wstring ascii(const char* text) { return widened(text, CP_UTF8); }

void write_text(DWORD which, const std::wstring& text) {
    HANDLE handle = GetStdHandle(which);
    DWORD mode, written;
    // GetConsoleMode succeeds only on a console handle, so it serves as the test for one.
    // WriteConsoleW would fail on a pipe or file, which therefore takes the bytes of the other
    // branch.
    if (GetConsoleMode(handle, &mode)) {
        WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        std::string bytes = narrowed(text, CP_UTF8);
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

void out(const std::wstring& text) { write_text(STD_OUTPUT_HANDLE, text + L"\n"); }
// Messages go to standard error with the tool's name in front, so that a script reading standard
// output gets results only.
void err(const std::wstring& text) { write_text(STD_ERROR_HANDLE, L"" DOZOVA_TOOL ": " + text + L"\n"); }

// Returns the status as well as printing, so that a parser can leave with "return bad(...)". The
// value is above 0, which callers of take_tuning rely on to tell a bad value from "taken" (0) and
// "not mine" (-1).
int bad(const char* message, const std::wstring& detail = L"") {
    err(ascii(message) + detail + L"\nTry \"" DOZOVA_TOOL " --help\".");
    return status_usage;
}

// The text of an argument as the export of width C takes it, and a text of
// width C as this program prints it.
std::basic_string<char> as_argument(const std::wstring& text, char) { return narrowed(text, CP_ACP); }
// The second parameter only picks the overload: templates pass C(), whose type counts and whose
// value is ignored. The result is a new string, so a caller has to keep it alive for as long as an
// export uses its c_str().
std::basic_string<wchar_t> as_argument(const std::wstring& text, wchar_t) { return text; }
std::wstring printable(const char* text) { return widened(text, CP_ACP); }
std::wstring printable(const wchar_t* text) { return text; }

// Null until load_library succeeds. find looks exports up in it, so each path that reaches EXPORT
// has to call load_library first. It is not freed; the process's end does that.
HMODULE library;

// Gives a pointer that can be called without a check: when the export is missing, the process ends
// here with status_no_library. A new use of EXPORT therefore needs no error path of its own, but
// code after it may not run.
template <typename F>
F find(const char* name) {
    // The step through void* keeps compilers from warning about a cast between unrelated function
    // types. Nothing checks that F fits the export, so the name and the type have to belong
    // together, which EXPORT ensures by forming both from one word.
    F f = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    if (!f) {
        err(ascii(DOZOVA_DLL " has no export ") + ascii(name));
        exit(status_no_library);
    }
    return f;
}

// The exports of each width, each as a pointer of the type dozova.h gives for
// it; the DLL is loaded at run time, so nothing here links against it.
#define EXPORT(name) find<name##_fn>(#name)
// The general template is only declared, so a width other than char or wchar_t does not compile.
// Both specializations use the same member names, which lets run_open, run_pick and the others be
// written once for C.
template <typename C>
struct text_exports;
template <>
struct text_exports<char> {
    // Each member looks its export up when it is called and not before, so a command needs only
    // the exports it uses to be present in the library.
    static commdlg_open_fn open() { return EXPORT(commdlg_open); }
    static commdlg_save_fn save() { return EXPORT(commdlg_save); }
    static pick_folder_fn picker() { return EXPORT(pick_folder); }
    static browse_folder_fn path_dialog(bool browse) {
        return browse ? EXPORT(browse_folder) : EXPORT(favorites_path);
    }
    static commdlg_open_ex_fn open_ex() { return EXPORT(commdlg_open_ex); }
    static commdlg_save_ex_fn save_ex() { return EXPORT(commdlg_save_ex); }
    static pick_folder_ex_fn picker_ex() { return EXPORT(pick_folder_ex); }
    static browse_folder_ex_fn browse_ex() { return EXPORT(browse_folder_ex); }
    static choose_color_ex_fn color_ex() { return EXPORT(choose_color_ex); }
    static int is_directory(const std::string& path) {
        std::string writable = path;  // is_a_directory writes into its text and puts it back
        return EXPORT(is_a_directory)(&writable[0]);
    }
    static is_a_file_fn is_file() { return EXPORT(is_a_file); }
    static decimal_pt_fn decimal() { return EXPORT(decimal_pt); }
    static get_kiv_settings_double_fn get() { return EXPORT(get_kiv_settings_double); }
    static put_kiv_settings_double_fn put() { return EXPORT(put_kiv_settings_double); }
};
template <>
struct text_exports<wchar_t> {
    static commdlg_open_w_fn open() { return EXPORT(commdlg_open_w); }
    static commdlg_save_w_fn save() { return EXPORT(commdlg_save_w); }
    static pick_folder_w_fn picker() { return EXPORT(pick_folder_w); }
    static browse_folder_w_fn path_dialog(bool browse) {
        return browse ? EXPORT(browse_folder_w) : EXPORT(favorites_path_w);
    }
    static commdlg_open_ex_w_fn open_ex() { return EXPORT(commdlg_open_ex_w); }
    static commdlg_save_ex_w_fn save_ex() { return EXPORT(commdlg_save_ex_w); }
    static pick_folder_ex_w_fn picker_ex() { return EXPORT(pick_folder_ex_w); }
    static browse_folder_ex_w_fn browse_ex() { return EXPORT(browse_folder_ex_w); }
    static choose_color_ex_w_fn color_ex() { return EXPORT(choose_color_ex_w); }
    // The W export takes constant text, so the path is passed as it is, without the copy the ANSI
    // one needs.
    static int is_directory(const std::wstring& path) { return EXPORT(is_a_directory_w)(path.c_str()); }
    static is_a_file_w_fn is_file() { return EXPORT(is_a_file_w); }
    static decimal_pt_w_fn decimal() { return EXPORT(decimal_pt_w); }
    static get_kiv_settings_double_w_fn get() { return EXPORT(get_kiv_settings_double_w); }
    static put_kiv_settings_double_w_fn put() { return EXPORT(put_kiv_settings_double_w); }
};
// path_dialog hands back either export through one return type, so it depends on the two types
// being the same; a change to one of them in dozova.h stops the build here.
static_assert(std::is_same<browse_folder_fn, favorites_path_fn>::value, "one type for both path dialogs");
static_assert(std::is_same<browse_folder_w_fn, favorites_path_w_fn>::value, "one type for both W path dialogs");

// The library beside this program, by its full path and never by its bare
// name, which the search path could answer with another file of that name.
bool load_library() {
    wchar_t path[MAX_PATH];
    // A path that does not fit comes back cut, with n equal to MAX_PATH, and a failure gives 0.
    // Both leave slash null, so that no library is loaded from a cut path.
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = n > 0 && n < MAX_PATH ? wcsrchr(path, L'\\') : nullptr;
    // Room for the folder, the backslash, the name and the NUL. The literals are joined before
    // sizeof is taken, and it counts the NUL: "\dozova.dll" is 12, so a slash at index 248 still
    // fits, with the NUL at 259, the last element of path.
    if (slash && static_cast<size_t>(slash - path) + sizeof "\\" DOZOVA_DLL <= MAX_PATH) {
        wcscpy(slash + 1, L"" DOZOVA_DLL);
        library = LoadLibraryW(path);
    }
    if (!library) {
        // Read before the message is put together, because the conversions and allocations that
        // follow may call Windows functions that replace the thread's last error.
        DWORD error = GetLastError();
        std::wstring meaning;
        if (error == ERROR_MOD_NOT_FOUND) meaning = L": no such file there";
        if (error == ERROR_BAD_EXE_FORMAT)
            meaning = L": the file there is not " DOZOVA_MACHINE " DLL; take the one of the " DOZOVA_ARCHIVE
                      " archive, beside this program";
        err(ascii("cannot load " DOZOVA_DLL " from this program's folder (error ") + std::to_wstring(error) + meaning +
            L")");
    }
    return library != nullptr;
}

// A dialog export returns 0 both for a cancel and after a failure, for
// which the library has shown an error box titled with the caption. While a
// dialog call runs, a hook on this thread notes such a box as it is
// activated: a dialog window of only buttons and static texts (a message
// box), titled as the caption was passed.
struct box_watch {
    // Has to be the title exactly as the box shows it, since note_error_box compares the two
    // whole; watched_dialog works it out.
    std::wstring title;
    // Once set, later boxes are ignored, so text stays that of the first one.
    bool seen = false;
    std::wstring text;  // the first such box's text
};
// A hook procedure gets no argument of the caller's own, so it finds its watch here. Not null only
// while watched_dialog runs its call; as the hook is set for that one thread, no lock is needed.
box_watch* watching;

// Called for each child window. found points to the bool of note_error_box, which stays false when
// all the children are buttons and static texts.
BOOL CALLBACK find_other_control(HWND control, LPARAM found) {
    wchar_t name[32];
    GetClassNameW(control, name, 32);
    if (_wcsicmp(name, L"Button") == 0 || _wcsicmp(name, L"Static") == 0) return TRUE;
    *reinterpret_cast<bool*>(found) = true;
    // FALSE ends the enumeration: one other control is enough to rule the window out.
    return FALSE;
}

// Runs inside the dialog call, on the same thread, whenever Windows reports a window event to the
// hook. For HCBT_ACTIVATE, wparam is the window about to be activated, whose title and controls
// can already be read.
LRESULT CALLBACK note_error_box(int code, WPARAM wparam, LPARAM lparam) {
    HWND window = reinterpret_cast<HWND>(wparam);
    if (code == HCBT_ACTIVATE && watching && !watching->seen) {
        wchar_t name[32], title[512];
        GetClassNameW(window, name, 32);
        GetWindowTextW(window, title, 512);
        bool other_control = false;
        EnumChildWindows(window, find_other_control, reinterpret_cast<LPARAM>(&other_control));
        // All three tests are needed. "#32770" is the window class of every standard dialog, so
        // file and folder dialogs have it too, and one of them may bear the same title; what sets
        // a message box apart is that it holds no edit box, list or tree.
        if (wcscmp(name, L"#32770") == 0 && watching->title == title && !other_control) {
            wchar_t text[1024] = L"";
            GetDlgItemTextW(window, 0xFFFF, text, 1024);  // a message box's text
            watching->seen = true;
            watching->text = text;
            while (!watching->text.empty() && iswspace(watching->text.back())) watching->text.pop_back();
        }
    }
    // Passing the event on lets other hooks see it. The result matters as well: for a CBT hook a
    // nonzero value would stop the activation, so it has to be the next hook's answer and not one
    // made up here.
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Runs a dialog call; gives status_yes on a choice, else says whether it was
// a cancel (status_no) or a failure (status_failed).
template <typename C, typename Call>
int watched_dialog(const std::wstring& caption, const wchar_t* cancelled, Call call) {
    // Lives on this stack frame while the hook reaches it through watching, so the pointer must be
    // cleared before this function returns. The calls are not nested: a second watched_dialog
    // inside call would replace the first one's watch.
    box_watch watch;
    // The title the box has: the caption as this width passed it.
    watch.title = printable(as_argument(caption, C()).c_str());
    watching = &watch;
    // No module is named because the procedure is in this program and the thread is its own. When
    // the hook cannot be set, the call still runs, but nothing is noted, and a result of 0 is then
    // reported as a cancel.
    HHOOK hook = SetWindowsHookExW(WH_CBT, note_error_box, nullptr, GetCurrentThreadId());
    int result = call();
    if (hook) UnhookWindowsHookEx(hook);
    watching = nullptr;
    // The export's own result decides first: a box noted during a call that still ended in a
    // choice does not make it a failure.
    if (result) return status_yes;
    if (watch.seen) {
        err(L"the call failed; its error box said: " + watch.text);
        return status_failed;
    }
    err(cancelled);
    return status_no;
}

// A decimal number as the usage has it: an optional sign, digits with an
// optional point (at least one digit), an optional exponent. wcstod alone
// would also take spaces before it, hexadecimal, inf and nan.
bool parse_number(const wchar_t* text, double* value) {
    // p only checks the shape; the value is then read from the start of text by wcstod. *value is
    // written only when the whole text fits, so a caller keeps its own value on false.
    const wchar_t* p = text;
    if (*p == L'+' || *p == L'-') ++p;
    int digits = 0;
    while (iswdigit(*p)) ++p, ++digits;
    // The point is "." whatever the user's regional settings, which agrees with wcstod in the "C"
    // locale a program starts in. A call to setlocale would have to keep that agreement.
    if (*p == L'.') ++p;
    while (iswdigit(*p)) ++p, ++digits;
    // Digits on either side of the point count together, so "5." and ".5" pass, while ".", "-" and
    // an empty text fail.
    if (digits == 0) return false;
    if (*p == L'e' || *p == L'E') {
        ++p;
        if (*p == L'+' || *p == L'-') ++p;
        // An exponent letter needs at least one digit after it: "1e3" and "1e-3" pass, "1e" and
        // "1e+" do not.
        if (!iswdigit(*p)) return false;
        while (iswdigit(*p)) ++p;
    }
    // Anything left over, a trailing space included, turns the text down. The shape sets no limit
    // on size: "1e999" passes and reads as infinity, which wmain turns down for put.
    if (*p != L'\0') return false;
    *value = wcstod(text, nullptr);
    return true;
}

// The shortest text that reads back as the same double, bit for bit.
std::wstring shortest_text(double value) {
    wchar_t text[40];
    // Digits here are significant digits, and 17 are enough for any double. 0.1 is done after one;
    // 1/3 needs 16. 100 also reads back after one, so it comes out in exponent form. When no text
    // matches, as can happen with a NaN, the 17-digit one is left.
    for (int digits = 1; digits <= 17; ++digits) {
        swprintf(text, 40, L"%.*g", digits, value);
        double back = wcstod(text, nullptr);
        // Compared by bytes because == would take 0 and -0 for equal and would never hold for a
        // NaN.
        if (memcmp(&back, &value, sizeof value) == 0) break;
    }
    return text;
}

// A path as the user typed it. The C runtime takes \" for a quote, so cmd's
// "C:\Program Files\" arrives ending in a quote, which no Windows path holds:
// it was the backslash.
std::wstring typed_path(const wchar_t* argument) {
    // Only a quote at the very end is replaced, and only one: C:\Program Files" becomes C:\Program
    // Files\. Used for --dir and for the paths of is-dir and is-file.
    std::wstring path = argument;
    if (!path.empty() && path.back() == L'"') path.back() = L'\\';
    return path;
}

// One character, or a number in decimal or 0x hexadecimal.
bool parse_character(const wchar_t* text, int* code) {
    // A lone digit is left to the number branch, so "7" is the code 7 and not the character's 55;
    // to ask about the character, its number has to be given. An empty text fails the first test
    // and is turned down below, where wcstoll finds nothing to read.
    if (text[0] != L'\0' && text[1] == L'\0' && (text[0] < L'0' || text[0] > L'9')) {
        // A character that is one byte in the user's code page gives that byte, taken as unsigned
        // so that it lies in 0 to 255 and never below 0. One that needs more bytes gives its
        // UTF-16 unit instead.
        std::string ansi = narrowed(text, CP_ACP);
        *code = ansi.size() == 1 ? static_cast<unsigned char>(ansi[0]) : text[0];
        return true;
    }
    wchar_t* end = nullptr;
    // wcstoll sets errno on overflow but does not clear it on success, so an old value would turn
    // down a good number.
    errno = 0;
    // Base 0 reads the prefix: "65" and "0x41" are both 65. A leading 0 means octal, so "010" is
    // 8.
    long long v = wcstoll(text, &end, 0);
    if (end == text || *end != L'\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    *code = static_cast<int>(v);
    return true;
}

// Any answer other than 0 is a yes, so an export that says yes with -1 is read the same as one
// that says 1.
int yes_no(int answer) {
    out(answer ? L"yes" : L"no");
    return answer ? status_yes : status_no;
}

// What --title and the other options of the _ex exports ask of a dialog:
// with any of them the command calls the _ex export with a record of them.
enum tuning_option : unsigned {
    // Each option is a bit of its own, because take_tuning receives the options a command has as
    // one combined set.
    tune_title = 1,
    tune_ok_label = 2,
    tune_name_label = 4,
    tune_purpose = 8,
    tune_type = 16,
    tune_several = 32,
    tune_show_type = 64,
};

// Gathers the tuning options of one command line. record() hands out pointers into the strings
// here, so the object has to stay where it is, with its texts unchanged, until the export has
// returned.
struct tuning_request {
    bool given = false;
    std::wstring title, ok_label, name_label, purpose;
    unsigned int type = 0;
    bool several = false;
    bool show_type = false;
    dozova_dialog_options options{};
    // The record, pointing to these texts; null when no option was given.
    dozova_dialog_options* record() {
        // The null result is what makes the commands call the plain export, so this decides
        // between the two families.
        if (!given) return nullptr;
        // Starts from zeros, so fields not set below are 0 or null and a second call carries
        // nothing over from the first, the chosen type included.
        options = dozova_dialog_options{};
        options.size = sizeof options;
        // An empty text becomes a null pointer, so --title "" passes no title, though it still
        // sets given and so leads to the _ex export.
        options.title = title.empty() ? nullptr : title.c_str();
        options.ok_label = ok_label.empty() ? nullptr : ok_label.c_str();
        options.file_name_label = name_label.empty() ? nullptr : name_label.c_str();
        options.purpose = purpose.empty() ? nullptr : purpose.c_str();
        options.file_type = type;
        options.several = several ? 1 : 0;
        // The record stays inside this object, so what the library writes into it can be read
        // through the same pointer after the call, as run_open does with chosen_file_type.
        return &options;
    }
};

// Takes argv[*i], and its value, when it is one of the tuning options the
// command has (a set of tuning_option bits): 0 when taken, -1 when it is
// none of them, else the status of a bad value.
int take_tuning(unsigned command_options, int argc, wchar_t** argv, int* i, tuning_request* t) {
    const std::wstring a = argv[*i];
    const struct {
        const wchar_t* name;
        unsigned option;
        std::wstring* text;
    } texts[] = {{L"--title", tune_title, &t->title},
                 {L"--ok-label", tune_ok_label, &t->ok_label},
                 {L"--name-label", tune_name_label, &t->name_label},
                 {L"--purpose", tune_purpose, &t->purpose}};
    for (const auto& text : texts) {
        // An option the command does not have is skipped as though it were unknown. It ends in -1,
        // and the caller then reports it in its own words.
        if (a != text.name || (command_options & text.option) == 0) continue;
        // When a value is there, *i is moved onto it, so that the caller's loop steps past both
        // the option and its value.
        if (*i + 1 >= argc) return bad("missing value for ", a);
        *text.text = argv[++*i];
        t->given = true;
        return 0;
    }
    if (a == L"--type" && (command_options & tune_type)) {
        if (*i + 1 >= argc) return bad("missing value for ", a);
        const wchar_t* v = argv[++*i];
        wchar_t* end = nullptr;
        unsigned long type = wcstoul(v, &end, 10);
        // The range also catches what wcstoul lets through: "-1" wraps round to 4294967295 and an
        // overflow gives that same largest value, both above 65535.
        if (end == v || *end != L'\0' || type > 0xFFFF) return bad("--type takes a number from 0 to 65535, not ", v);
        t->type = static_cast<unsigned int>(type);
    } else if (a == L"--several" && (command_options & tune_several)) {
        t->several = true;
    } else if (a == L"--show-type" && (command_options & tune_show_type)) {
        // Sets given below like the others, although nothing of it goes into the record: the
        // chosen type comes back only through a record, so --show-type alone has to lead to the
        // _ex export.
        t->show_type = true;
    } else {
        return -1;
    }
    t->given = true;
    return 0;
}

// Prints the texts of a dialog's answer, each ended by a NUL, up to an empty
// one (the folder and the names of a multi-selection); never past size units.
// The first may be empty before names: several folders on two drives or in
// two shares share no folder, and each name is a full path.
template <typename C>
void print_texts(const C* buffer, size_t size) {
    // at goes from the start of one text to the start of the next. For "C:\a", "b.txt", "c.txt" it
    // is 0, 5 and 11, and at 17 an empty text ends the loop. size bounds both this loop and the
    // search for the NUL.
    for (size_t at = 0; at < size;) {
        size_t n = 0;
        while (at + n < size && buffer[at + n] != C(0)) ++n;
        // Looks one unit past the first text's NUL. With an empty first text it tells "no common
        // folder, names follow", where an empty line is printed and the loop goes on, from an
        // empty answer, where nothing is printed.
        const bool names_follow = at == 0 && n + 1 < size && buffer[n + 1] != C(0);
        if (n == 0 && !names_follow) break;
        // The copy of n units brings a terminator of its own, needed when a text fills the buffer
        // to its end without one, since printable reads up to a NUL.
        out(printable(std::basic_string<C>(buffer + at, n).c_str()));
        at += n + 1;
    }
}

// The options of open and save: save's take a proposed name and extension,
// and its bits start from OFN_EXPLORER alone.
struct open_request {
    // Has to be set before parse_open, which picks the accepted options and the starting flags by
    // it.
    bool saving = false;
    std::wstring filter = L"Text files|*.txt|All files|*.*";
    // Kept apart from the text so that --dir "" passes an empty folder, while no --dir passes a
    // null pointer; has_extension does the same for --ext.
    bool has_dir = false;
    std::wstring dir;
    std::wstring name;
    bool has_extension = false;
    std::wstring extension;
    std::wstring caption = L"" DOZOVA_TOOL;
    unsigned int flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    int sort_order = 0;
    int favorites = 0;
    unsigned long size = 8192;
    tuning_request tuning;
};

int parse_open(int argc, wchar_t** argv, open_request* r) {
    // Done before any option is read, since the options only add bits to what is here.
    if (r->saving) r->flags = OFN_EXPLORER;
    for (int i = 0; i < argc; ++i) {
        const std::wstring a = argv[i];
        if (r->saving && (a == L"--name" || a == L"--ext")) {
            if (i + 1 >= argc) return bad("missing value for ", a);
            if (a == L"--name") r->name = argv[++i];
            else r->has_extension = true, r->extension = argv[++i];
        } else if (!r->saving && a == L"--multi") {
            r->flags |= OFN_ALLOWMULTISELECT;
        } else if (a == L"--favorites") {
            r->favorites = 1;
        } else if (int taken = take_tuning(tune_title | tune_purpose | tune_type | tune_show_type, argc, argv, &i,
                                           &r->tuning);
                   taken >= 0) {
            if (taken > 0) return taken;
        } else if (a == L"--filter" || a == L"--dir" || a == L"--caption" || a == L"--sort" || a == L"--flags" ||
                   a == L"--size") {
            if (i + 1 >= argc) return bad("missing value for ", a);
            const wchar_t* v = argv[++i];
            if (a == L"--filter") r->filter = v;
            else if (a == L"--dir") r->has_dir = true, r->dir = typed_path(v);
            else if (a == L"--caption") r->caption = v;
            else if (a == L"--sort") {
                if (wcscmp(v, L"asc") == 0) r->sort_order = 0;
                else if (wcscmp(v, L"desc") == 0) r->sort_order = 1;
                else if (wcscmp(v, L"none") == 0) r->sort_order = 2;
                else return bad("--sort takes asc, desc or none, not ", v);
            } else if (a == L"--flags") {
                wchar_t* end = nullptr;
                unsigned long bits = wcstoul(v, &end, 16);
                if (end == v || *end != L'\0') return bad("--flags takes hexadecimal bits, not ", v);
                // Bits are added and cannot be taken away, so the order of --flags and --multi
                // does not matter, and several --flags add up. For save, "--flags 2" gives 0x80000
                // | 2 = 0x80002.
                r->flags |= static_cast<unsigned int>(bits);
            } else {
                wchar_t* end = nullptr;
                r->size = wcstoul(v, &end, 10);
                // The upper limit is 16777216 units. It keeps size + 1 and the later cast to
                // unsigned int from overflowing, and turns down "-1", which wcstoul wraps to a
                // huge number.
                if (end == v || *end != L'\0' || r->size < 1 || r->size > 16u * 1024 * 1024)
                    return bad("--size takes a number from 1 to 16777216, not ", v);
            }
        } else {
            return bad(r->saving ? "unknown option for save: " : "unknown option for open: ", a);
        }
    }
    return 0;
}

template <typename C>
int run_open(open_request& r) {
    // Comes after the options are parsed, so a mistyped option gives status 2 even where the
    // library is missing.
    if (!load_library()) return status_no_library;
    // One unit more than the export is told of, and all zero at first, so that a NUL stands behind
    // whatever the export writes within its size.
    std::vector<C> buffer(r.size + 1, C(0));
    // These converted texts are kept in named variables because the call below takes bare pointers
    // into them; a temporary would be gone before the dialog opened.
    const auto filter = as_argument(r.filter, C());
    const auto dir = as_argument(r.dir, C());
    const auto caption = as_argument(r.caption, C());
    const auto name = as_argument(r.name, C());
    const auto extension = as_argument(r.extension, C());
    // Measured after the conversion, since a name can take more bytes in the code page than it has
    // characters. ">=" keeps a unit for the NUL: with --size 8 the longest name has 7.
    if (name.size() >= r.size) return bad("--name is longer than --size allows");
    // The same buffer carries the proposed name in and the chosen path out. For open the name is
    // always empty, so nothing is copied.
    std::copy(name.begin(), name.end(), buffer.begin());
    const C* start = r.has_dir ? dir.c_str() : nullptr;
    const C* default_extension = r.has_extension ? extension.c_str() : nullptr;
    const unsigned int size = static_cast<unsigned int>(r.size);
    dozova_dialog_options* options = r.tuning.record();
    int status = watched_dialog<C>(r.caption, L"no file chosen", [&] {
        if (options != nullptr) {
            return r.saving ? text_exports<C>::save_ex()(nullptr, caption.c_str(), r.flags, filter.c_str(),
                                                         r.favorites, start, default_extension, size, buffer.data(),
                                                         options)
                            : text_exports<C>::open_ex()(nullptr, caption.c_str(), r.flags, filter.c_str(),
                                                         r.favorites, start, size, buffer.data(), r.sort_order,
                                                         options);
        }
        // Reached when no tuning option was given. The _ex exports are then not even looked up, so
        // a library without them still serves this command.
        return r.saving ? text_exports<C>::save()(nullptr, caption.c_str(), r.flags, filter.c_str(), r.favorites,
                                                  start, default_extension, size, buffer.data())
                        : text_exports<C>::open()(nullptr, caption.c_str(), r.flags, filter.c_str(), r.favorites,
                                                  start, size, buffer.data(), r.sort_order);
    });
    if (status != status_yes) return status;
    // The same printing serves one file and several: a single path is one text, and a
    // multi-selection is the folder followed by the names.
    print_texts(buffer.data(), r.size);
    // options cannot be null here, because --show-type itself marks the request as given.
    if (r.tuning.show_type) out(L"type " + std::to_wstring(options->chosen_file_type));
    return 0;
}

// Serves browse and favorites, which share their arguments and their result and differ in the
// export called and the options allowed.
template <typename C>
int run_path_dialog(bool browse, int argc, wchar_t** argv) {
    std::wstring caption = L"" DOZOVA_TOOL;
    tuning_request tuning;
    for (int i = 0; i < argc; ++i) {
        // favorites passes an empty set, so take_tuning takes nothing, options stays null, and
        // browse_ex below is reached for browse alone.
        if (int taken = take_tuning(browse ? tune_title | tune_ok_label : 0, argc, argv, &i, &tuning); taken >= 0) {
            if (taken > 0) return taken;
        } else if (wcscmp(argv[i], L"--caption") == 0 && i + 1 < argc) {
            caption = argv[++i];
        } else {
            return bad("unknown argument: ", argv[i]);
        }
    }
    if (!load_library()) return status_no_library;
    // No size goes along with this buffer in any of the calls below, so it cannot be made smaller
    // without knowing what the library writes.
    C path[MAX_PATH] = {};
    dozova_dialog_options* options = tuning.record();
    int status = watched_dialog<C>(caption, L"no folder", [&] {
        const auto text = as_argument(caption, C());
        if (options != nullptr) return text_exports<C>::browse_ex()(nullptr, text.c_str(), path, options);
        return text_exports<C>::path_dialog(browse)(nullptr, text.c_str(), path);
    });
    if (status != status_yes) return status;
    out(printable(path));
    return status_yes;
}

// The commands whose one text argument or result has the export's width.
template <typename C>
int run_text_command(const std::string& command, wchar_t** args, double number) {
    // Chooses by the command's name, and whatever matches none of the tests falls through to put
    // at the end. A new command that gets here needs its own test above that, or it would write a
    // setting.
    if (command == "is-dir") return yes_no(text_exports<C>::is_directory(as_argument(typed_path(args[0]), C())));
    if (command == "is-file")
        return yes_no(text_exports<C>::is_file()(as_argument(typed_path(args[0]), C()).c_str()));
    // This command has no arguments, so args[0] must not be read before or inside this branch.
    if (command == "decimal") {
        C text[8] = {};
        if (text_exports<C>::decimal()(text, 8) == 0) {
            err(L"the decimal separator could not be read");
            return status_no;
        }
        out(printable(text));
        return status_yes;
    }
    if (command == "get") {
        // number is the DEFAULT from the command line, passed on as the value to give back when
        // there is no stored one. The command therefore ends in status_yes either way.
        out(shortest_text(text_exports<C>::get()(as_argument(args[0], C()).c_str(), number)));
        return status_yes;
    }
    // Only -1 counts as written; any other result, a positive one included, is reported as a
    // failure.
    int written = text_exports<C>::put()(as_argument(args[0], C()).c_str(), number);
    if (written != -1) err(L"the setting could not be written");
    return written == -1 ? status_yes : status_no;
}

template <typename C>
int run_pick(int argc, wchar_t** argv) {
    std::wstring caption = L"" DOZOVA_TOOL;
    bool has_dir = false;
    std::wstring dir;
    // MAX_PATH, 260, suits one folder; --several may need a larger --size, since the common folder
    // and all the names share the one buffer.
    unsigned long size = MAX_PATH;
    tuning_request tuning;
    for (int i = 0; i < argc; ++i) {
        const std::wstring a = argv[i];
        if (int taken = take_tuning(tune_title | tune_ok_label | tune_name_label | tune_purpose | tune_several, argc,
                                    argv, &i, &tuning);
            taken >= 0) {
            if (taken > 0) return taken;
        } else if ((a == L"--dir" || a == L"--size" || a == L"--caption") && i + 1 < argc) {
            const wchar_t* v = argv[++i];
            if (a == L"--caption") caption = v;
            else if (a == L"--dir") has_dir = true, dir = typed_path(v);
            else {
                wchar_t* end = nullptr;
                size = wcstoul(v, &end, 10);
                if (end == v || *end != L'\0' || size < 1 || size > 32768)
                    return bad("--size takes a number from 1 to 32768, not ", v);
            }
        } else {
            return bad("unknown option for pick: ", a);
        }
    }
    if (!load_library()) return status_no_library;
    std::vector<C> path(size, C(0));
    const auto start = as_argument(dir, C());
    dozova_dialog_options* options = tuning.record();
    // status_yes is 0, so this branch is taken only on a cancel or a failure, whose status is
    // returned as it is.
    if (int status = watched_dialog<C>(caption, L"no folder", [&] {
            const auto text = as_argument(caption, C());
            // Null and empty are kept apart here as well: without --dir the library gets no start
            // folder at all.
            const C* start_folder = has_dir ? start.c_str() : nullptr;
            if (options != nullptr)
                return text_exports<C>::picker_ex()(nullptr, text.c_str(), start_folder, path.data(),
                                                    static_cast<unsigned int>(size), options);
            return text_exports<C>::picker()(nullptr, text.c_str(), start_folder, path.data(),
                                             static_cast<unsigned int>(size));
        }))
        return status;
    // Several folders: the folder they are in, then each name.
    print_texts(path.data(), size);
    return status_yes;
}

// The colour chooser has no W export of its own: --wide takes the W
// caption of choose_color_ex_w.
template <typename C>
int run_color(int argc, wchar_t** argv) {
    std::wstring caption = L"" DOZOVA_TOOL;
    unsigned long rgb = 0;
    // Starts empty, and --flags replaces it, unlike in open and save, where bits are added to
    // fixed ones.
    unsigned int flags = 0;
    tuning_request tuning;
    for (int i = 0; i < argc; ++i) {
        const std::wstring a = argv[i];
        if (int taken = take_tuning(tune_title, argc, argv, &i, &tuning); taken >= 0) {
            if (taken > 0) return taken;
        } else if ((a == L"--rgb" || a == L"--flags" || a == L"--caption") && i + 1 < argc) {
            const wchar_t* v = argv[++i];
            if (a == L"--caption") {
                caption = v;
                continue;
            }
            wchar_t* end = nullptr;
            unsigned long bits = wcstoul(v, &end, 16);
            if (end == v || *end != L'\0') return bad("takes hexadecimal digits, not ", v);
            // Only the size of the number is checked, so a short form is filled from the left:
            // "FF" is 0000FF, a blue.
            if (a == L"--rgb" && bits > 0xFFFFFF) return bad("--rgb takes RRGGBB, not ", v);
            if (a == L"--rgb") rgb = bits;
            else flags = static_cast<unsigned int>(bits);
        } else {
            return bad("unknown option for color: ", a);
        }
    }
    if (!load_library()) return status_no_library;
    // A COLORREF holds red in its lowest byte, the reverse of RRGGBB, so the parts are taken out
    // and put in again: FF8000 gives red 255, green 128 and blue 0, which is 0x000080FF.
    COLORREF color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    dozova_dialog_options* options = tuning.record();
    if (int status = watched_dialog<C>(caption, L"no colour chosen", [&] {
            const auto text = as_argument(caption, C());
            // sizeof(C) is 2 for wchar_t, so --wide comes here even without a tuning option, and
            // options is then null.
            if (options != nullptr || sizeof(C) == 2)
                return text_exports<C>::color_ex()(nullptr, text.c_str(), flags, &color, options);
            // Reached only for char, but compiled for both widths, which is why the caption is
            // narrowed here: in the wide instance text is a wchar_t string and would not fit this
            // export.
            return EXPORT(choose_color)(nullptr, narrowed(caption, CP_ACP).c_str(), flags, &color);
        }))
        return status;
    wchar_t text[8];
    // color now holds the choice, as the export writes it back through the pointer. Six digits and
    // the NUL take 7 of the 8 units.
    swprintf(text, 8, L"%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    out(text);
    return status_yes;
}

// The library's version text.
std::wstring library_version() {
    // Needs load_library to have succeeded; both callers in wmain see to that.
    char text[16];
    EXPORT(dozova_version)(text, sizeof text);
    return printable(text);
}

bool asks_for_help(const wchar_t* argument) {
    return wcscmp(argument, L"--help") == 0 || wcscmp(argument, L"-h") == 0 || wcscmp(argument, L"/?") == 0;
}

int expect_arguments(int argc, int wanted, const std::wstring& command) {
    if (argc < wanted) return bad("too few arguments for ", command);
    if (argc > wanted) return bad("too many arguments for ", command);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // --wide is recognised only as the first argument; after the command it is treated as one of
    // the command's own.
    bool wide = argc >= 2 && wcscmp(argv[1], L"--wide") == 0;
    if (wide) {
        // Shifts the view by one, so that argv[1] is the command in both cases. With --wide alone
        // argc drops to 1, and the next test prints the usage as for an empty command line.
        --argc;
        ++argv;
    }
    if (argc < 2 || asks_for_help(argv[1]) || wcscmp(argv[1], L"help") == 0) {
        // Asked for, the usage is a result and goes to standard output with status 0; for want of
        // a command it is an error message and goes to standard error with status 2.
        write_text(argc < 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE, ascii(usage));
        return argc < 2 ? status_usage : status_yes;
    }
    if (wcscmp(argv[1], L"--version") == 0) {
        // This program's version, then the library's, when it loads.
        out(L"" DOZOVA_TOOL " " DOZOVA_VERSION_TEXT);
        // This program's own line is already out by now, so a caller can get that line together
        // with status 3.
        if (!load_library()) return status_no_library;
        out(ascii(DOZOVA_DLL " ") + library_version());
        return status_yes;
    }
    const std::wstring wide_command = argv[1];
    const std::string command = narrowed(wide_command, CP_UTF8);
    int rest = argc - 2;
    wchar_t** args = argv + 2;
    const command_help* help = nullptr;
    for (const command_help& h : helps)
        if (command == h.name) help = &h;
    if (!help) return bad("unknown command: ", wide_command);
    // Only the first argument after the command is looked at, and help wins over its meaning:
    // "is-dir --help" prints the help and does not test a path of that name.
    if (rest >= 1 && asks_for_help(args[0])) {
        write_text(STD_OUTPUT_HANDLE, ascii(help->text));
        return status_yes;
    }

    // The commands that take options are dispatched from here on and return by themselves; the
    // ones below have a fixed count of arguments.
    if (command == "open" || command == "save") {
        open_request request;
        request.saving = command == "save";
        if (int status = parse_open(rest, args, &request)) return status;
        return wide ? run_open<wchar_t>(request) : run_open<char>(request);
    }
    if (command == "color") return wide ? run_color<wchar_t>(rest, args) : run_color<char>(rest, args);
    if (command == "pick") return wide ? run_pick<wchar_t>(rest, args) : run_pick<char>(rest, args);
    if (command == "browse" || command == "favorites") {
        bool browse = command == "browse";
        return wide ? run_path_dialog<wchar_t>(browse, rest, args) : run_path_dialog<char>(browse, rest, args);
    }

    int wanted = help->arguments;
    // From here on args[0] and args[1] exist wherever the command's row promises them, so the code
    // below reads them without another check.
    if (int status = expect_arguments(rest, wanted, wide_command)) return status;

    int first = 0, second = 0;
    double number = 0;
    if (command == "is-upper" || command == "is-lower" || command == "is-mixed") {
        // The arguments are checked before the library is loaded, so a bad one gives status 2
        // whether or not the library is there.
        if (!parse_character(args[0], &first)) return bad("not a character or number: ", args[0]);
        if (wanted == 2 && !parse_character(args[1], &second)) return bad("not a character or number: ", args[1]);
    }
    if ((command == "get" || command == "put") && !parse_number(args[1], &number))
        return bad("takes a decimal number such as -2.75, .5 or 1e-3, not: ", args[1]);
    // A stored infinity or NaN would come back to every host that reads it.
    if (command == "put" && !isfinite(number)) return bad("not a finite number: ", args[1]);

    // One load serves all the commands that are left; the dialog commands above load it for
    // themselves once their options are read.
    if (!load_library()) return status_no_library;
    if (command == "version") {
        out(library_version());
        return status_yes;
    }
    // The character tests work on codes and not on texts, so they have one export each and --wide
    // changes nothing for them.
    if (command == "is-upper") return yes_no(EXPORT(is_uppercase)(first));
    if (command == "is-lower") return yes_no(EXPORT(is_lowercase)(first));
    if (command == "is-mixed") return yes_no(EXPORT(is_mixed_case)(first, second));
    return wide ? run_text_command<wchar_t>(command, args, number) : run_text_command<char>(command, args, number);
}
