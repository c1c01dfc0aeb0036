// The folder picker, the folder browser and Favorites for real under Wine, in
// both widths, driven from a second thread as a person would. A name typed
// into the picker's path box is taken in the folder the dialog shows, so the
// answer tells where it started. (Wine's picker, unlike Windows', takes no
// empty name as the folder shown.) "folders:" cases share the suite's prefix;
// "folders favorites:", "folders desktop:" and "folders deep desktop:" cases
// move the user's Favorites or desktop and each run in a prefix of their
// own. A desktop case runs alone in its process: the shell reads the
// desktop's folder once, at its first use.
#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "check.h"
#include "dialog_person.h"
#include "fixtures.h"
#include "library.h"
#include "system_text.h"

namespace {

const wchar_t* const katakana = L"\u30D5\u30A9\u30EB\u30C0";
const wchar_t* const katakana_folder = L"C:\\\u30D5\u30A9\u30EB\u30C0";

void make_pick_folders() {
    make_files(L"C:\\Pick");
    make_files(L"C:\\Pick\\sub");
    make_files(std::wstring(L"C:\\Pick\\") + katakana);
}

dialog_call folder_call(dialog_export which, width w, const wchar_t* start_folder = nullptr) {
    dialog_call call;
    call.which = which;
    call.w = w;
    call.caption = L"Folder test";
    call.folder = start_folder;
    return call;
}

std::wstring shell_folder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    SHGetFolderPathW(nullptr, csidl, nullptr, 0, path);
    return path;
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

TEST_CASE("folders: pick_folder starts in the folder given and gives the folder chosen there, in both widths") {
    make_pick_folders();
    struct row {
        width w;
        const wchar_t* start;
        const wchar_t* typed;
        std::wstring chosen;
    };
    const row rows[] = {
        {width::ansi, L"C:\\Pick", L"sub", L"C:\\Pick\\sub"},
        {width::wide, L"C:\\Pick", katakana, std::wstring(L"C:\\Pick\\") + katakana},
        // A start folder that does not exist is no failure.
        {width::ansi, L"C:\\no such folder", L"C:\\Pick\\sub", L"C:\\Pick\\sub"},
        {width::ansi, L"", L"C:\\Pick\\sub", L"C:\\Pick\\sub"},
        {width::ansi, nullptr, L"C:\\Pick\\sub", L"C:\\Pick\\sub"},
    };
    for (const row& r : rows) {
        ROW("%s, start %s, typed %s", name_of(r.w), r.start ? check::utf8(r.start).c_str() : "(null)",
            check::utf8(r.typed).c_str());
        host_buffer path(r.w, MAX_PATH, L'G');
        dialog_visit visit;
        visit.typed = r.typed;
        dialog_call call = folder_call(dialog_export::picker, r.w, r.start);
        CHECK_EQ(call_with_person(visit, call, path), 1);
        REQUIRE(visit.opened);
        CHECK_EQ(path.text(), r.chosen);
    }
}

TEST_CASE("folders: a picked path too long for its buffer, or outside the code page, fails with its box") {
    make_pick_folders();
    struct row {
        width w;
        const wchar_t* typed;
        unsigned int size;
        DWORD error;
    };
    const row rows[] = {
        {width::ansi, L"sub", 11, ERROR_INSUFFICIENT_BUFFER},  // "C:\Pick\sub" and its NUL need 12
        {width::wide, L"sub", 11, ERROR_INSUFFICIENT_BUFFER},
        {width::ansi, katakana, MAX_PATH, ERROR_NO_UNICODE_TRANSLATION},
    };
    for (const row& r : rows) {
        ROW("%s, %u units", name_of(r.w), r.size);
        host_buffer path(r.w, MAX_PATH, L'G');
        dialog_visit visit;
        visit.typed = r.typed;
        visit.expect_box = true;
        dialog_call call = folder_call(dialog_export::picker, r.w, L"C:\\Pick");
        call.size = r.size;
        CHECK_EQ(call_with_person(visit, call, path), 0);
        CHECK_EQ(path.units(0, 1), std::wstring(1, L'\0'));
        CHECK_EQ(path.units(r.size), std::wstring(MAX_PATH - r.size, L'G'));
        REQUIRE(visit.box.found);
        CHECK(visit.box.error_icon);
        CHECK_EQ(std::wstring(visit.box.wide_text), wide_system_text(r.error));
    }
}

TEST_CASE("folders: pick_folder with no buffer, or a size of 0, opens no dialog") {
    CHECK_EQ(dozova().pick_folder(test_owner_window(), "Folder test", "C:\\", nullptr, MAX_PATH), 0);
    wchar_t unused[1] = {L'G'};
    CHECK_EQ(dozova().pick_folder_w(test_owner_window(), L"Folder test", L"C:\\", unused, 0), 0);
    CHECK_EQ(unused[0], L'G');
}

TEST_CASE("folders: browse_folder's OK gives the default selection's path") {
    host_buffer path(width::ansi, MAX_PATH, L'G');
    dialog_visit visit;
    dialog_call call = folder_call(dialog_export::browser, width::ansi);
    CHECK_EQ(call_with_person(visit, call, path), 1);
    REQUIRE(visit.opened);
    CHECK_EQ(path.text(), shell_folder(CSIDL_DESKTOPDIRECTORY));
}

TEST_CASE("folders: favorites_path gives the shell's Favorites folder, the same text twice, in both widths") {
    const std::wstring favorites = shell_folder(CSIDL_FAVORITES);
    for (width w : {width::ansi, width::wide}) {
        ROW("%s", name_of(w));
        host_buffer first(w, MAX_PATH, L'G'), second(w, MAX_PATH, L'G');
        for (host_buffer* path : {&first, &second}) {
            HWND owner = test_owner_window();
            REQUIRE((w == width::ansi ? dozova().favorites_path(owner, "Folder test", path->ansi())
                                      : dozova().favorites_path_w(owner, L"Folder test", path->wide())) == 1);
        }
        CHECK_EQ(first.text(), favorites);
        CHECK_EQ(second.text(), first.text());
        CHECK_EQ(second.units(favorites.size() + 1), std::wstring(MAX_PATH - favorites.size() - 1, L'G'));
    }
}

TEST_CASE("folders favorites: Favorites outside the code page, found and started in") {
    const std::wstring favorites = L"C:\\\u304A\u6C17\u306B\u5165\u308A";
    make_files(favorites);
    set_shell_folder(L"Favorites", favorites);
    host_buffer path(width::wide, MAX_PATH, L'G');
    REQUIRE(dozova().favorites_path_w(test_owner_window(), L"Folder test", path.wide()) == 1);
    CHECK_EQ(path.text(), favorites);
    CHECK_EQ(path.units(favorites.size() + 1, 1), std::wstring(L"G"));

    host_buffer files(width::wide, 1024, L'\0');
    dialog_visit visit;
    visit.cancel = true;
    dialog_call call = folder_call(dialog_export::open, width::wide, L"C:\\");
    call.flags = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    call.start_in_favorites = 1;
    call_with_person(visit, call, files);
    REQUIRE(visit.opened);
    CHECK_EQ(visit.folder_shown, favorites);
}

TEST_CASE("folders desktop: the folder browser gives a folder outside the code page") {
    make_files(katakana_folder);
    set_shell_folder(L"Desktop", katakana_folder);
    host_buffer path(width::wide, MAX_PATH, L'G');
    dialog_visit visit;
    dialog_call call = folder_call(dialog_export::browser, width::wide);
    CHECK_EQ(call_with_person(visit, call, path), 1);
    CHECK_EQ(path.text(), std::wstring(katakana_folder));
}

TEST_CASE("folders deep desktop: a chosen folder of 259 units comes back whole; past it, or with no path, a box says why") {
    // Wine cuts a path past 259 units to 259 and reports success. Such a
    // folder is reached through the desktop's own folder in the browser's
    // tree, whose items Wine lists only inside folders of fewer than 260
    // units. The desktop is moved into the prefix first: Wine's own is the
    // user's home folder on the machine.
    const std::wstring desktop = L"C:\\DeepDesktop";
    make_files(desktop);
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
        for (width w : {width::wide, width::ansi}) {
            ROW("%s, %s", r.name, name_of(w));
            host_buffer path(w, MAX_PATH, L'G');
            dialog_visit visit;
            visit.tree_path = r.names;
            visit.expect_box = r.box_code != 0;
            dialog_call call = folder_call(dialog_export::browser, w);
            const int result = call_with_person(visit, call, path);
            if (r.box_code == 0) {
                CHECK_EQ(result, 1);
                CHECK_EQ(path.text(), path_of(r.names));
                continue;
            }
            CHECK_EQ(result, 0);
            // The cut path is not left behind.
            if (r.box_code == ERROR_FILENAME_EXCED_RANGE) CHECK_EQ(path.units(0, 1), std::wstring(1, L'\0'));
            REQUIRE(visit.box.found);
            CHECK(visit.box.error_icon);
            CHECK_EQ(std::wstring(visit.box.wide_text), wide_system_text(r.box_code));
        }
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
