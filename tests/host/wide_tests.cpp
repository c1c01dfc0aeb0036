// The UTF-16 companions under Wine with names outside any code page, chosen
// in the real dialogs. "wide:" cases share the suite's prefix; "wide shell
// folders:", "wide desktop:" and "wide deep desktop:" cases move the user's
// Favorites or desktop and each run in a prefix of their own. A desktop case runs alone in its process: the shell reads the
// desktop's folder once, at its first use.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "check.h"
#include "library.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

const unsigned int multi = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
const wchar_t* const filter = L"Text files|*.txt|All files|*.*";
const char* const caption = "Wide test";
const wchar_t* const wide_caption = L"Wide test";
const int file_name_box = 0x47c;  // cmb13, in the Explorer-style dialog
const int old_file_name_box = 0x480;  // edt1, in the old-style dialog

// Japanese, Greek, an emoji (a surrogate pair), and a letter whose best-fit
// ANSI form names another file beside it.
const wchar_t* const japanese = L"\u65E5\u672C\u8A9E.txt";
const wchar_t* const greek = L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.txt";
const wchar_t* const emoji = L"emoji\xD83D\xDE00.txt";
const wchar_t* const macron = L"\u0100bc.txt";
const wchar_t* const plain = L"Abc.txt";
const wchar_t* const katakana_folder = L"C:\\\u30D5\u30A9\u30EB\u30C0";

void make_files(const std::wstring& folder, const std::vector<std::wstring>& names) {
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const std::wstring& name : names) {
        HANDLE f = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(f);
    }
}

std::wstring units(const wchar_t* p, size_t n) { return std::wstring(p, n); }

// A folder and its names as the dialog's multi-selection has them.
std::wstring name_list(const std::wstring& folder, const std::vector<std::wstring>& names) {
    std::wstring list = folder + L'\0';
    for (const std::wstring& name : names) list += name + L'\0';
    return list + L'\0';
}

// UTF-8 for a check's message.
std::string utf8(const std::wstring& text) {
    std::string out(text.size() * 4 + 1, '\0');
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0],
                                static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<size_t>(n));
    return out;
}

#define CHECK_WIDE(actual, expected) CHECK_EQ(utf8(actual), utf8(expected))

struct wide_visit {
    const char* title = "Open";    // null: any
    int name_box = file_name_box;  // old_file_name_box in the old-style dialog
    bool opened = false;
    wchar_t folder_shown[MAX_PATH] = L"";
    std::wstring typed;  // names to type and confirm; empty cancels
    const wchar_t* box_caption = nullptr;  // a box titled so is expected
    message_box_seen box{};
    bool no_box = false;
};

// Calls commdlg_open_w while a second thread answers the dialog as visit says.
int open_dialog_w(wide_visit& visit, unsigned int flags, int start_in_favorites, const wchar_t* initial_dir,
                  unsigned int size, wchar_t* buffer, int sort_order) {
    const wchar_t* call_caption = visit.box_caption ? visit.box_caption : wide_caption;
    person_beside person([&](person_beside& self) {
        HWND dialog = wait_for_file_dialog(visit.title, 15000);
        if (!dialog) return false;
        visit.opened = true;
        SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(visit.folder_shown));
        if (visit.typed.empty()) {
            press_button(dialog, IDCANCEL);
        } else {
            SetDlgItemTextW(dialog, visit.name_box, visit.typed.c_str());
            press_button(dialog, IDOK);
        }
        if (visit.box_caption) {
            visit.box = answer_message_box(visit.box_caption, 10000);
            return visit.box.found;
        }
        visit.no_box = self.no_box_until_return(caption, &visit.box);
        return true;
    });
    int result = dozova().commdlg_open_w(test_owner_window(), call_caption, flags, filter, start_in_favorites,
                                         initial_dir, size, buffer, sort_order);
    CHECK(person.finish());
    if (visit.opened && !visit.box_caption) CHECK(visit.no_box);
    return result;
}

// Opens each item of the browser's tree on the way from its root, the
// desktop, through the given names, and selects the last.
bool select_in_tree(HWND browser, const std::vector<std::wstring>& names) {
    HWND tree = FindWindowExW(browser, nullptr, WC_TREEVIEWW, nullptr);
    if (tree == nullptr) return false;
    LPARAM item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    for (const std::wstring& name : names) {
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, item);
        LPARAM child = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, item);
        for (; child != 0; child = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, child)) {
            wchar_t text[MAX_PATH] = L"";
            TVITEMW query{};
            query.mask = TVIF_TEXT;
            query.hItem = reinterpret_cast<HTREEITEM>(child);
            query.pszText = text;
            query.cchTextMax = MAX_PATH;
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
            if (name == text) break;
        }
        if (child == 0) return false;
        item = child;
    }
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, item);
    return true;
}

// Presses OK in the folder browser once the folder down the desktop's tree
// through names is selected (its root, the desktop, without names); box is
// what came before the call returned, if anything did.
int browse_desktop(bool wide, wchar_t* wide_path, char* path, message_box_seen* box,
                   const std::vector<std::wstring>& names = {}) {
    person_beside person([&](person_beside& self) {
        HWND browser = wait_for_folder_browser(15000);
        if (!browser) return false;
        if (!select_in_tree(browser, names)) {
            press_button(browser, IDCANCEL);
            return false;
        }
        press_button(browser, IDOK);
        self.no_box_until_return(caption, box);
        return true;
    });
    int result = wide ? dozova().browse_folder_w(test_owner_window(), wide_caption, wide_path)
                      : dozova().browse_folder(test_owner_window(), caption, path);
    CHECK(person.finish());
    return result;
}

// Creates each folder on the way to path, through its \\?\ form.
void make_folders(const std::wstring& path) {
    for (size_t at = path.find(L'\\', 3); ; at = path.find(L'\\', at + 1)) {
        CreateDirectoryW((L"\\\\?\\" + path.substr(0, at)).c_str(), nullptr);
        if (at == std::wstring::npos) break;
    }
}

const wchar_t* const shell_folders_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

void set_shell_folder(const wchar_t* name, const std::wstring& path) {
    HKEY key;
    REQUIRE(RegCreateKeyExW(HKEY_CURRENT_USER, shell_folders_key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr) == ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                   static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

}  // namespace

TEST_CASE("wide: a multi-selection of names outside the code page, in each sort order") {
    const std::wstring folder = L"C:\\Wide";
    make_files(folder, {japanese, greek, emoji, macron, plain});
    // UTF-16 units as unsigned numbers, A-Z folded: a, e, U+0100, U+0395, U+65E5.
    const std::wstring ascending = name_list(folder, {plain, emoji, macron, greek, japanese});
    const std::wstring descending = name_list(folder, {japanese, greek, macron, emoji, plain});
    const std::wstring dialog_order = name_list(folder, {japanese, greek, emoji, macron, plain});
    std::wstring typed;
    for (const wchar_t* name : {japanese, greek, emoji, macron, plain}) typed += L"\"" + std::wstring(name) + L"\" ";
    struct row {
        int sort_order;
        const std::wstring& expected;
    };
    const row rows[] = {{0, ascending}, {1, descending}, {2, dialog_order}};
    for (const row& r : rows) {
        ROW("sort order %d", r.sort_order);
        static wchar_t buffer[4096];
        wmemset(buffer, L'x', 4096);
        wide_visit visit;
        visit.typed = typed;
        int result = open_dialog_w(visit, multi, 0, folder.c_str(), 4096, buffer, r.sort_order);
        REQUIRE(visit.opened);
        CHECK_EQ(result, 1);
        CHECK_WIDE(units(buffer, r.expected.size()), r.expected);
        CHECK_EQ(buffer[r.expected.size()], L'x');
    }
}

TEST_CASE("wide: a single choice in a folder outside the code page is the exact path") {
    // Ābc.txt beside Abc.txt: the ANSI form of the one names the other.
    make_files(katakana_folder, {japanese, plain, macron, emoji});
    for (const wchar_t* name : {japanese, plain, macron, emoji}) {
        ROW("%s", utf8(name).c_str());
        static wchar_t buffer[1024];
        wide_visit visit;
        visit.typed = name;
        REQUIRE(open_dialog_w(visit, OFN_EXPLORER | OFN_FILEMUSTEXIST, 0, katakana_folder, 1024, buffer, 0) == 1);
        const std::wstring expected = std::wstring(katakana_folder) + L"\\" + name;
        CHECK_WIDE(buffer, expected);
        CHECK_EQ(dozova().is_a_file_w(buffer), 1);
    }
}

TEST_CASE("wide: cancel gives 0, an empty buffer and no box") {
    static wchar_t buffer[1024];
    wmemset(buffer, L'x', 1024);
    wide_visit visit;
    CHECK_EQ(open_dialog_w(visit, multi, 0, L"C:\\Wide", 1024, buffer, 0), 0);
    CHECK(visit.opened);
    CHECK_EQ(buffer[0], L'\0');
    CHECK_EQ(buffer[1], L'x');
}

TEST_CASE("wide: a multi-selection one unit too long fails with 12291 and writes nothing past the size") {
    // Wine's W dialog writes the whole list whatever nMaxFile says.
    make_files(L"C:\\Wide", {japanese, greek});
    const std::wstring list = name_list(L"C:\\Wide", {japanese, greek});
    const unsigned int needed = static_cast<unsigned int>(list.size());
    // The caption of the box is shown whole.
    const wchar_t* const unicode_caption = L"Wide \u65E5\u672C";
    for (unsigned int size : {needed, needed - 1, 20u, 5u}) {
        ROW("%u units for %u", size, needed);
        wchar_t buffer[200];
        wmemset(buffer, L'G', 200);
        wide_visit visit;
        visit.typed = L"\"" + std::wstring(japanese) + L"\" \"" + greek + L"\"";
        if (size < needed) visit.box_caption = unicode_caption;
        int result = open_dialog_w(visit, multi, 0, L"C:\\Wide", size, buffer, 2);
        REQUIRE(visit.opened);
        if (size == needed) {
            CHECK_EQ(result, 1);
            CHECK_WIDE(units(buffer, needed), list);
        } else {
            CHECK_EQ(result, 0);
            CHECK_EQ(buffer[0], L'\0');
            REQUIRE(visit.box.found);
            CHECK_WIDE(visit.box.wide_text, std::wstring(L"CommDlgExtendedError() returned err code 12291"));
            CHECK_WIDE(visit.box.title, std::wstring(unicode_caption));
            CHECK(visit.box.error_icon);
        }
        CHECK_WIDE(units(buffer + size, 200 - size), std::wstring(200 - size, L'G'));
    }
}

TEST_CASE("wide: an old-style choice that does not fit, by 1, 2 or 3 units, fails with 12291") {
    // Wine's old-style dialog cuts its one text to the size it is told and
    // returns TRUE.
    make_files(L"C:\\Old", {L"b.txt"});
    const std::wstring chosen = L"C:\\Old\\b.txt";
    const unsigned int needed = static_cast<unsigned int>(chosen.size() + 1);
    for (unsigned int size : {needed, needed - 1, needed - 2, needed - 3}) {
        ROW("%u units for %u", size, needed);
        wchar_t buffer[64];
        wmemset(buffer, L'G', 64);
        wide_visit visit;
        visit.title = nullptr;  // any: under Wine its W form has no title
        visit.name_box = old_file_name_box;
        visit.typed = L"b.txt";
        if (size < needed) visit.box_caption = wide_caption;
        int result = open_dialog_w(visit, OFN_ALLOWMULTISELECT, 0, L"C:\\Old", size, buffer, 2);
        REQUIRE(visit.opened);
        if (size == needed) {
            CHECK_EQ(result, 1);
            CHECK_WIDE(units(buffer, needed - 1), chosen);
        } else {
            CHECK_EQ(result, 0);
            CHECK_EQ(buffer[0], L'\0');
            REQUIRE(visit.box.found);
            CHECK_WIDE(visit.box.wide_text, std::wstring(L"CommDlgExtendedError() returned err code 12291"));
        }
        CHECK_WIDE(units(buffer + size, 64 - size), std::wstring(64 - size, L'G'));
    }
}

TEST_CASE("wide shell folders: Favorites outside the code page, found and started in") {
    const std::wstring favorites = L"C:\\\u304A\u6C17\u306B\u5165\u308A";
    CreateDirectoryW(favorites.c_str(), nullptr);
    set_shell_folder(L"Favorites", favorites);
    wchar_t path[MAX_PATH];
    wmemset(path, L'G', MAX_PATH);
    REQUIRE(dozova().favorites_path_w(test_owner_window(), wide_caption, path) == 1);
    CHECK_WIDE(path, favorites);
    CHECK_EQ(path[favorites.size() + 1], L'G');

    static wchar_t buffer[1024];
    wide_visit visit;
    open_dialog_w(visit, multi, 1, L"C:\\", 1024, buffer, 0);
    REQUIRE(visit.opened);
    CHECK_WIDE(visit.folder_shown, favorites);
}

TEST_CASE("wide desktop: the folder browser gives a folder outside the code page") {
    make_files(katakana_folder, {});
    set_shell_folder(L"Desktop", katakana_folder);
    wchar_t path[MAX_PATH];
    message_box_seen box{};
    CHECK_EQ(browse_desktop(true, path, nullptr, &box), 1);
    CHECK(!box.found);
    CHECK_WIDE(path, std::wstring(katakana_folder));
}

TEST_CASE("wide deep desktop: a chosen folder of 259 units comes back whole; past it, or with no path, a box says why") {
    // Wine cuts a path past 259 units to 259 and reports success. Such a
    // folder is reached through the desktop's own folder in the browser's
    // tree, whose items Wine lists only inside folders of fewer than 260
    // units. The desktop is moved into the prefix first: Wine's own is the
    // user's home folder on the machine.
    const std::wstring desktop = L"C:\\DeepDesktop";
    CreateDirectoryW(desktop.c_str(), nullptr);
    set_shell_folder(L"Desktop", desktop);
    std::vector<std::wstring> longest;
    for (int i = 0; i < 4; ++i) longest.push_back(std::wstring(50, static_cast<wchar_t>(L'k' + i)));
    std::vector<std::wstring> past = longest, fitting = longest;
    past.push_back(std::wstring(50, L'o'));
    fitting.push_back(std::wstring(40, L'p'));
    auto path_of = [&](const std::vector<std::wstring>& names) {
        std::wstring path = desktop;
        for (const std::wstring& name : names) path += L"\\" + name;
        return path;
    };
    make_folders(path_of(past));
    make_folders(path_of(fitting));
    REQUIRE(CHECK_EQ(path_of(fitting).size(), static_cast<size_t>(MAX_PATH - 1)));
    REQUIRE(path_of(past).size() >= MAX_PATH);
    struct row {
        const char* name;
        std::vector<std::wstring> names;
        DWORD box_code;  // 0: the folder's path comes back
    };
    // The browser leaves "Access denied." as the thread's last error, and the
    // shell sets none for a folder without a path.
    const row rows[] = {
        {"259 units", fitting, 0},
        {"past 259 units", past, ERROR_FILENAME_EXCED_RANGE},
        {"the control panel", {L"My Computer", L"Control Panel"}, ERROR_PATH_NOT_FOUND},
    };
    for (const row& r : rows) {
        for (bool wide : {true, false}) {
            ROW("%s, %s", r.name, wide ? "browse_folder_w" : "browse_folder");
            wchar_t wide_path[MAX_PATH];
            char path[MAX_PATH];
            wmemset(wide_path, L'G', MAX_PATH);
            memset(path, 'G', MAX_PATH);
            message_box_seen box{};
            int result = browse_desktop(wide, wide_path, path, &box, r.names);
            if (r.box_code == 0) {
                CHECK_EQ(result, 1);
                CHECK(!box.found);
                const std::wstring chosen = path_of(r.names);
                if (wide) CHECK_WIDE(wide_path, chosen);
                else CHECK_EQ(std::string(path), std::string(chosen.begin(), chosen.end()));
                continue;
            }
            CHECK_EQ(result, 0);
            // The cut path is not left behind.
            if (r.box_code == ERROR_FILENAME_EXCED_RANGE) CHECK(wide ? wide_path[0] == L'\0' : path[0] == '\0');
            REQUIRE(box.found);
            CHECK(box.error_icon);
            CHECK_WIDE(box.wide_text, wide_system_text(r.box_code));
        }
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
