// The folder picker for real under Wine, driven from a second thread as a
// person would: a name typed into its path box is taken in the folder the
// dialog shows, so the answer tells where it started. (Wine's picker, unlike
// Windows', takes no empty name as the folder shown.)
#include <windows.h>

#include <string>

#include "check.h"
#include "library.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

const char* const caption = "Picker test";
const wchar_t* const wide_caption = L"Picker test";
const int path_box = 1152;
// The narrow export must fail on this name with ERROR_NO_UNICODE_TRANSLATION, so the process's
// code page must not be able to hold it; the wide export has to return it whole.
const wchar_t* const katakana = L"\u30D5\u30A9\u30EB\u30C0";

struct picker_visit {
    bool opened = false;
    std::wstring typed;  // empty: cancel
    message_box_seen box{};
};

// The library call blocks until the dialog closes, so the person thread is created first and works
// the dialog while this thread waits in pick_folder. The person fills visit through the reference,
// and the tests read it only after finish() has returned. size counts units of C: bytes for the
// narrow export, wchar_t units for the wide one.
template <typename C>
int pick(picker_visit& visit, const C* start_folder, C* path, unsigned int size) {
    person_beside person([&](person_beside& self) {
        HWND dialog = wait_for_folder_picker(15000);
        if (!dialog) return false;
        visit.opened = true;
        if (visit.typed.empty()) {
            press_button(dialog, IDCANCEL);
        } else {
            // The wide call is used for the narrow export too. An ANSI call would convert the
            // katakana before the dialog had it, and the narrow row's translation error could not
            // arise.
            SetDlgItemTextW(dialog, path_box, visit.typed.c_str());
            press_button(dialog, IDOK);
        }
        // This comes after the button press because an error box can only follow the dialog's
        // answer; the failure rows read what it stored in visit.box.
        self.no_box_until_return(caption, &visit.box);
        return true;
    });
    int result;
    if constexpr (sizeof(C) == 1)
        result = dozova().pick_folder(test_owner_window(), caption, start_folder, path, size);
    else
        result = dozova().pick_folder_w(test_owner_window(), wide_caption, start_folder, path, size);
    CHECK(person.finish());
    return result;
}

// CreateDirectoryW makes one level at a time, so the parent comes first. Results are ignored
// because each test calls this again and the folders may already exist.
void make_folders() {
    CreateDirectoryW(L"C:\\Pick", nullptr);
    CreateDirectoryW(L"C:\\Pick\\sub", nullptr);
    CreateDirectoryW((std::wstring(L"C:\\Pick\\") + katakana).c_str(), nullptr);
}

}  // namespace

TEST_CASE("pick_folder: it starts in the folder given and gives the folder chosen there, in both widths") {
    make_folders();
    char path[MAX_PATH];
    picker_visit visit;
    visit.typed = L"sub";
    CHECK_EQ(pick<char>(visit, "C:\\Pick", path, sizeof path), 1);
    REQUIRE(visit.opened);
    CHECK(!visit.box.found);
    CHECK_EQ(static_cast<const char*>(path), "C:\\Pick\\sub");

    wchar_t wide_path[MAX_PATH];
    picker_visit wide_visit;
    wide_visit.typed = katakana;
    CHECK_EQ(pick<wchar_t>(wide_visit, L"C:\\Pick", wide_path, MAX_PATH), 1);
    CHECK(!wide_visit.box.found);
    CHECK(std::wstring(wide_path) == std::wstring(L"C:\\Pick\\") + katakana);
}

TEST_CASE("pick_folder: a start folder that does not exist is no failure") {
    make_folders();
    for (const char* start : {"C:\\no such folder", "", static_cast<const char*>(nullptr)}) {
        ROW("start %s", start ? start : "(null)");
        char path[MAX_PATH];
        picker_visit visit;
        // A full path, so the answer does not depend on which folder the dialog fell back to.
        visit.typed = L"C:\\Pick\\sub";
        CHECK_EQ(pick<char>(visit, start, path, sizeof path), 1);
        CHECK(!visit.box.found);
        CHECK_EQ(static_cast<const char*>(path), "C:\\Pick\\sub");
    }
}

TEST_CASE("pick_folder: a path too long for its buffer, or outside the code page, fails with its box") {
    make_folders();
    struct row {
        bool wide;
        std::wstring typed;
        unsigned int size;
        DWORD error;
    };
    // Size 11 is one unit short, the closest miss possible. The katakana row has ample room, so
    // only the conversion can fail there.
    const row rows[] = {
        {false, L"sub", 11, ERROR_INSUFFICIENT_BUFFER},  // "C:\Pick\sub" and its NUL need 12
        {true, L"sub", 11, ERROR_INSUFFICIENT_BUFFER},
        {false, katakana, MAX_PATH, ERROR_NO_UNICODE_TRANSLATION},
    };
    for (const row& r : rows) {
        ROW("%s, %u units", r.wide ? "pick_folder_w" : "pick_folder", r.size);
        picker_visit visit;
        visit.typed = r.typed;
        std::string rest;
        int result;
        if (r.wide) {
            wchar_t path[MAX_PATH];
            wmemset(path, L'G', MAX_PATH);
            result = pick<wchar_t>(visit, L"C:\\Pick", path, r.size);
            CHECK_EQ(path[0], L'\0');
            // Units past the stated size become one letter each, so both widths share the final
            // check: 260 - 11 = 249 letters G for the short rows, and an empty string for the
            // MAX_PATH row.
            for (unsigned int i = r.size; i < MAX_PATH; ++i) rest += path[i] == L'G' ? 'G' : '?';
        } else {
            char path[MAX_PATH];
            memset(path, 'G', MAX_PATH);
            result = pick<char>(visit, "C:\\Pick", path, r.size);
            CHECK_EQ(path[0], '\0');
            rest.assign(path + r.size, MAX_PATH - r.size);
        }
        CHECK_EQ(result, 0);
        REQUIRE(visit.box.found);
        CHECK(visit.box.error_icon);
        CHECK(std::wstring(visit.box.wide_text) == wide_system_text(r.error));
        CHECK_EQ(rest, std::string(MAX_PATH - r.size, 'G'));
    }
}

TEST_CASE("pick_folder: cancel gives 0, an empty path and no box; no buffer, no dialog") {
    char path[MAX_PATH] = "G";
    picker_visit visit;
    CHECK_EQ(pick<char>(visit, "C:\\Pick", path, sizeof path), 0);
    CHECK(visit.opened);
    CHECK_EQ(path[0], '\0');
    CHECK(!visit.box.found);
    // No person thread runs for these two calls, so a dialog that opened would have nobody to
    // close it. With size 0 not even a terminator may be written, hence the G that must survive.
    CHECK_EQ(dozova().pick_folder(test_owner_window(), caption, "C:\\", nullptr, MAX_PATH), 0);
    wchar_t unused[1] = {L'G'};
    CHECK_EQ(dozova().pick_folder_w(test_owner_window(), wide_caption, L"C:\\", unused, 0), 0);
    CHECK_EQ(unused[0], L'G');
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
