// The UTF-16 dialog exports through the fake platform layer: the W record of
// their own, the buffer the W dialog is given in place of the caller's (the
// fake W dialog, as Wine's, writes a whole selection whatever nMaxFile says),
// what comes back, and nothing left held.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "check.h"
#include "dialogs/file_dialog.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"
#include "selection_list.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

HWND owner() { return reinterpret_cast<HWND>(0x4321); }
// The two characters outside ASCII make a detour through a narrow code page show up. The UTF-8
// constant is the same text in the form the fake records.
const wchar_t* const caption = L"Fake \u65E5\u672C";
const char* const caption_utf8 = "Fake \xE6\x97\xA5\xE6\x9C\xAC";
const unsigned int multi = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
// The size of OPENFILENAMEW without its last three members, pvReserved, dwReserved and FlagsEx:
// 152 - 16 bytes on 64-bit Windows and 88 - 12 on 32-bit.
const DWORD short_record_size = sizeof(void*) == 8 ? 136 : 76;

// The count is needed because these lists hold NULs. A string built from the pointer alone would
// end after "C:\Data".
std::string list(const char* text, size_t n) { return std::string(text, n); }

// The folder C:\Data and three names: 38 units.
const std::string three_names("C:\\Data\0notes.txt\0Alpha.txt\0beta.txt\0\0", 38);
// The folder and the names with their NULs take 8 + 10 + 9 + 10 units, and the closing NUL makes
// 38.
const std::string three_sorted("C:\\Data\0Alpha.txt\0beta.txt\0notes.txt\0\0", 38);

// The offset is where the first name starts in the written text: 8 in the lists that begin with
// C:\Data, and 0 for names that come without a folder.
fake::dialog_answer picked(const std::string& written, WORD offset, DWORD filter_index = 1) {
    return {TRUE, written, offset, filter_index, 0, ""};
}

// The size is passed apart from the buffer, so a test can claim less room than there is and then
// look for writes past the claim.
int open_w(unsigned int flags, int sort_order, wchar_t* buffer, unsigned int size,
           const wchar_t* initial_dir = L"C:\\Data") {
    return commdlg_open_w(owner(), caption, flags, L"Text files|*.txt|\u0391ll|*.*", 0, initial_dir, size, buffer,
                          sort_order);
}

std::string as_utf8(const wchar_t* units, size_t n) { return fake::utf8(units, n); }

// Leaves early unless there is exactly one box, since the first of none cannot be read. Each check
// records its own failure, so callers may drop the result.
bool one_w_box_with(const char* text) {
    if (!CHECK_EQ(fake::boxes().size(), 1u)) return false;
    const fake::shown_box& box = fake::boxes()[0];
    CHECK(box.wide);
    CHECK_EQ(box.owner, owner());
    CHECK_EQ(box.caption.c_str(), caption_utf8);
    CHECK_EQ(box.style, static_cast<UINT>(MB_ICONERROR));
    return CHECK_EQ(box.text.c_str(), text);
}

}  // namespace

TEST_CASE("commdlg_open_w: its own record, without a custom filter, and a buffer of its own") {
    fresh_process();
    fake::answer_dialogs({fake::dialog_cancelled()});
    wchar_t buffer[600];
    wmemset(buffer, L'x', 600);
    CHECK_EQ(open_w(OFN_EXPLORER | OFN_NOCHANGEDIR, 0, buffer, 600), 0);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
    const fake::seen_record& seen = fake::dialogs_seen()[0];
    CHECK(seen.wide);
    CHECK_EQ(seen.struct_size, short_record_size);
    CHECK_EQ(seen.owner, owner());
    // Each bar has become a NUL and one more closes the list. The Greek letter takes two bytes in
    // UTF-8, so the count is 11 + 6 + 5 + 4 + 1 = 27.
    CHECK_EQ(seen.filter, list("Text files\0*.txt\0\xCE\x91ll\0*.*\0\0", 27));
    CHECK(seen.custom_filter == nullptr);
    CHECK_EQ(seen.custom_filter_size, 0u);
    CHECK(seen.file != buffer);
    // The dialog is told the caller's 600 units plus 32768, 33368 in all, so a selection too long
    // for the caller can still arrive whole and be measured afterwards.
    CHECK_EQ(seen.file_size, 600u + 32768u);  // the whole of its own buffer
    CHECK_EQ(seen.initial_dir.c_str(), "C:\\Data");
    CHECK_EQ(seen.flags, static_cast<DWORD>(OFN_EXPLORER | OFN_NOCHANGEDIR));
    CHECK(seen.rest_zero);
    CHECK(seen.default_extension_null);
    CHECK(!seen.saving);
    CHECK_EQ(buffer[0], L'\0');
    // Cancelling changes one unit of the caller's buffer: the string becomes empty and the rest
    // stays as it was.
    CHECK_EQ(buffer[1], L'x');
    // The ANSI record is untouched, and nothing is kept but the W record.
    CHECK(!open_dialog<char>.ready);
    CHECK(open_dialog<wchar_t>.ready);
    CHECK_EQ(kept_blocks(), 0);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open_w: the filter index the dialog stored reaches its next call") {
    fresh_process();
    fake::answer_dialogs({picked(std::string("C:\\Data\\a.txt\0", 14), 8, 3), fake::dialog_cancelled()});
    wchar_t buffer[100];
    REQUIRE(open_w(0, 0, buffer, 100) == 1);
    open_w(0, 0, buffer, 100);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 2u));
    CHECK_EQ(fake::dialogs_seen()[1].filter_index, 3u);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open_w: what fits comes back, sorted; what does not is 12291 and nothing past the size") {
    const std::string single = list("C:\\Data\\a.txt\0", 14);
    const std::string old_style = list("C:\\Data a.txt b.txt\0", 20);
    struct row {
        const char* name;
        unsigned int flags;
        std::string written;
        WORD offset;
        unsigned int size;
        int sort_order;
        std::string expected;  // the caller's units up to the end of the answer; empty for 12291
    };
    // Sort order 0 is ascending, 1 descending, and 2 keeps the dialog's order. Three names need 38
    // units, so 37 fails whether sorted or not, and the single path needs 13 and its NUL. Names
    // without their folder would fit in 100 units, yet are refused. The old-style list, parted by
    // spaces, comes back as written.
    const row rows[] = {
        {"three names, exactly fitting", multi, three_names, 8, 38, 0, three_sorted},
        {"three names in the dialog's order", multi, three_names, 8, 38, 2, three_names},
        {"three names, descending", multi, three_names, 8, 200, 1,
         list("C:\\Data\0notes.txt\0beta.txt\0Alpha.txt\0\0", 38)},
        {"three names, one unit short", multi, three_names, 8, 37, 0, ""},
        {"three names, one unit short, unsorted", multi, three_names, 8, 37, 2, ""},
        {"three names in 20 units", multi, three_names, 8, 20, 0, ""},
        {"three names in 8 units", multi, three_names, 8, 8, 0, ""},
        {"a single path", OFN_EXPLORER, single, 8, 14, 0, single},
        {"a single path one unit too long", OFN_EXPLORER, single, 8, 13, 0, ""},
        {"the old-style list", OFN_ALLOWMULTISELECT, old_style, 8, 20, 0, old_style},
        {"names without their folder", multi, list("a.txt\0b.txt\0\0", 13), 0, 100, 0, ""},
        {"a first name past the size", multi, list("C:\\Data\0a.txt\0\0", 15), 8, 8, 0, ""},
    };
    for (const row& r : rows) {
        ROW("%s: %u units, sort order %d", r.name, r.size, r.sort_order);
        fresh_process();
        fake::answer_dialogs({picked(r.written, r.offset)});
        wchar_t buffer[240];
        // Fills all 240 units whatever size the row claims, so that a write past the claim is
        // seen.
        wmemset(buffer, L'G', 240);
        CHECK_EQ(open_w(r.flags, r.sort_order, buffer, r.size), r.expected.empty() ? 0 : 1);
        if (!r.expected.empty()) {
            CHECK_EQ(as_utf8(buffer, r.expected.size()), r.expected);
            CHECK(fake::boxes().empty());
        } else {
            CHECK_EQ(buffer[0], L'\0');
            one_w_box_with("CommDlgExtendedError() returned err code 12291");
        }
        // After a failure only the first unit may differ. With 20 units claimed and 38 chosen, a
        // partly copied list would show as something other than G.
        size_t untouched = r.expected.empty() ? 1 : r.expected.size();
        CHECK_EQ(as_utf8(buffer + untouched, 240 - untouched), std::string(240 - untouched, 'G'));
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("commdlg_open_w: out of memory for its buffer is the box, and in the sort the choice unsorted") {
    fresh_process();
    fake::answer_dialogs({picked(three_names, 8)});
    fake::fail(fake::heap_alloc);  // the dialog's buffer, the first block
    wchar_t buffer[100];
    CHECK_EQ(open_w(multi, 0, buffer, 100), 0);
    // The buffer is obtained before the dialog opens, so the user is not asked for a choice that
    // could not be received.
    CHECK_EQ(fake::calls(fake::GetOpenFileNameW), 0);
    CHECK_EQ(buffer[0], L'\0');
    one_w_box_with(system_text(ERROR_NOT_ENOUGH_MEMORY).c_str());
    CHECK(only_kept_state_held());

    // The buffer and the filter list succeed; the sort's name list fails.
    fresh_process();
    fake::answer_dialogs({picked(three_names, 8)});
    fake::fail(fake::heap_alloc, 3);
    // This 0 comes with a filled buffer and no box: when only the sort runs out of memory, the
    // choice survives in the dialog's order.
    CHECK_EQ(open_w(multi, 0, buffer, 100), 0);
    CHECK_EQ(as_utf8(buffer, 38), three_names);
    CHECK(fake::boxes().empty());
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open_w: a caller's size the heap cannot reach is the out-of-memory box") {
    fresh_process();
    wchar_t buffer[4];
    fake::fail(fake::heap_alloc);  // on x86-64 the size fits a size_t; the heap refuses it
    CHECK_EQ(open_w(multi, 0, buffer, 0xFFFFFFFFu), 0);
    // The claimed 4294967295 units plus 32768, at two bytes each, come to 8590000126 bytes. A
    // 32-bit size_t cannot hold that, so there the call is refused before the heap is asked.
    CHECK_EQ(fake::calls(fake::heap_alloc), sizeof(void*) == 8 ? 1 : 0);
    CHECK_EQ(fake::calls(fake::GetOpenFileNameW), 0);
    one_w_box_with(system_text(ERROR_NOT_ENOUGH_MEMORY).c_str());
    CHECK(only_kept_state_held());
}

TEST_CASE("browse_folder_w and favorites_path_w: the W shell calls, and the path in UTF-16") {
    fresh_process();
    fake::shell_path_is("C:\\\xE3\x83\x95\xE3\x82\xA9");
    wchar_t path[MAX_PATH];
    REQUIRE(CHECK_EQ(browse_folder_w(owner(), caption, path), 1));
    CHECK_EQ(as_utf8(path, wcslen(path)), std::string("C:\\\xE3\x83\x95\xE3\x82\xA9"));
    CHECK_EQ(fake::calls(fake::SHBrowseForFolderW), 1);
    CHECK_EQ(fake::calls(fake::SHGetPathFromIDListW), 1);
    CHECK_EQ(fake::calls(fake::SHBrowseForFolderA) + fake::calls(fake::SHGetPathFromIDListA), 0);
    CHECK(only_kept_state_held());

    REQUIRE(CHECK_EQ(favorites_path_w(owner(), caption, path), 1));
    CHECK_EQ(as_utf8(path, wcslen(path)), std::string("C:\\\xE3\x83\x95\xE3\x82\xA9"));
    // Each width keeps its own copy: the ANSI export still asks the shell.
    char narrow[MAX_PATH];
    // The shell's answer changes here. The wide export still returning its earlier path below
    // proves that it reads the copy it kept.
    fake::shell_path_is("C:\\narrow");
    REQUIRE(CHECK_EQ(favorites_path(owner(), "c", narrow), 1));
    CHECK_EQ(static_cast<const char*>(narrow), "C:\\narrow");
    REQUIRE(CHECK_EQ(favorites_path_w(owner(), caption, path), 1));
    CHECK_EQ(as_utf8(path, wcslen(path)), std::string("C:\\\xE3\x83\x95\xE3\x82\xA9"));
    // One block for each width's copy; the repeated wide call adds none.
    CHECK_EQ(kept_blocks(), 2);
    CHECK(only_kept_state_held());
}

TEST_CASE("browse_folder: a path cut to 259 units that names no folder fails in both widths") {
    // 3 + 256 units make 259, the most a MAX_PATH buffer holds beside its NUL. A path of just that
    // length may be the start of a longer one, so it fails when it names no folder.
    const std::string cut = "C:\\" + std::string(256, 'q');
    for (bool wide : {false, true}) {
        ROW("%s", wide ? "browse_folder_w" : "browse_folder");
        fresh_process();
        fake::shell_path_is(cut);
        wchar_t wide_path[MAX_PATH];
        char path[MAX_PATH];
        int result = wide ? browse_folder_w(owner(), caption, wide_path) : browse_folder(owner(), "c", path);
        CHECK_EQ(result, 0);
        CHECK(wide ? wide_path[0] == L'\0' : path[0] == '\0');
        CHECK_EQ(fake::boxes().size(), 1u);
        // The error's text is fetched in the export's own width.
        CHECK_EQ(fake::calls(wide ? fake::FormatMessageW : fake::FormatMessageA), 1);
        CHECK(only_kept_state_held());
    }
    // 259 units naming a folder that exists, and 258 that do not, are chosen.
    for (const std::string& path : {"C:\\" + std::string(255, 'q'), std::string("C:\\windows")}) {
        fresh_process();
        fake::shell_path_is(path);
        fake::every_lookup_finds(WIN32_FIND_DATAA{FILE_ATTRIBUTE_DIRECTORY, {}, {}, {1, 1}, 0, 0, 0, 0, "", ""});
        wchar_t wide_path[MAX_PATH];
        CHECK_EQ(browse_folder_w(owner(), caption, wide_path), 1);
        CHECK(fake::boxes().empty());
        CHECK(only_kept_state_held());
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_window); }
