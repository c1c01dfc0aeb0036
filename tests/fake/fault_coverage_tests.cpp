// Every failable platform call of each export's main path made to fail in
// turn, and the error box's own calls failing on top: the export returns its
// documented failure, shows a box exactly when that failure is reported to
// the user (the dialog exports' failures but a cancel and a sort that ran
// out of memory; never for the queries and settings), with the text the
// user reads for that call's failure, leaves the caller's buffer as such a
// failure leaves it, and holds nothing afterwards. This is the home of the
// exports' failure paths: the other fake tests check what reaches the
// system and what comes back.
#include <windows.h>
#include <commdlg.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"
#include "selection_list.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

// An arbitrary handle value that run_with_failure looks for in the recorded boxes, so an export
// that drops or replaces its owner argument is caught.
HWND owner() { return reinterpret_cast<HWND>(0x777); }
const char* const caption = "Fault caption";
// Counts calls of run_with_failure, the repeats with a failing box included, but not the clean
// runs in cover.
int points_visited;

// The failures an export works around and still succeeds.
struct recovering_calls {
    // Empty means that each failure must give the scenario's failure result.
    std::vector<fake::call_id> ids;
    // Deliberately not explicit: a scenario row can then give a bare call id in this position. The
    // default, call_id_count, stands for no call and is left out of the list.
    recovering_calls(fake::call_id id = fake::call_id_count) {
        if (id != fake::call_id_count) ids.push_back(id);
    }
    recovering_calls(std::initializer_list<fake::call_id> list) : ids(list) {}
    // Matches by kind of call, not by position. Listing heap_alloc says that every heap_alloc the
    // scenario makes may fail without harm, so list a kind only when that holds throughout the
    // path.
    bool has(fake::call_id id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
};

struct scenario {
    const char* name;
    std::function<void()> prepare;   // after fresh_process
    std::function<int()> run;        // the export's result, as an int
    int success;                     // the result without failures
    int failure;                     // the documented failure result
    // Whether a failure of this call, given what ran before it, shows a box.
    std::function<bool(fake::call_id)> shows_box;
    // Whether the caller's buffer holds what a failure leaves there, given
    // whether the failure was told in a box.
    std::function<bool(bool told)> leaves;
    // A failure the export works around and still succeeds.
    recovering_calls recovers = recovering_calls();
    // A UTF-16 companion, whose boxes are W boxes.
    bool wide = false;
};

// What the user reads when a call fails as the fake layer fails it: the
// system's text for the status or the error that failure gives, or the
// common dialogs' extended error.
struct told_failure {
    fake::call_id call;
    std::string text;
    bool system_text;  // the system's, which a failing FormatMessage leaves out
};
const told_failure* told_failure_of(fake::call_id call) {
    const std::string dialog_failure = "CommDlgExtendedError() returned err code 65535";
    static const std::vector<told_failure> table = {
        {fake::heap_alloc, system_text(ERROR_NOT_ENOUGH_MEMORY), true},
        {fake::heap_zero_alloc, system_text(ERROR_NOT_ENOUGH_MEMORY), true},
        {fake::OleInitialize, system_text(static_cast<DWORD>(E_OUTOFMEMORY)), true},
        {fake::SHGetSpecialFolderLocation, system_text(static_cast<DWORD>(E_FAIL)), true},
        {fake::SHGetPathFromIDListA, system_text(ERROR_PATH_NOT_FOUND), true},
        {fake::SHGetPathFromIDListW, system_text(ERROR_PATH_NOT_FOUND), true},
        {fake::SHGetMalloc, system_text(static_cast<DWORD>(E_OUTOFMEMORY)), true},
        {fake::GetOpenFileNameA, dialog_failure, false},
        {fake::GetOpenFileNameW, dialog_failure, false},
        {fake::GetSaveFileNameA, dialog_failure, false},
        {fake::GetSaveFileNameW, dialog_failure, false},
        {fake::ChooseColorA, dialog_failure, false},
        {fake::CoCreateInstance, system_text(static_cast<DWORD>(REGDB_E_CLASSNOTREG)), true},
        {fake::file_dialog_get_options, system_text(static_cast<DWORD>(E_FAIL)), true},
        {fake::file_dialog_set_options, system_text(static_cast<DWORD>(E_INVALIDARG)), true},
        {fake::file_dialog_show, system_text(static_cast<DWORD>(E_FAIL)), true},
        {fake::file_dialog_get_result, system_text(static_cast<DWORD>(E_UNEXPECTED)), true},
        {fake::shell_item_get_display_name, system_text(static_cast<DWORD>(E_FAIL)), true},
        {fake::WideCharToMultiByte, system_text(ERROR_INVALID_PARAMETER), true},
        {fake::file_dialog_set_title, system_text(static_cast<DWORD>(E_INVALIDARG)), true},
        {fake::file_dialog_set_ok_button_label, system_text(static_cast<DWORD>(E_INVALIDARG)), true},
        {fake::file_dialog_set_file_name_label, system_text(static_cast<DWORD>(E_INVALIDARG)), true},
        {fake::file_dialog_set_client_guid, system_text(static_cast<DWORD>(E_INVALIDARG)), true},
        {fake::file_dialog_get_results, system_text(static_cast<DWORD>(E_UNEXPECTED)), true},
        {fake::shell_item_array_get_count, system_text(static_cast<DWORD>(E_UNEXPECTED)), true},
        {fake::shell_item_array_get_item_at, system_text(static_cast<DWORD>(E_INVALIDARG)), true},
    };
    for (const told_failure& t : table)
        if (t.call == call) return &t;
    return nullptr;
}

// Runs a scenario with the nth failable call failing (and the box's own
// FormatMessage or MessageBox too when extra is one of them).
void run_with_failure(const scenario& s, int nth, fake::call_id extra) {
    fresh_process();
    s.prepare();
    fake::fail_nth_failable(nth);
    if (extra != fake::call_id_count) fake::fail(extra);
    int result = s.run();
    fake::call_id failed = fake::failed_call();
    ++points_visited;
    ROW("%s, call %d (%s) failing%s%s", s.name, nth, fake::call_name(failed),
        extra == fake::call_id_count ? "" : ", and the box's ", extra == fake::call_id_count ? "" : fake::call_name(extra));
    bool told = failed != fake::call_id_count && s.shows_box(failed);
    bool succeeds = failed == fake::call_id_count || s.recovers.has(failed);
    CHECK_EQ(result, succeeds ? s.success : s.failure);
    if (!succeeds) CHECK(s.leaves(told));
    size_t boxes_expected = told && extra != fake::MessageBoxA && extra != fake::MessageBoxW ? 1 : 0;
    CHECK_EQ(fake::boxes().size(), boxes_expected);
    if (boxes_expected == 1 && !fake::boxes().empty()) {
        const fake::shown_box& box = fake::boxes()[0];
        CHECK(box.owner == owner() && box.caption == caption && box.style == MB_ICONERROR && box.wide == s.wide);
        const told_failure* expected = told_failure_of(failed);
        if (CHECK(expected != nullptr)) {
            if (expected->system_text && (extra == fake::FormatMessageA || extra == fake::FormatMessageW))
                CHECK(box.text_null);
            else
                CHECK_EQ(box.text, expected->text);
        }
    }
    CHECK(only_kept_state_held());
}

// Runs the scenario once cleanly to learn how many failable calls it makes, then once for each of
// them with that call failing. A failure that shows a box is run twice more. With 5 failable
// calls, 2 of them reported, that is 1 + 5 + 2 * 2 = 10 runs, 9 of which count in points_visited.
void cover(const scenario& s) {
    fresh_process();
    s.prepare();
    int clean = s.run();
    // Saved now, because the runs below change the fake's count.
    int failable = fake::failable_calls_made();
    // The clean run is the baseline: with a wrong result or a box, the count would belong to some
    // other path than the main one.
    REQUIRE(CHECK_EQ(clean, s.success));
    REQUIRE(CHECK(fake::boxes().empty()));
    // A failing run is the same as the clean one up to call nth and may differ only after it, so
    // counting on the clean run reaches each call. This depends on fresh_process giving every run
    // the same starting state, first-use work included.
    for (int nth = 1; nth <= failable; ++nth) {
        run_with_failure(s, nth, fake::call_id_count);
        // Looks at the boxes left by the run just made. The failing calls must match the
        // scenario's width, or the box would be shown undisturbed.
        if (!fake::boxes().empty()) {
            run_with_failure(s, nth, s.wide ? fake::FormatMessageW : fake::FormatMessageA);
            run_with_failure(s, nth, s.wide ? fake::MessageBoxW : fake::MessageBoxA);
        }
    }
    printf("    %s: %d failable calls on the main path\n", s.name, failable);
}

bool always(fake::call_id) { return true; }
bool never(fake::call_id) { return false; }
bool no_buffer(bool) { return true; }

char file_buffer[8192];
char path_buffer[MAX_PATH];
// Filled again by prepare before each run, so nothing a run does to the text carries over to the
// next.
char probe_text[MAX_PATH];
const wchar_t* const wide_caption = L"Fault caption";
// The wide rows pass 8192 as the size, not sizeof, which would give 16384 bytes where the export
// counts units.
wchar_t wide_file_buffer[8192];
wchar_t wide_path_buffer[MAX_PATH];
// Fills the recovers position in rows that only need to reach the wide flag after it.
const fake::call_id no_call = fake::call_id_count;

// A buffer marked before the call, and whether it still is from a unit on.
template <typename C, size_t n>
void mark(C (&buffer)[n]) {
    std::fill(buffer, buffer + n, C('G'));
}
template <typename C, size_t n>
bool marked(const C (&buffer)[n], size_t from = 0) {
    return std::all_of(buffer + from, buffer + n, [](C unit) { return unit == C('G'); });
}

// An entry found with all three of its times set.
WIN32_FIND_DATAA entry_with_times() {
    WIN32_FIND_DATAA entry{};
    entry.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    entry.ftLastWriteTime = entry.ftLastAccessTime = entry.ftCreationTime = {0x12345678, 0x01D00000};
    return entry;
}

// A folder of more than 260 units, made through its \\?\ form.
std::wstring long_folder() {
    // The root has 12 units and each of the five levels adds a backslash and 50 letters: 12 + 5 *
    // 51 = 267.
    std::wstring folder = L"C:\\FaultLong";
    // CreateDirectoryW makes only the last component, so each parent must come first. The result
    // is ignored because the folders may remain from an earlier run.
    CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    for (int i = 0; i < 5; ++i) {
        folder += L"\\" + std::wstring(50, static_cast<wchar_t>(L'a' + i));
        CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    }
    // Returned without the prefix, so is_a_directory_w has to cope with the long plain path
    // itself.
    return folder;
}

}  // namespace

TEST_CASE("fault coverage: every failable call of every export, in turn") {
    points_visited = 0;
    const std::string selection = make_selection_list("C:\\Data", scrambled_names(300)).bytes;
    const std::wstring wide_selection = fake::utf16(selection);
    // What the open dialog leaves: nothing after a failure it tells, the
    // choice in the dialog's order after a sort that ran out of memory.
    auto open_leaves = [&](bool told) {
        return told ? file_buffer[0] == '\0' : std::string(file_buffer, selection.size()) == selection;
    };
    auto wide_open_leaves = [&](bool told) {
        return told ? wide_file_buffer[0] == L'\0'
                    : std::wstring(wide_file_buffer, wide_selection.size()) == wide_selection;
    };
    const std::vector<scenario> scenarios = {
        {"commdlg_open from Favorites, first use, 300 names sorted",
         [&] { fake::answer_dialogs({{TRUE, selection, 8, 1, 0, ""}}); },
         [] { return commdlg_open(owner(), caption, OFN_EXPLORER | OFN_ALLOWMULTISELECT, "A|*.a|B|*.b", 1,
                                  nullptr, sizeof file_buffer, file_buffer, 0); },
         1, 0,
         // Failures once the dialog has returned a choice are the sort's: silent.
         [](fake::call_id failed) {
             return failed == fake::GetOpenFileNameA || fake::calls(fake::GetOpenFileNameA) == 0;
         },
         open_leaves},
        {"commdlg_open in the current directory",
         [] { fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 1, 0, ""}}); },
         [] { return commdlg_open(owner(), caption, OFN_EXPLORER, "A|*.a", 0, "", sizeof file_buffer,
                                  file_buffer, 0); },
         1, 0,
         // A failing GetCurrentDirectoryA only leaves the start folder to the dialog.
         [](fake::call_id failed) { return failed != fake::GetCurrentDirectoryA; },
         [](bool) { return file_buffer[0] == '\0'; }, fake::GetCurrentDirectoryA},
        {"favorites_path", [] {},
         [] {
             mark(path_buffer);
             return favorites_path(owner(), caption, path_buffer);
         },
         1, 0, always, [](bool) { return marked(path_buffer); }},
        {"browse_folder", [] {},
         [] {
             mark(path_buffer);
             return browse_folder(owner(), caption, path_buffer);
         },
         1, 0,
         // A browser that returns no item list is a cancel.
         [](fake::call_id failed) { return failed != fake::SHBrowseForFolderA; },
         [](bool) { return marked(path_buffer); }},
        {"is_a_directory of a folder with a trailing backslash", [] { strcpy(probe_text, "C:\\windows\\"); },
         [] { return is_a_directory(probe_text); }, 1, 0, never,
         [](bool) { return strcmp(probe_text, "C:\\windows\\") == 0; }},
        // The lookup finds no root; its failure leads to the root rule anyway.
        {"is_a_directory of a drive root", [] { strcpy(probe_text, "C:\\"); },
         [] { return is_a_directory(probe_text); }, 1, 0, never, [](bool) { return strcmp(probe_text, "C:\\") == 0; },
         fake::FindFirstFileA},
        {"is_a_file", [] {}, [] { return is_a_file("C:\\windows\\win.ini"); }, 1, 0, never, no_buffer},
        {"is_a_file of an entry with all three times", [] { fake::every_lookup_finds(entry_with_times()); },
         [] { return is_a_file("C:\\entry.txt"); }, 1, 0, never, no_buffer},
        // The separator a failed locale call wrote is taken back.
        {"decimal_pt", [] {},
         [] {
             mark(path_buffer);
             return decimal_pt(path_buffer, 8);
         },
         2, 0, never, [](bool) { return path_buffer[0] == '\0' && marked(path_buffer, 1); }},
        {"put_kiv_settings_double", [] {}, [] { return put_kiv_settings_double("Fault", 2.0); }, -1, 0, never,
         no_buffer},
        {"get_kiv_settings_double", [] { put_kiv_settings_double("Fault", 2.0); fake::reset(); },
         [] { return static_cast<int>(get_kiv_settings_double("Fault", -9.0)); }, 2, -9, never, no_buffer},
    };
    static const std::wstring deep = long_folder();
    const std::vector<scenario> wide_scenarios = {
        {"commdlg_open_w from Favorites, first use, 300 names sorted",
         [&] { fake::answer_dialogs({{TRUE, selection, 8, 1, 0, ""}}); },
         [] { return commdlg_open_w(owner(), wide_caption, OFN_EXPLORER | OFN_ALLOWMULTISELECT, L"A|*.a|B|*.b", 1,
                                    nullptr, 8192, wide_file_buffer, 0); },
         1, 0,
         [](fake::call_id failed) {
             return failed == fake::GetOpenFileNameW || fake::calls(fake::GetOpenFileNameW) == 0;
         },
         wide_open_leaves, no_call, true},
        {"commdlg_open_w in the current directory",
         [] { fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 1, 0, ""}}); },
         [] { return commdlg_open_w(owner(), wide_caption, OFN_EXPLORER, L"A|*.a", 0, L"", 8192,
                                    wide_file_buffer, 0); },
         1, 0, [](fake::call_id failed) { return failed != fake::GetCurrentDirectoryW; },
         [](bool) { return wide_file_buffer[0] == L'\0'; }, fake::GetCurrentDirectoryW, true},
        {"favorites_path_w", [] {},
         [] {
             mark(wide_path_buffer);
             return favorites_path_w(owner(), wide_caption, wide_path_buffer);
         },
         1, 0, always, [](bool) { return marked(wide_path_buffer); }, no_call, true},
        {"browse_folder_w", [] {},
         [] {
             mark(wide_path_buffer);
             return browse_folder_w(owner(), wide_caption, wide_path_buffer);
         },
         1, 0, [](fake::call_id failed) { return failed != fake::SHBrowseForFolderW; },
         [](bool) { return marked(wide_path_buffer); }, no_call, true},
        {"is_a_directory_w of a folder with a trailing backslash", [] {},
         [] { return is_a_directory_w(L"C:\\windows\\"); }, 1, 0, never, no_buffer, no_call, true},
        {"is_a_directory_w of a drive root", [] {}, [] { return is_a_directory_w(L"C:\\"); }, 1, 0, never, no_buffer,
         fake::FindFirstFileW, true},
        {"is_a_directory_w of \\\\?\\C:\\", [] {}, [] { return is_a_directory_w(L"\\\\?\\C:\\"); }, 1, 0,
         never, no_buffer, fake::FindFirstFileW, true},
        {"is_a_directory_w of a folder past 260 units", [] {}, [] { return is_a_directory_w(deep.c_str()); }, 1, 0,
         never, no_buffer, no_call, true},
        {"is_a_file_w", [] {}, [] { return is_a_file_w(L"C:\\windows\\win.ini"); }, 1, 0, never, no_buffer, no_call,
         true},
        {"decimal_pt_w", [] {},
         [] {
             mark(wide_path_buffer);
             return decimal_pt_w(wide_path_buffer, 8);
         },
         2, 0, never, [](bool) { return wide_path_buffer[0] == L'\0' && marked(wide_path_buffer, 1); }, no_call, true},
        {"put_kiv_settings_double_w", [] {}, [] { return put_kiv_settings_double_w(L"Fault\u0100", 2.0); }, -1, 0,
         never, no_buffer, no_call, true},
        {"get_kiv_settings_double_w", [] { put_kiv_settings_double_w(L"Fault\u0100", 2.0); fake::reset(); },
         [] { return static_cast<int>(get_kiv_settings_double_w(L"Fault\u0100", -9.0)); }, 2, -9, never, no_buffer,
         no_call, true},
    };
    static COLORREF color;
    const std::vector<scenario> later_dialogs = {
        {"commdlg_save from Favorites, first use",
         [] { fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 1, 0, ""}}); },
         [] {
             strcpy(file_buffer, "proposed");
             return commdlg_save(owner(), caption, OFN_OVERWRITEPROMPT, "A|*.a", 1, nullptr, "txt",
                                 sizeof file_buffer, file_buffer);
         },
         1, 0, always, [](bool) { return file_buffer[0] == '\0'; }},
        {"commdlg_save_w in the current directory",
         [] { fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 1, 0, ""}}); },
         [] {
             wcscpy(wide_file_buffer, L"proposed");
             return commdlg_save_w(owner(), wide_caption, 0, L"A|*.a", 0, nullptr, L"txt", 8192, wide_file_buffer);
         },
         1, 0, [](fake::call_id failed) { return failed != fake::GetCurrentDirectoryW; },
         [](bool) { return wide_file_buffer[0] == L'\0'; }, fake::GetCurrentDirectoryW, true},
        {"choose_color", [] { fake::answer_choosers({{TRUE, RGB(1, 2, 3), {}, 0}}); },
         [] {
             color = RGB(9, 8, 7);
             return choose_color(owner(), caption, 0, &color);
         },
         1, 0, always, [](bool) { return color == RGB(9, 8, 7); }},
    };
    for (const scenario& s : scenarios) cover(s);
    for (const scenario& s : wide_scenarios) cover(s);
    // A start folder that cannot be made an item leaves the picker where it
    // would start; a cancel is no failure.
    const recovering_calls start_folder_calls = {fake::SHCreateItemFromParsingName, fake::file_dialog_set_folder};
    const recovering_calls ansi_start_folder_calls = {fake::SHCreateItemFromParsingName, fake::file_dialog_set_folder,
                                                      fake::MultiByteToWideChar, fake::heap_alloc};
    const std::vector<scenario> pickers = {
        {"pick_folder with a start folder", [] {},
         [] {
             mark(path_buffer);
             return pick_folder(owner(), caption, "C:\\start", path_buffer, MAX_PATH);
         },
         1, 0, [&](fake::call_id failed) { return !ansi_start_folder_calls.has(failed); },
         [](bool) { return path_buffer[0] == '\0'; }, ansi_start_folder_calls},
        {"pick_folder_w with a start folder", [] {
             fake::current.shell_item_get_display_name = [](IShellItem*, SIGDN, LPWSTR* name) {
                 *name = fake::new_task_text("C:\\\xE6\x97\xA5");
                 return S_OK;
             };
         },
         [] {
             mark(wide_path_buffer);
             return pick_folder_w(owner(), wide_caption, L"C:\\start", wide_path_buffer, MAX_PATH);
         },
         1, 0, [&](fake::call_id failed) { return !start_folder_calls.has(failed); },
         [](bool) { return wide_path_buffer[0] == L'\0'; }, start_folder_calls, true},
    };
    for (const scenario& s : later_dialogs) cover(s);
    for (const scenario& s : pickers) cover(s);
    // The _ex exports, each with all its record asks of it: a title in the
    // code page for the A dialogs, a purpose whose record is new, labels,
    // several folders. A title or label the window does not take is no
    // failure.
    static dozova_dialog_options options;
    auto tuned = [](const wchar_t* purpose, int several) {
        options = dozova_dialog_options{};
        options.size = sizeof options;
        options.title = L"Fault title";
        options.ok_label = L"Fault label";
        options.file_name_label = L"Fault name";
        options.purpose = purpose;
        options.file_type = 2;
        options.several = several;
        return &options;
    };
    auto two_folders = [] {
        fake::current.shell_item_array_get_count = [](IShellItemArray*, DWORD* count) {
            *count = 2;
            return S_OK;
        };
        static int next;
        next = 0;
        fake::current.shell_item_get_display_name = [](IShellItem*, SIGDN, LPWSTR* name) {
            *name = fake::new_task_text(next++ == 0 ? "C:\\Data\\b" : "C:\\Data\\a");
            return S_OK;
        };
    };
    // The browser and the chooser call back as Windows' do.
    auto calling_back = [] {
        auto browser = [](auto* browse) -> LPITEMIDLIST {
            if (browse->lpfn) browse->lpfn(reinterpret_cast<HWND>(0x7373), BFFM_INITIALIZED, 0, browse->lParam);
            return fake::new_item_list();
        };
        fake::current.SHBrowseForFolderA = [=](BROWSEINFOA* b) { return browser(b); };
        fake::current.SHBrowseForFolderW = [=](BROWSEINFOW* b) { return browser(b); };
        fake::current.ChooseColorA = [](CHOOSECOLORA* chooser) -> BOOL {
            chooser->lpfnHook(reinterpret_cast<HWND>(0x7474), WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(chooser));
            chooser->rgbResult = RGB(1, 2, 3);
            return TRUE;
        };
    };
    const recovering_calls window_calls = {fake::SetWindowTextW, fake::SendMessageW};
    const std::vector<scenario> tuned_dialogs = {
        {"commdlg_open_ex with a title, a new purpose and a type",
         [] { fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 2, 0, ""}}); },
         [=] {
             return commdlg_open_ex(owner(), caption, OFN_EXPLORER, "A|*.a|B|*.b", 0, "C:\\Data", sizeof file_buffer,
                                    file_buffer, 0, tuned(L"fault import", 0));
         },
         1, 0, always, [](bool) { return file_buffer[0] == '\0'; }},
        {"commdlg_save_ex_w with a title, a new purpose and a type",
         [] { fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 2, 0, ""}}); },
         [=] {
             wcscpy(wide_file_buffer, L"proposed");
             return commdlg_save_ex_w(owner(), wide_caption, 0, L"A|*.a|B|*.b", 0, L"C:\\Data", nullptr, 8192,
                                      wide_file_buffer, tuned(L"fault export", 0));
         },
         1, 0, always, [](bool) { return wide_file_buffer[0] == L'\0'; }, no_call, true},
        {"pick_folder_ex with everything, two folders", two_folders,
         [=] {
             mark(path_buffer);
             return pick_folder_ex(owner(), caption, nullptr, path_buffer, MAX_PATH, tuned(L"fault pick", 1));
         },
         1, 0, always, [](bool) { return path_buffer[0] == '\0'; }},
        {"pick_folder_ex_w with everything, two folders", two_folders,
         [=] {
             mark(wide_path_buffer);
             return pick_folder_ex_w(owner(), wide_caption, nullptr, wide_path_buffer, MAX_PATH,
                                     tuned(L"fault pick", 1));
         },
         1, 0, always, [](bool) { return wide_path_buffer[0] == L'\0'; }, no_call, true},
        {"browse_folder_ex with a title and a label", calling_back,
         [=] {
             mark(path_buffer);
             return browse_folder_ex(owner(), caption, path_buffer, tuned(nullptr, 0));
         },
         1, 0, [&](fake::call_id failed) { return failed != fake::SHBrowseForFolderA && !window_calls.has(failed); },
         [](bool) { return marked(path_buffer); }, window_calls},
        {"choose_color_ex_w with a title", calling_back,
         [=] {
             color = RGB(9, 8, 7);
             return choose_color_ex_w(owner(), wide_caption, 0, &color, tuned(nullptr, 0));
         },
         1, 0, [&](fake::call_id failed) { return !window_calls.has(failed); },
         [](bool) { return color == RGB(9, 8, 7); }, window_calls, true},
    };
    for (const scenario& s : tuned_dialogs) cover(s);
    printf("    %d failure points visited\n", points_visited);
}

// With no failable call, cover would have nothing to vary for these exports. Their results are
// ignored; only the absence of platform calls and held resources matters here.
TEST_CASE("fault coverage: the exports with no platform calls never fail") {
    fresh_process();
    char buffer[8];
    dozova_version(buffer, sizeof buffer);
    is_uppercase('A');
    is_lowercase('a');
    is_mixed_case('a', 'B');
    CHECK_EQ(fake::failable_calls_made(), 0);
    CHECK(fake::nothing_held());
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 200, prepare_window); }
