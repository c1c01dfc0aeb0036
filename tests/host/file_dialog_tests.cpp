// The open and save dialogs for real under Wine, in both widths and both
// styles, driven from a second thread as a person would.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "check.h"
#include "dialog_person.h"
#include "fixtures.h"
#include "library.h"

namespace {

const unsigned int multi = OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
const unsigned int save_flags = OFN_EXPLORER | OFN_PATHMUSTEXIST;
const wchar_t* const filter = L"Text files|*.txt|All files|*.*";
const wchar_t* const too_small = L"CommDlgExtendedError() returned err code 12291";

// Japanese, Greek, an emoji (a surrogate pair), and a letter whose best-fit
// ANSI form names another file beside it.
const wchar_t* const japanese = L"\u65E5\u672C\u8A9E.txt";
const wchar_t* const greek = L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.txt";
const wchar_t* const emoji = L"emoji\xD83D\xDE00.txt";
const wchar_t* const macron = L"\u0100bc.txt";
const wchar_t* const plain = L"Abc.txt";
const wchar_t* const katakana_folder = L"C:\\\u30D5\u30A9\u30EB\u30C0";

using names = std::vector<std::wstring>;

// A folder and its names as the dialog's multi-selection has them.
std::wstring name_list(const std::wstring& folder, const names& chosen) {
    std::wstring list = folder + L'\0';
    for (const std::wstring& name : chosen) list += name + L'\0';
    return list + L'\0';
}

// The names as typed into the name box, each in quotes.
std::wstring quoted(const names& chosen) {
    std::wstring typed;
    for (const std::wstring& name : chosen) typed += (typed.empty() ? L"\"" : L" \"") + name + L"\"";
    return typed;
}

// The entries one after another, each in brackets.
std::wstring listed(const names& entries) {
    std::wstring text;
    for (const std::wstring& entry : entries) text += L"[" + entry + L"]";
    return text;
}

std::wstring lower(std::wstring text) {
    CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

dialog_call file_call(dialog_export which, width w, unsigned int flags, const wchar_t* folder) {
    dialog_call call;
    call.which = which;
    call.w = w;
    call.caption = L"File dialog test";
    call.flags = flags;
    call.filter = which == dialog_export::open ? filter : L"All files|*.*";
    call.folder = folder;
    return call;
}

// The buffer's text within its first size units.
std::wstring text_within(const host_buffer& buffer, size_t size) {
    const std::wstring head = buffer.units(0, size);
    return head.substr(0, head.find(L'\0'));
}

}  // namespace

// First in the file: the record of the process's first call of each width is new.
TEST_CASE("commdlg_open: the file-type box holds the host's types and the last pattern used, nothing else") {
    make_files(L"C:\\Types", {L"a.txt", L"b.log"});
    // Kept from call to call, as a host's buffer is.
    host_buffer buffers[] = {host_buffer(width::ansi, 1024, L'\0'), host_buffer(width::wide, 1024, L'\0')};
    struct row {
        width w;
        std::wstring pattern;  // typed before the name
        const wchar_t* name;   // empty: cancelled
        names shown;
        int chosen;
        const wchar_t* answer;
    };
    // Patterns of 255 characters (the longest named by itself whole), 256
    // and 257 (the longest Wine's dialog always keeps), none like its
    // neighbours.
    std::wstring long_patterns[3];
    for (size_t n = 255; n <= 257; ++n) {
        std::wstring& p = long_patterns[n - 255];
        p = L"*.";
        for (size_t i = 2; i < n; ++i) p += static_cast<wchar_t>(L'a' + i % 23);
    }
    const std::wstring &p255 = long_patterns[0], &p256 = long_patterns[1], &p257 = long_patterns[2];
    const wchar_t* const a_txt = L"C:\\Types\\a.txt";
    const width a = width::ansi, w = width::wide;
    // The first entry of the A dialog's box is the custom filter: at first
    // the host's first pattern; then the pattern in use when the user last
    // chose a file, named by as much of itself as fits beside it (512
    // units, two NULs). Each long one is typed after a short one, after
    // which it fits. The W dialog keeps no custom filter: its box holds the
    // host's types alone, and what is typed in it leaves the A dialog's as
    // it was.
    const row rows[] = {
        {a, L"*.log", L"b.log", {L"*.txt", L"Text files", L"All files"}, 0, L"C:\\Types\\b.log"},
        {w, L"*.log", L"b.log", {L"Text files", L"All files"}, 0, L"C:\\Types\\b.log"},
        {a, L"", L"", {L"*.log", L"Text files", L"All files"}, 0, L""},
        {a, L"", L"a.txt", {L"*.log", L"Text files", L"All files"}, 0, a_txt},
        {a, L"", L"", {L"*.log", L"Text files", L"All files"}, 0, L""},
        {a, p255, L"a.txt", {L"*.log", L"Text files", L"All files"}, 0, a_txt},
        {a, L"*.txt", L"a.txt", {p255, L"Text files", L"All files"}, 0, a_txt},
        {a, p256, L"a.txt", {L"*.txt", L"Text files", L"All files"}, 0, a_txt},
        {a, L"*.txt", L"a.txt", {p256.substr(0, 254), L"Text files", L"All files"}, 0, a_txt},
        {a, p257, L"a.txt", {L"*.txt", L"Text files", L"All files"}, 0, a_txt},
        {a, L"", L"", {p257.substr(0, 253), L"Text files", L"All files"}, 0, L""},
    };
    for (const row& r : rows) {
        ROW("%s, pattern of %zu characters \"%.8s\", name \"%s\"", name_of(r.w), r.pattern.size(),
            check::utf8(r.pattern).c_str(), check::utf8(r.name).c_str());
        dialog_visit visit;
        visit.pattern = r.pattern;
        visit.typed = r.name;
        visit.cancel = visit.typed.empty();
        dialog_call call = file_call(dialog_export::open, r.w, OFN_EXPLORER | OFN_FILEMUSTEXIST, L"C:\\Types");
        host_buffer& buffer = buffers[r.w == a ? 0 : 1];
        const int result = call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(listed(visit.types), listed(r.shown));
        CHECK_EQ(visit.type_selected, r.chosen);
        CHECK_EQ(result, r.answer[0] != L'\0' ? 1 : 0);
        CHECK_EQ(buffer.text(), std::wstring(r.answer));
    }
}

TEST_CASE("commdlg_open: a multi-selection comes back sorted as sort_order asks, in both widths") {
    make_files(L"C:\\Data", {L"notes.txt", L"Alpha.txt", L"beta.txt"});
    make_files(L"C:\\Fold", {L"b.txt", L"A.txt", L"_x.txt", L"a2.txt"});
    make_files(L"C:\\Wide", {japanese, greek, emoji, macron, plain});
    struct row {
        width w;
        const wchar_t* folder;
        names chosen;  // in the order typed, which is the dialog's
        int sort_order;
        names sorted;
    };
    const names data = {L"notes.txt", L"Alpha.txt", L"beta.txt"};
    const names data_up = {L"Alpha.txt", L"beta.txt", L"notes.txt"};
    const names data_down = {L"notes.txt", L"beta.txt", L"Alpha.txt"};
    // Names fold to lower case, punctuation before letters.
    const names fold = {L"b.txt", L"A.txt", L"_x.txt", L"a2.txt"};
    // In the W dialog, UTF-16 units as unsigned numbers, A-Z folded: a, e,
    // U+0100, U+0395, U+65E5.
    const names wide = {japanese, greek, emoji, macron, plain};
    const names wide_up = {plain, emoji, macron, greek, japanese};
    const row rows[] = {
        {width::ansi, L"C:\\Data", data, 0, data_up},
        {width::ansi, L"C:\\Data", data, 2, data},
        {width::ansi, L"C:\\Data", data, 1, data_down},
        {width::ansi, L"C:\\Data", data, -1, data_down},
        {width::ansi, L"C:\\Data", data, 7, data_down},
        {width::ansi, L"C:\\Fold", fold, 0, {L"_x.txt", L"A.txt", L"a2.txt", L"b.txt"}},
        {width::ansi, L"C:\\Fold", fold, 1, {L"b.txt", L"a2.txt", L"A.txt", L"_x.txt"}},
        {width::wide, L"C:\\Wide", wide, 0, wide_up},
        {width::wide, L"C:\\Wide", wide, 1, names(wide_up.rbegin(), wide_up.rend())},
        {width::wide, L"C:\\Wide", wide, 2, wide},
    };
    for (const row& r : rows) {
        ROW("%s, %s, sort order %d", name_of(r.w), check::utf8(r.folder).c_str(), r.sort_order);
        host_buffer buffer(r.w, 8192, L'x');
        dialog_visit visit;
        visit.typed = quoted(r.chosen);
        dialog_call call = file_call(dialog_export::open, r.w, multi, r.folder);
        call.sort_order = r.sort_order;
        const int result = call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(result, 1);
        const std::wstring expected = name_list(r.folder, r.sorted);
        CHECK_EQ(buffer.units(0, expected.size()), expected);
        CHECK_EQ(buffer.units(expected.size(), 1), std::wstring(L"x"));
    }
}

TEST_CASE("commdlg_open: a single choice is the exact full path, in a folder outside the code page too") {
    // Ābc.txt beside Abc.txt: the ANSI form of the one names the other.
    make_files(katakana_folder, {japanese, plain, macron, emoji});
    struct row {
        width w;
        const wchar_t* folder;
        const wchar_t* name;
    };
    const row rows[] = {
        {width::ansi, L"C:\\Data", L"beta.txt"},  {width::wide, katakana_folder, japanese},
        {width::wide, katakana_folder, plain},    {width::wide, katakana_folder, macron},
        {width::wide, katakana_folder, emoji},
    };
    for (const row& r : rows) {
        ROW("%s, %s", name_of(r.w), check::utf8(r.name).c_str());
        host_buffer buffer(r.w, 1024, L'\0');
        dialog_visit visit;
        visit.typed = r.name;
        dialog_call call = file_call(dialog_export::open, r.w, OFN_EXPLORER | OFN_FILEMUSTEXIST, r.folder);
        REQUIRE(call_with_person(visit, call, buffer) == 1);
        CHECK_EQ(visit.title_shown, std::wstring(L"Open"));
        CHECK_EQ(buffer.text(), std::wstring(r.folder) + L"\\" + r.name);
        CHECK_EQ(r.w == width::ansi ? dozova().is_a_file(buffer.ansi()) : dozova().is_a_file_w(buffer.wide()), 1);
    }
}

TEST_CASE("commdlg_open and commdlg_save: a choice that does not fit is 12291, an empty buffer and nothing past its size") {
    // The three names in C:\Data need 38 bytes. Wine's A dialog returns TRUE
    // with the list cut off: at 5 and 7 bytes the start of the first name and
    // no NUL, at 20 the folder and a name and a half. C:\LongFolderName and
    // its NUL need 18 bytes, a.txt and b.txt with the final NUL 13: in 15
    // bytes Wine writes the names alone from offset 0. Its W dialog writes
    // the whole list whatever nMaxFile says; its old-style dialog cuts its
    // one text to the size it is told and returns TRUE.
    make_files(L"C:\\Data", {L"notes.txt", L"Alpha.txt", L"beta.txt"});
    make_files(L"C:\\LongFolderName", {L"a.txt", L"b.txt"});
    make_files(L"C:\\Wide", {japanese, greek});
    make_files(L"C:\\Old", {L"b.txt"});
    make_files(L"C:\\Save");
    struct row {
        dialog_export which;
        width w;
        unsigned int flags;
        const wchar_t* folder;
        std::wstring typed;
        unsigned int size;
        int sort_order;
        std::wstring fits;  // the answer when it fits; empty: the 12291 box
    };
    std::vector<row> rows = {
        {dialog_export::open, width::ansi, OFN_EXPLORER, L"C:\\Data", L"notes.txt", 10, 0, L""},
    };
    const std::wstring three = quoted({L"notes.txt", L"Alpha.txt", L"beta.txt"});
    for (int sort_order : {0, 1, 2}) {
        for (unsigned int size : {5u, 7u, 20u})
            rows.push_back({dialog_export::open, width::ansi, multi, L"C:\\Data", three, size, sort_order, L""});
        rows.push_back({dialog_export::open, width::ansi, multi, L"C:\\LongFolderName", quoted({L"a.txt", L"b.txt"}),
                        15, sort_order, L""});
    }
    const std::wstring list = name_list(L"C:\\Wide", {japanese, greek});
    const unsigned int needed = static_cast<unsigned int>(list.size());
    for (unsigned int size : {needed, needed - 1, 20u, 5u})
        rows.push_back({dialog_export::open, width::wide, multi, L"C:\\Wide", quoted({japanese, greek}), size, 2,
                        size == needed ? list : L""});
    const std::wstring chosen = std::wstring(L"C:\\Old\\b.txt") + L'\0';
    const unsigned int path_needed = static_cast<unsigned int>(chosen.size());
    for (unsigned int size : {path_needed, path_needed - 1, path_needed - 2, path_needed - 3})
        rows.push_back({dialog_export::open, width::wide, OFN_ALLOWMULTISELECT, L"C:\\Old", L"b.txt", size, 2,
                        size == path_needed ? chosen : L""});
    for (width w : {width::ansi, width::wide})
        rows.push_back(
            {dialog_export::save, w, save_flags, L"C:\\Save", L"a-name-longer-than-the-buffer.txt", 12, 0, L""});
    const size_t units = 200;
    for (const row& r : rows) {
        ROW("%s, %s, %u units, sort order %d", name_of(r.which, r.w), check::utf8(r.folder).c_str(), r.size,
            r.sort_order);
        // A save dialog's buffer holds the proposed name: none.
        host_buffer buffer(r.w, units, L'G', r.which == dialog_export::save ? L"" : nullptr);
        dialog_visit visit;
        visit.typed = r.typed;
        visit.expect_box = r.fits.empty();
        dialog_call call = file_call(r.which, r.w, r.flags, r.folder);
        // The box's title is the caption whole.
        if (r.w == width::wide) call.caption = L"Wide \u65E5\u672C";
        call.size = r.size;
        call.sort_order = r.sort_order;
        const int result = call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(buffer.units(r.size), std::wstring(units - r.size, L'G'));
        if (!r.fits.empty()) {
            CHECK_EQ(result, 1);
            CHECK_EQ(buffer.units(0, r.fits.size()), r.fits);
            continue;
        }
        CHECK_EQ(result, 0);
        CHECK_EQ(buffer.units(0, 1), std::wstring(1, L'\0'));
        REQUIRE(visit.box.found);
        CHECK_EQ(static_cast<const wchar_t*>(visit.box.wide_text), too_small);
        CHECK_EQ(static_cast<const wchar_t*>(visit.box.title), call.caption);
        CHECK_EQ(visit.box.owner, test_owner_window());
        CHECK(visit.box.error_icon);
    }
}

TEST_CASE("commdlg_open: the old-style multi-selection comes back as the dialog wrote it") {
    // Without OFN_EXPLORER the dialog writes one text, the names separated by
    // spaces, and one NUL; what follows is the caller's own: first a buffer of
    // Zs, then, right after the text's NUL, the units 0, NUL, NUL, which read
    // like one more name and the end of a list.
    make_files(L"C:\\Data", {L"notes.txt", L"Alpha.txt", L"beta.txt"});
    size_t text_length = 0;
    for (int round = 0; round < 2; ++round) {
        for (int sort_order : {0, 1}) {
            ROW("%s after the text, sort order %d", round == 0 ? "Zs" : "0 NUL NUL", sort_order);
            host_buffer buffer(width::ansi, 512, L'Z');
            if (round == 1) buffer.put(text_length + 1, std::wstring(L"0\0\0", 3));
            const std::wstring before = buffer.units();
            dialog_visit visit;
            visit.typed = L"notes.txt Alpha.txt beta.txt";
            dialog_call call =
                file_call(dialog_export::open, width::ansi, OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST, L"C:\\Data");
            call.sort_order = sort_order;
            const int result = call_with_person(visit, call, buffer);
            REQUIRE(visit.opened);
            CHECK_EQ(visit.title_shown, std::wstring(L"Open File"));
            CHECK_EQ(result, 1);
            const std::wstring text = buffer.text();
            CHECK(text.find(L"notes.txt Alpha.txt beta.txt") != std::wstring::npos);
            REQUIRE(text.size() < 512);
            if (round == 0) text_length = text.size();
            CHECK_EQ(text.size(), text_length);
            CHECK_EQ(buffer.units(text.size() + 1), before.substr(text.size() + 1));
        }
    }
}

TEST_CASE("commdlg_open: the start folder shown: Favorites, a given folder, the current one") {
    char favorites[MAX_PATH] = "";
    REQUIRE(dozova().favorites_path(nullptr, "File dialog test", favorites) == 1);
    CreateDirectoryA(favorites, nullptr);
    make_files(L"C:\\Data");
    make_files(L"C:\\Current", {L"c.txt"});
    const std::wstring favorites_folder(favorites, favorites + strlen(favorites));
    struct row {
        width w;
        int start_in_favorites;
        const wchar_t* initial_dir;
        std::wstring shown;
    };
    // The W dialog finds its start folder by the same rule, through calls of
    // its own width: here the current folder, in the "folders favorites:"
    // case Favorites.
    const row rows[] = {
        {width::ansi, 1, L"C:\\Data", favorites_folder},  // Favorites wins over a given folder
        {width::ansi, 0, L"C:\\Data", L"C:\\Data"},
        {width::ansi, 0, nullptr, L"C:\\Current"},
        {width::ansi, 0, L"", L"C:\\Current"},
        {width::wide, 0, nullptr, L"C:\\Current"},
    };
    for (const row& r : rows) {
        ROW("%s, start_in_favorites %d, initial_dir %s", name_of(r.w), r.start_in_favorites,
            r.initial_dir ? check::utf8(r.initial_dir).c_str() : "(null)");
        // Wine's dialog leaves the current directory where it browsed, even on cancel.
        REQUIRE(SetCurrentDirectoryW(L"C:\\Current"));
        host_buffer buffer(r.w, 1024, L'\0');
        dialog_visit visit;
        visit.cancel = true;
        dialog_call call = file_call(dialog_export::open, r.w, multi, r.initial_dir);
        call.start_in_favorites = r.start_in_favorites;
        call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(lower(visit.folder_shown), lower(r.shown));
    }
}

TEST_CASE("commdlg_save: the proposed name, and the default extension added to a name typed without one") {
    make_files(L"C:\\Save");
    const wchar_t* const saved = L"C:\\\u4FDD\u5B58";
    make_files(saved);
    struct row {
        width w;
        const wchar_t* folder;
        const wchar_t* proposed;
        const wchar_t* extension;
        const wchar_t* typed;  // "" keeps the proposed name
        std::wstring expected;
    };
    const row rows[] = {
        {width::ansi, L"C:\\Save", L"report.txt", nullptr, L"", L"C:\\Save\\report.txt"},
        {width::ansi, L"C:\\Save", L"report", L"txt", L"", L"C:\\Save\\report.txt"},
        {width::ansi, L"C:\\Save", L"", L"txt", L"minutes", L"C:\\Save\\minutes.txt"},
        {width::ansi, L"C:\\Save", L"", L"txt", L"minutes.log", L"C:\\Save\\minutes.log"},
        {width::ansi, L"C:\\Save", L"", nullptr, L"plain", L"C:\\Save\\plain"},
        // Outside the code page, whole.
        {width::wide, saved, L"\u65E5\u672C\u8A9E", L"txt", L"", std::wstring(saved) + L"\\\u65E5\u672C\u8A9E.txt"},
    };
    for (const row& r : rows) {
        ROW("%s, proposed \"%s\", extension %s, typed \"%s\"", name_of(r.w), check::utf8(r.proposed).c_str(),
            r.extension ? check::utf8(r.extension).c_str() : "(null)", check::utf8(r.typed).c_str());
        host_buffer buffer(r.w, 512, L'x', r.proposed);
        dialog_visit visit;
        visit.read = {cmb13};
        visit.typed = r.typed;
        dialog_call call = file_call(dialog_export::save, r.w, save_flags, r.folder);
        call.default_extension = r.extension;
        const int result = call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(visit.title_shown, std::wstring(L"Save As"));
        CHECK_EQ(visit.texts[cmb13], std::wstring(r.proposed));
        CHECK_EQ(result, 1);
        CHECK_EQ(buffer.text(), r.expected);
    }
}

TEST_CASE("commdlg_save: the replace prompt when the host asks for it, and none when it does not") {
    make_files(L"C:\\Save", {L"exists.txt"});
    for (bool prompt : {true, false}) {
        ROW("%s", prompt ? "OFN_OVERWRITEPROMPT" : "no prompt asked");
        host_buffer buffer(width::ansi, 512, L'\0', L"exists.txt");
        dialog_visit visit;
        visit.answer_prompt = prompt;
        dialog_call call = file_call(dialog_export::save, width::ansi, save_flags | (prompt ? OFN_OVERWRITEPROMPT : 0),
                                     L"C:\\Save");
        const int result = call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(visit.prompted, prompt);
        CHECK_EQ(result, 1);
        CHECK_EQ(buffer.text(), std::wstring(L"C:\\Save\\exists.txt"));
    }
}

TEST_CASE("commdlg_save: the file type chosen last is chosen again") {
    make_files(L"C:\\Save");
    dialog_call call = file_call(dialog_export::save, width::ansi, save_flags, L"C:\\Save");
    call.filter = L"Text files|*.txt|Logs|*.log|All files|*.*";
    host_buffer first_buffer(width::ansi, 512, L'x', L"first");
    dialog_visit first;
    first.choose_type = 1;
    REQUIRE(call_with_person(first, call, first_buffer) == 1);
    host_buffer second_buffer(width::ansi, 512, L'x', L"second");
    dialog_visit second;
    second.cancel = true;
    CHECK_EQ(call_with_person(second, call, second_buffer), 0);
    CHECK_EQ(second.type_selected, 1);
    CHECK_EQ(second_buffer.text(), std::wstring());
}

TEST_CASE("commdlg_save: a proposed name not ended within the buffer's size, in both widths") {
    // The path runs on past the 16 units the host gives: the ANSI dialog, on
    // the host's buffer, takes 15 of them, and the name box shows the name
    // in them; commdlg_save_w hands its own buffer over with all 16, which
    // with the NUL the answer needs do not fit.
    make_files(L"C:\\Save");
    const std::wstring proposed = L"C:\\Save\\abcdefghijklmnop";
    const unsigned int size = 16;
    struct row {
        width w;
        bool cancel;
        const wchar_t* shown;
        int result;
        const wchar_t* answer;  // the buffer's text; "" with the 12291 box
    };
    const row rows[] = {
        {width::ansi, true, L"abcdefg", 0, L""},
        {width::ansi, false, L"abcdefg", 1, L"C:\\Save\\abcdefg"},
        {width::wide, true, L"abcdefgh", 0, L""},
        {width::wide, false, L"abcdefgh", 0, L""},
    };
    for (const row& r : rows) {
        ROW("%s, %s", name_of(r.w), r.cancel ? "cancelled" : "kept");
        // The caller's 64 units: the name, then G, and no NUL.
        host_buffer buffer(r.w, 64, L'G');
        buffer.put(0, proposed);
        const std::wstring before = buffer.units();
        dialog_visit visit;
        visit.read = {cmb13};
        visit.cancel = r.cancel;
        const bool box = !r.cancel && r.result == 0;
        visit.expect_box = box;
        dialog_call call = file_call(dialog_export::save, r.w, save_flags, L"C:\\Save");
        call.size = size;
        const int result = call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(visit.texts[cmb13], std::wstring(r.shown));
        CHECK_EQ(result, r.result);
        CHECK_EQ(text_within(buffer, size), std::wstring(r.answer));
        CHECK_EQ(buffer.units(size), before.substr(size));
        CHECK_EQ(visit.box.found, box);
        if (box) CHECK_EQ(static_cast<const wchar_t*>(visit.box.wide_text), too_small);
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
