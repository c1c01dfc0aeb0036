// The save dialog and the colour chooser through the fake platform layer:
// their records, what they keep from call to call, every result and box.
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "check.h"
#include "dialogs/file_dialog.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

// A made-up handle: no window is created for it, and the tests compare it with what the fake
// recorded.
HWND owner() { return reinterpret_cast<HWND>(0x2468); }
const char* const caption = "Save caption";
// The record holds pointers, so the size expected of it follows the pointer width of the build.
const DWORD short_record_size = sizeof(void*) == 8 ? 136 : 76;

// An accepted choice with no extended error. The 8 is the offset of the file name, just after the
// eight characters of "C:\Data\", so the texts passed in have to start with that folder.
fake::dialog_answer chose(const std::string& written, DWORD filter_index = 1) {
    return {TRUE, written, 8, filter_index, 0, ""};
}

int save(char* buffer, unsigned int size, const char* extension = "txt", unsigned int flags = OFN_OVERWRITEPROMPT,
         int favorites = 0) {
    return commdlg_save(owner(), caption, flags, "Text|*.txt|All|*.*", favorites, "C:\\Data", extension, size,
                        buffer);
}

// The UTF-16 twin of save, with the flags fixed. Its size counts units, not bytes, so callers must
// not pass sizeof of a wide buffer.
int save_w(wchar_t* buffer, unsigned int size, const wchar_t* extension = L"txt", int favorites = 0) {
    return commdlg_save_w(owner(), L"Save caption", OFN_OVERWRITEPROMPT, L"Text|*.txt|All|*.*", favorites,
                          L"C:\\Data", extension, size, buffer);
}

}  // namespace

TEST_CASE("commdlg_save: a record of its own, no custom filter, the proposed name and the extension") {
    fresh_process();
    // The explicit length keeps the NUL in the string: 13 characters of path and the NUL make 14.
    // Built from the literal alone, the string would stop before it.
    fake::answer_dialogs({chose(std::string("C:\\Data\\b.txt\0", 14))});
    char buffer[100] = "proposed";
    CHECK_EQ(save(buffer, sizeof buffer), 1);
    CHECK_EQ(static_cast<const char*>(buffer), "C:\\Data\\b.txt");
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
    const fake::seen_record& seen = fake::dialogs_seen()[0];
    CHECK(seen.saving);
    CHECK_EQ(seen.struct_size, short_record_size);
    CHECK_EQ(seen.owner, owner());
    CHECK(seen.custom_filter == nullptr);
    CHECK_EQ(seen.custom_filter_size, 0u);
    // The ANSI export hands the caller's own buffer to the dialog, so the proposed name is already
    // in place and the answer needs no copying. commdlg_save_w works through a buffer of its own
    // instead.
    CHECK(seen.file == buffer);
    CHECK_EQ(seen.file_size, 100u);
    CHECK_EQ(seen.flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT));
    CHECK_EQ(seen.initial_dir.c_str(), "C:\\Data");
    CHECK_EQ(seen.default_extension.c_str(), "txt");
    // Covers the members that are not checked one by one, so a value left in the record by mistake
    // would show up here.
    CHECK(seen.rest_zero);
    CHECK_EQ(fake::calls(fake::GetOpenFileNameA), 0);
    CHECK_EQ(fake::calls(fake::heap_zero_alloc), 0);
    // Saving must not set up the open dialog's record. The two records are separate state, and the
    // next test relies on that.
    CHECK(!open_dialog<char>.ready);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_save: the filter index it stored reaches its next call, apart from the open record") {
    fresh_process();
    // The answers are used up in call order: the first save stores filter index 2, then the second
    // save and the open are both cancelled.
    fake::answer_dialogs({chose(std::string("C:\\Data\\b.txt\0", 14), 2), fake::dialog_cancelled(),
                          fake::dialog_cancelled()});
    char buffer[100] = "";
    REQUIRE(save(buffer, sizeof buffer, nullptr) == 1);
    save(buffer, sizeof buffer, nullptr);
    commdlg_open(owner(), caption, OFN_EXPLORER, "Text|*.txt", 0, "C:\\Data", sizeof buffer, buffer, 0);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 3u));
    CHECK(fake::dialogs_seen()[1].default_extension_null);
    // The 2 written by the first dialog is still in the save record when the second one opens.
    CHECK_EQ(fake::dialogs_seen()[1].filter_index, 2u);
    // The open dialog starts from its own zeroed record. A 2 here would mean that the two dialogs
    // share one.
    CHECK_EQ(fake::dialogs_seen()[2].filter_index, 0u);
    CHECK(!fake::dialogs_seen()[2].saving);
    CHECK(fake::dialogs_seen()[2].default_extension_null);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_save: cancel and every failure give 0 and an empty buffer, the failures their box") {
    struct row {
        const char* name;
        // call_id_count stands for no injected failure; the loop skips fake::fail for it.
        fake::call_id failing;
        DWORD extended_error;  // the dialog's own failure, when not 0
        const char* box;       // null: no box
        int favorites;         // start in Favorites
        // False where the row fails GetSaveFileNameA, a call the UTF-16 export does not make, and
        // for the buffer size error, which the next test covers for that export.
        bool wide_too;         // the same failure of commdlg_save_w
    };
    const std::string memory = system_text(ERROR_NOT_ENOUGH_MEMORY);
    const std::string call_failed = system_text(static_cast<DWORD>(E_FAIL));
    // A cancel and a failure both return 0, so the box is what tells them apart. 12291 is
    // FNERR_BUFFERTOOSMALL in decimal, and 65535 is CDERR_DIALOGFAILURE.
    const row rows[] = {
        {"cancel", fake::call_id_count, 0, nullptr, 0, true},
        {"too small a buffer", fake::call_id_count, FNERR_BUFFERTOOSMALL, "CommDlgExtendedError() returned err code 12291",
         0, false},
        {"the dialog failing", fake::GetSaveFileNameA, 0, "CommDlgExtendedError() returned err code 65535", 0, false},
        {"no memory for the filter list", fake::heap_alloc, 0, memory.c_str(), 0, true},
        {"the Favorites lookup failing", fake::SHGetSpecialFolderLocation, 0, call_failed.c_str(), 1, true},
    };
    for (const row& r : rows) {
        for (bool wide : {false, true}) {
            if (wide && !r.wide_too) continue;
            ROW("%s, %s", r.name, wide ? "commdlg_save_w" : "commdlg_save");
            fresh_process();
            // A FALSE answer with extended error 0 is a cancel. The same answer with an error set
            // is the dialog's own failure.
            fake::answer_dialogs({{FALSE, "", 0, 0, r.extended_error, ""}});
            if (r.failing != fake::call_id_count) fake::fail(r.failing);
            // Both buffers start with a proposed name, so an empty first character at the end
            // proves that the export cleared it.
            char buffer[100] = "proposed";
            wchar_t wide_buffer[100] = L"proposed";
            const int result = wide ? save_w(wide_buffer, 100, L"txt", r.favorites)
                                    : save(buffer, sizeof buffer, "txt", OFN_OVERWRITEPROMPT, r.favorites);
            CHECK_EQ(result, 0);
            CHECK(wide ? wide_buffer[0] == L'\0' : buffer[0] == '\0');
            if (r.box == nullptr) {
                CHECK(fake::boxes().empty());
            } else if (CHECK_EQ(fake::boxes().size(), 1u)) {
                CHECK_EQ(fake::boxes()[0].text.c_str(), r.box);
                CHECK_EQ(fake::boxes()[0].caption.c_str(), caption);
            }
            // An early exit has to free whatever was allocated before the failure, such as the
            // filter list when the dialog itself fails.
            CHECK(only_kept_state_held());
        }
    }
}

TEST_CASE("commdlg_save_w: the proposed name in its own buffer, and only what fits copied back") {
    struct row {
        std::string written;  // what the dialog writes, whatever nMaxFile says
        unsigned int size;
        int result;
    };
    // The middle character takes three bytes here and one unit in UTF-16: 8 + 3 + 4 bytes and the
    // NUL make 16, while 8 + 1 + 4 units and the NUL make 14.
    const std::string chosen("C:\\Data\\\xE6\x97\xA5.txt\0", 16);  // 13 units and the NUL
    // The boundary from both sides: 14 units hold the path with its NUL, 13 leave no room for the
    // NUL, and 4 would cut the path inside the folder name.
    const row rows[] = {{chosen, 14, 1}, {chosen, 13, 0}, {chosen, 4, 0}};
    for (const row& r : rows) {
        ROW("%u units", r.size);
        fresh_process();
        fake::answer_dialogs({chose(r.written)});
        wchar_t buffer[64];
        // The fill marks units the export should not touch. The proposed name then takes index 0
        // and its NUL index 1.
        wmemset(buffer, L'G', 64);
        wcscpy(buffer, L"\u65E5");
        CHECK_EQ(save_w(buffer, r.size), r.result);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
        const fake::seen_record& seen = fake::dialogs_seen()[0];
        CHECK(seen.wide && seen.saving);
        // The dialog may write more than the caller's size, so it must not be given the caller's
        // buffer.
        CHECK(seen.file != buffer);
        CHECK_EQ(seen.file_size, r.size + 32768u);  // the whole of its own buffer
        CHECK(seen.custom_filter == nullptr);
        CHECK_EQ(seen.default_extension.c_str(), "txt");
        if (r.result == 1) {
            CHECK(std::wstring(buffer) == L"C:\\Data\\\u65E5.txt");
        } else {
            CHECK_EQ(buffer[0], L'\0');
            // An answer that does not fit is reported as an error, so it cannot be mistaken for a
            // cancel.
            CHECK_EQ(fake::boxes().size(), 1u);
        }
        size_t untouched = r.result == 1 ? 14 : 1;
        // After a success the loop starts at 14, past the path and its NUL, and expects the fill
        // throughout. After a failure just index 0 was cleared, so index 1 still holds the NUL of
        // the proposed name and the fill starts at index 2.
        for (size_t i = untouched; i < 64; ++i) CHECK_EQ(buffer[i], i < 2 ? L'\0' : L'G');
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("choose_color: the record, the start colour, and the custom colours kept from call to call") {
    fresh_process();
    // Sixteen colours with the first and the last set, so losing either end of the array on the
    // way to the next call would be noticed.
    const std::vector<COLORREF> mixed = {RGB(1, 2, 3), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, RGB(9, 8, 7)};
    // The first chooser is accepted and writes its custom colours. The second is cancelled, which
    // must leave the colour at the value the first one chose.
    fake::answer_choosers({{TRUE, RGB(40, 50, 60), mixed, 0}, {FALSE, 0, {}, 0}});
    COLORREF color = RGB(10, 20, 30);
    CHECK_EQ(choose_color(owner(), caption, CC_FULLOPEN, &color), 1);
    CHECK_EQ(color, RGB(40, 50, 60));
    CHECK_EQ(choose_color(owner(), caption, 0, &color), 0);
    CHECK_EQ(color, RGB(40, 50, 60));
    CHECK(fake::boxes().empty());
    REQUIRE(CHECK_EQ(fake::choosers_seen().size(), 2u));
    const fake::seen_chooser& first = fake::choosers_seen()[0];
    CHECK_EQ(first.struct_size, static_cast<DWORD>(sizeof(CHOOSECOLORA)));
    CHECK_EQ(first.owner, owner());
    CHECK(first.instance == nullptr);
    CHECK_EQ(first.start, RGB(10, 20, 30));
    // CC_RGBINIT is added to whatever flags the caller gives; without it the common dialog ignores
    // the start colour.
    CHECK_EQ(first.flags, static_cast<DWORD>(CC_FULLOPEN | CC_RGBINIT));
    CHECK(first.custom_colors_seen == std::vector<COLORREF>(16, 0));
    CHECK(first.rest_zero);
    const fake::seen_chooser& second = fake::choosers_seen()[1];
    CHECK_EQ(second.flags, static_cast<DWORD>(CC_RGBINIT));
    CHECK_EQ(second.start, RGB(40, 50, 60));
    // Both calls hand over the same array, so what the user mixed in one chooser is there in the
    // next without any copying. The check below confirms its contents.
    CHECK(second.custom_colors == first.custom_colors);
    CHECK(second.custom_colors_seen == mixed);
    CHECK(only_kept_state_held());
}

TEST_CASE("choose_color: a failing chooser shows its error box and leaves the colour; a null colour opens none") {
    struct row {
        DWORD extended_error;
        bool fails;  // the fake's call failing (CDERR_DIALOGFAILURE)
        const char* box;
    };
    // Extended error 0 is a cancel and shows nothing. The other two return 0 as well but add a box
    // with the decimal code, and in all three the caller's colour must stay as it was.
    const row rows[] = {{0, false, nullptr},
                        {CDERR_STRUCTSIZE, false, "CommDlgExtendedError() returned err code 1"},
                        {0, true, "CommDlgExtendedError() returned err code 65535"}};
    for (const row& r : rows) {
        ROW("extended error %lu%s", r.extended_error, r.fails ? ", the call failing" : "");
        fresh_process();
        fake::answer_choosers({{FALSE, 0, {}, r.extended_error}});
        if (r.fails) fake::fail(fake::ChooseColorA);
        COLORREF color = RGB(5, 6, 7);
        CHECK_EQ(choose_color(owner(), caption, 0, &color), 0);
        CHECK_EQ(color, RGB(5, 6, 7));
        if (r.box == nullptr) {
            CHECK(fake::boxes().empty());
        } else if (CHECK_EQ(fake::boxes().size(), 1u)) {
            CHECK_EQ(fake::boxes()[0].text.c_str(), r.box);
            CHECK_EQ(fake::boxes()[0].owner, owner());
        }
    }
    fresh_process();
    // The null pointer has to be caught before the chooser opens, because the start colour is read
    // through it.
    CHECK_EQ(choose_color(owner(), caption, 0, nullptr), 0);
    CHECK_EQ(fake::calls(fake::ChooseColorA), 0);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
