// The shell dialogs for real under Wine, driven from a second thread as a
// person would: the file-open dialog, the folder browser, Favorites.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "check.h"
#include "library.h"
#include "windows_driver.h"

namespace {

const unsigned int multi = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
const char* const filter = "Text files|*.txt|All files|*.*";
const char* const caption = "Dialog test";
const int file_name_box = 0x47c;      // cmb13, in the Explorer-style dialog
const int old_file_name_box = 0x480;  // edt1, in the old-style dialog
const int file_type_box = 0x470;      // cmb1, in both styles

void make_files(const char* folder, const std::vector<const char*>& names) {
    CreateDirectoryA(folder, nullptr);
    for (const char* name : names) {
        std::string path = std::string(folder) + "\\" + name;
        HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        CloseHandle(f);
    }
}

std::string bytes(const char* p, size_t n) { return std::string(p, n); }

std::string lower(std::string text) {
    CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

// What the person did in the dialog, and what the second thread saw there.
struct dialog_visit {
    const char* title = "Open";  // the old-style dialog's is "Open File"
    int name_box = file_name_box;
    bool opened = false;
    char folder_shown[MAX_PATH] = "";
    std::string pattern;  // a pattern to type and confirm first, as a filter
    std::string typed;    // names to type and confirm; empty cancels
    std::vector<std::string> types;  // the file-type box's entries, as it opened
    int type_chosen = -1;            // and the one chosen in it
    bool expect_box = false;
    message_box_seen box{};
    bool no_box = false;  // no box came before the call returned
};

// Calls commdlg_open while a second thread answers the dialog as visit says.
// A person who cannot find the dialog or the box fails the check here, in the
// caller's row, after closing whatever was open.
int open_dialog(dialog_visit& visit, unsigned int flags, const char* filter_text,
                int start_in_favorites, const char* initial_dir, unsigned int size, char* buffer,
                int sort_order) {
    person_beside person([&](person_beside& self) {
        HWND dialog = wait_for_file_dialog(visit.title, 15000);
        if (!dialog) return false;
        visit.opened = true;
        SendMessageA(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(visit.folder_shown));
        HWND types = GetDlgItem(dialog, file_type_box);
        const LRESULT count = SendMessageA(types, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            const LRESULT length = SendMessageA(types, CB_GETLBTEXTLEN, i, 0);
            std::vector<char> entry(length > 0 ? length + 1 : 1, '\0');
            if (length > 0) SendMessageA(types, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()));
            visit.types.push_back(entry.data());
        }
        visit.type_chosen = static_cast<int>(SendMessageA(types, CB_GETCURSEL, 0, 0));
        if (!visit.pattern.empty()) {
            // Sent, not posted: the dialog has taken the pattern before the names are typed.
            SetDlgItemTextA(dialog, visit.name_box, visit.pattern.c_str());
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
        }
        if (visit.typed.empty()) {
            press_button(dialog, IDCANCEL);
        } else {
            SetDlgItemTextA(dialog, visit.name_box, visit.typed.c_str());
            press_button(dialog, IDOK);
        }
        if (visit.expect_box) {
            visit.box = answer_message_box(caption, 10000);
            return visit.box.found;
        }
        visit.no_box = self.no_box_until_return(caption, &visit.box);
        return true;
    });
    int result = dozova().commdlg_open(test_owner_window(), caption, flags, filter_text,
                                       start_in_favorites, initial_dir, size, buffer, sort_order);
    CHECK(person.finish());
    if (visit.opened && !visit.expect_box) CHECK(visit.no_box);
    return result;
}

std::string shell_folder(int csidl) {
    char path[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, csidl, nullptr, 0, path);
    return path;
}

using type_list = std::vector<std::string>;

// The entries one after another, each in brackets.
std::string listed(const type_list& entries) {
    std::string text;
    for (const std::string& entry : entries) text += "[" + entry + "]";
    return text;
}

}  // namespace

// First in the file: the record of the process's first call is new.
TEST_CASE("commdlg_open: the file-type box holds the host's types and the last pattern used, nothing else") {
    make_files("C:\\Types", {"a.txt", "b.log"});
    static char buffer[1024];
    struct row {
        std::string pattern;  // typed before the name
        const char* name;     // empty: cancelled
        type_list shown;
        int chosen;
        const char* answer;
    };
    // Patterns of 255 characters (the longest named by itself whole), 256
    // and 257 (the longest Wine's dialog always keeps), none like its
    // neighbours.
    std::string long_patterns[3];
    for (size_t n = 255; n <= 257; ++n) {
        std::string& p = long_patterns[n - 255];
        p = "*.";
        for (size_t i = 2; i < n; ++i) p += static_cast<char>('a' + i % 23);
    }
    const std::string &p255 = long_patterns[0], &p256 = long_patterns[1], &p257 = long_patterns[2];
    const char* const a_txt = "C:\\Types\\a.txt";
    // The first entry is the custom filter: at first the host's first
    // pattern; then the pattern in use when the user last chose a file,
    // named by as much of itself as fits beside it (512 units, two NULs).
    // Each long one is typed after a short one, after which it fits.
    const row rows[] = {
        {"*.log", "b.log", {"*.txt", "Text files", "All files"}, 0, "C:\\Types\\b.log"},
        {"", "", {"*.log", "Text files", "All files"}, 0, ""},
        {"", "a.txt", {"*.log", "Text files", "All files"}, 0, a_txt},
        {"", "", {"*.log", "Text files", "All files"}, 0, ""},
        {p255, "a.txt", {"*.log", "Text files", "All files"}, 0, a_txt},
        {"*.txt", "a.txt", {p255, "Text files", "All files"}, 0, a_txt},
        {p256, "a.txt", {"*.txt", "Text files", "All files"}, 0, a_txt},
        {"*.txt", "a.txt", {p256.substr(0, 254), "Text files", "All files"}, 0, a_txt},
        {p257, "a.txt", {"*.txt", "Text files", "All files"}, 0, a_txt},
        {"", "", {p257.substr(0, 253), "Text files", "All files"}, 0, ""},
    };
    for (const row& r : rows) {
        ROW("pattern of %zu characters \"%.8s\", name \"%s\"", r.pattern.size(), r.pattern.c_str(), r.name);
        dialog_visit visit;
        visit.pattern = r.pattern;
        visit.typed = r.name;
        int result = open_dialog(visit, OFN_EXPLORER | OFN_FILEMUSTEXIST, filter, 0, "C:\\Types", sizeof buffer,
                                 buffer, 0);
        REQUIRE(visit.opened);
        CHECK_EQ(listed(visit.types).c_str(), listed(r.shown).c_str());
        CHECK_EQ(visit.type_chosen, r.chosen);
        CHECK_EQ(result, r.answer[0] != '\0' ? 1 : 0);
        CHECK_EQ(static_cast<const char*>(buffer), r.answer);
    }
}

TEST_CASE("commdlg_open: the typical request, in each sort order") {
    make_files("C:\\Data", {"notes.txt", "Alpha.txt", "beta.txt"});
    const std::string ascending("C:\\Data\0Alpha.txt\0beta.txt\0notes.txt\0\0", 38);
    const std::string descending("C:\\Data\0notes.txt\0beta.txt\0Alpha.txt\0\0", 38);
    const std::string dialog_order("C:\\Data\0notes.txt\0Alpha.txt\0beta.txt\0\0", 38);
    struct row {
        int sort_order;
        const std::string& expected;
    };
    const row rows[] = {{0, ascending}, {2, dialog_order}, {1, descending}, {-1, descending}, {7, descending}};
    for (const row& r : rows) {
        ROW("sort order %d", r.sort_order);
        static char buffer[8192];
        memset(buffer, 'x', sizeof buffer);
        dialog_visit visit;
        visit.typed = "\"notes.txt\" \"Alpha.txt\" \"beta.txt\"";
        int result = open_dialog(visit, multi, filter, 0, "C:\\Data", sizeof buffer, buffer, r.sort_order);
        REQUIRE(visit.opened);
        CHECK_EQ(result, 1);
        CHECK_EQ(bytes(buffer, 38), r.expected);
    }
}

TEST_CASE("commdlg_open: names fold to lower case, punctuation before letters") {
    make_files("C:\\Fold", {"b.txt", "A.txt", "_x.txt", "a2.txt"});
    static char buffer[4096];
    for (int sort_order : {0, 1}) {
        ROW("sort order %d", sort_order);
        dialog_visit visit;
        visit.typed = "\"b.txt\" \"A.txt\" \"_x.txt\" \"a2.txt\"";
        REQUIRE(open_dialog(visit, multi, filter, 0, "C:\\Fold", sizeof buffer, buffer, sort_order) == 1);
        std::string expected = sort_order == 0 ? std::string("C:\\Fold\0_x.txt\0A.txt\0a2.txt\0b.txt\0\0", 36)
                                               : std::string("C:\\Fold\0b.txt\0a2.txt\0A.txt\0_x.txt\0\0", 36);
        CHECK_EQ(bytes(buffer, 36), expected);
    }
}

TEST_CASE("commdlg_open: a single selection comes back as the full path") {
    static char buffer[1024];
    dialog_visit visit;
    visit.typed = "beta.txt";
    REQUIRE(open_dialog(visit, OFN_EXPLORER | OFN_FILEMUSTEXIST, filter, 0, "C:\\Data", sizeof buffer, buffer, 0) == 1);
    CHECK_EQ(static_cast<const char*>(buffer), "C:\\Data\\beta.txt");
}

TEST_CASE("commdlg_open: cancel gives 0, an empty buffer and no box") {
    static char buffer[1024];
    memset(buffer, 'x', sizeof buffer);
    dialog_visit visit;
    int result = open_dialog(visit, multi, filter, 0, "C:\\Data", sizeof buffer, buffer, 0);
    CHECK(visit.opened);
    CHECK_EQ(result, 0);
    CHECK_EQ(buffer[0], '\0');
    CHECK(visit.no_box);
}

TEST_CASE("commdlg_open: a buffer too small for one path shows error 12291") {
    char buffer[16 + 8];
    memset(buffer, 'G', sizeof buffer);
    dialog_visit visit;
    visit.typed = "notes.txt";
    visit.expect_box = true;
    int result = open_dialog(visit, OFN_EXPLORER, filter, 0, "C:\\Data", 10, buffer, 0);
    CHECK_EQ(result, 0);
    CHECK_EQ(buffer[0], '\0');
    REQUIRE(visit.box.found);
    CHECK_EQ(static_cast<const char*>(visit.box.text), "CommDlgExtendedError() returned err code 12291");
    CHECK_EQ(visit.box.owner, test_owner_window());
    CHECK(visit.box.error_icon);
    for (int i = 10; i < 24; ++i) CHECK_EQ(buffer[i], 'G');
}

TEST_CASE("commdlg_open: a multi-selection that does not fit shows error 12291, in any sort order") {
    // The three names in C:\Data need 38 bytes. Wine returns TRUE with the
    // list cut off: at 5 and 7 bytes the start of the first name and no NUL,
    // at 20 the folder and a name and a half. C:\LongFolderName and its NUL
    // need 18 bytes, a.txt and b.txt with the final NUL 13: in 15 bytes Wine
    // writes the names alone from offset 0.
    make_files("C:\\LongFolderName", {"a.txt", "b.txt"});
    struct row {
        const char* folder;
        const char* typed;
        unsigned int size;
    };
    const char* const three = "\"notes.txt\" \"Alpha.txt\" \"beta.txt\"";
    const row rows[] = {
        {"C:\\Data", three, 5},
        {"C:\\Data", three, 7},
        {"C:\\Data", three, 20},
        {"C:\\LongFolderName", "\"a.txt\" \"b.txt\"", 15},
    };
    for (const row& r : rows) {
        for (int sort_order : {0, 1, 2}) {
            ROW("%s, %u-byte buffer, sort order %d", r.folder, r.size, sort_order);
            char buffer[38 + 8];
            memset(buffer, 'G', sizeof buffer);
            dialog_visit visit;
            visit.typed = r.typed;
            visit.expect_box = true;
            int result = open_dialog(visit, multi, filter, 0, r.folder, r.size, buffer, sort_order);
            REQUIRE(visit.opened);
            CHECK_EQ(result, 0);
            CHECK_EQ(buffer[0], '\0');
            CHECK(visit.box.found);
            CHECK_EQ(std::string(visit.box.text), "CommDlgExtendedError() returned err code 12291");
            CHECK_EQ(visit.box.owner, test_owner_window());
            CHECK_EQ(bytes(buffer + r.size, sizeof buffer - r.size), std::string(sizeof buffer - r.size, 'G'));
        }
    }
}

TEST_CASE("commdlg_open: the old-style multi-selection comes back as the dialog wrote it") {
    // Without OFN_EXPLORER the dialog writes one text, the names separated by
    // spaces, and one NUL; what follows is the caller's own: first a buffer of
    // Zs, then, right after the text's NUL, the bytes 0, NUL, NUL, which read
    // like one more name and the end of a list.
    size_t text_length = 0;
    for (int round = 0; round < 2; ++round) {
        for (int sort_order : {0, 1}) {
            ROW("%s after the text, sort order %d", round == 0 ? "Zs" : "0 NUL NUL", sort_order);
            char buffer[512];
            memset(buffer, 'Z', sizeof buffer);
            if (round == 1) memcpy(buffer + text_length + 1, "0\0\0", 3);
            const std::string before(buffer, sizeof buffer);
            dialog_visit visit;
            visit.title = "Open File";
            visit.name_box = old_file_name_box;
            visit.typed = "notes.txt Alpha.txt beta.txt";
            int result = open_dialog(visit, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, filter, 0, "C:\\Data",
                                     sizeof buffer, buffer, sort_order);
            REQUIRE(visit.opened);
            CHECK_EQ(result, 1);
            const std::string text(buffer, strnlen(buffer, sizeof buffer));
            CHECK(text.find("notes.txt Alpha.txt beta.txt") != std::string::npos);
            REQUIRE(text.size() < sizeof buffer);
            if (round == 0) text_length = text.size();
            CHECK_EQ(text.size(), text_length);
            CHECK_EQ(bytes(buffer + text.size() + 1, sizeof buffer - text.size() - 1),
                     before.substr(text.size() + 1));
        }
    }
}

TEST_CASE("commdlg_open: the start folder shown: Favorites, a given folder, the current one") {
    static char buffer[1024];
    char favorites[MAX_PATH] = "";
    REQUIRE(dozova().favorites_path(nullptr, caption, favorites) == 1);
    CreateDirectoryA(favorites, nullptr);
    make_files("C:\\Current", {"c.txt"});
    struct row {
        int start_in_favorites;
        const char* initial_dir;
        const char* shown;
    };
    const row rows[] = {
        {1, "C:\\Data", favorites},     // Favorites wins over a given folder
        {0, "C:\\Data", "C:\\Data"},
        {0, nullptr, "C:\\Current"},
        {0, "", "C:\\Current"},
    };
    for (const row& r : rows) {
        ROW("start_in_favorites %d, initial_dir %s", r.start_in_favorites, r.initial_dir ? r.initial_dir : "(null)");
        // Wine's dialog leaves the current directory where it browsed, even on cancel.
        REQUIRE(SetCurrentDirectoryA("C:\\Current"));
        dialog_visit visit;
        open_dialog(visit, multi, filter, r.start_in_favorites, r.initial_dir, sizeof buffer, buffer, 0);
        REQUIRE(visit.opened);
        CHECK_EQ(lower(visit.folder_shown), lower(r.shown));
    }
}

TEST_CASE("favorites_path: the shell's Favorites folder, the same text twice") {
    char first[MAX_PATH];
    char second[MAX_PATH];
    memset(second, 'G', sizeof second);
    REQUIRE(dozova().favorites_path(test_owner_window(), caption, first) == 1);
    REQUIRE(dozova().favorites_path(test_owner_window(), caption, second) == 1);
    CHECK_EQ(static_cast<const char*>(first), shell_folder(CSIDL_FAVORITES).c_str());
    CHECK_EQ(static_cast<const char*>(second), static_cast<const char*>(first));
    for (size_t i = strlen(first) + 1; i < sizeof second; ++i) CHECK_EQ(second[i], 'G');
}

TEST_CASE("browse_folder: OK gives the default selection's path, cancel 0 and no box") {
    for (bool ok : {true, false}) {
        ROW("%s", ok ? "OK" : "cancel");
        char path[MAX_PATH];
        memset(path, 'G', sizeof path);
        bool opened = false;
        bool no_box = false;
        person_beside person([&](person_beside& self) {
            HWND browser = wait_for_folder_browser(15000);
            if (!browser) return false;
            opened = true;
            press_button(browser, ok ? IDOK : IDCANCEL);
            no_box = self.no_box_until_return(caption);
            return true;
        });
        int result = dozova().browse_folder(test_owner_window(), caption, path);
        CHECK(person.finish());
        REQUIRE(opened);
        CHECK(no_box);
        if (ok) {
            CHECK_EQ(result, 1);
            CHECK_EQ(static_cast<const char*>(path), shell_folder(CSIDL_DESKTOPDIRECTORY).c_str());
        } else {
            CHECK_EQ(result, 0);
            CHECK_EQ(path[0], 'G');
        }
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
