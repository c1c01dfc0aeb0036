// The file-open and save dialogs through the fake platform layer, of both
// kinds and widths: what reaches the dialog's record, what is kept from call
// to call, the start folder, and what of each answer comes back. The fake W
// dialog, as Wine's, writes a whole selection whatever nMaxFile says; the A
// one stops at the buffer's size. How each failing platform call ends is the
// fault sweep's (fault_coverage_tests.cpp).
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "both_widths.h"
#include "check.h"
#include "fake_platform.h"
#include "process_state.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

enum class file_kind { open, save };
const file_kind both_kinds[] = {file_kind::open, file_kind::save};

// Runs body(C(), kind) for each width and kind, each in a row.
template <typename Body>
void for_each_dialog(Body body) {
    for_both_widths([&](auto unit) {
        for (file_kind kind : both_kinds) {
            ROW("%s dialog", kind == file_kind::open ? "the open" : "the save");
            body(unit, kind);
        }
    });
}

// The short form of the dialog record: 76 bytes, 136 on x86-64.
const DWORD short_record_size = sizeof(void*) == 8 ? 136 : 76;
// The W exports' own buffer: this many units beyond the caller's size.
const DWORD overrun_margin = 32768;
const unsigned int multi = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
const char* const too_small = "CommDlgExtendedError() returned err code 12291";

// A call of the dialog export of one kind, in the width of its buffer.
struct dialog_call {
    file_kind kind = file_kind::open;
    HWND owner = test_owner();
    unsigned int flags = 0;
    const char* filter = "Text files|*.txt|All files|*.*";
    int favorites = 0;
    const char* initial_dir = "C:\\Data";
    const char* extension = "txt";  // the save dialog's
    int sort_order = 0;             // the open dialog's
    template <typename C>
    int run(C* buffer, unsigned int size) const {
        text_argument<C> caption(test_caption), filter_text(filter), folder(initial_dir), default_extension(extension);
        if (kind == file_kind::open)
            return exports<C>::commdlg_open(owner, caption, flags, filter_text, favorites, folder, size, buffer,
                                            sort_order);
        return exports<C>::commdlg_save(owner, caption, flags, filter_text, favorites, folder, default_extension, size,
                                        buffer);
    }
};

fake::dialog_answer picked(const std::string& written, WORD offset, DWORD filter_index = 1,
                           const std::string& custom_filter = "") {
    return {TRUE, written, offset, filter_index, 0, custom_filter};
}

// The custom filter's 512 bytes as the dialog is given them: the pattern
// labelled with itself, then NULs.
std::string padded_pair(const std::string& pattern) {
    std::string pair = pattern + '\0' + pattern;
    pair.resize(512, '\0');
    return pair;
}

// The current directory as the fake keeps a text of C's width.
std::string current_directory(char) {
    char folder[MAX_PATH];
    return std::string(folder, GetCurrentDirectoryA(MAX_PATH, folder));
}
std::string current_directory(wchar_t) {
    wchar_t folder[MAX_PATH];
    return fake::utf8(folder, GetCurrentDirectoryW(MAX_PATH, folder));
}

// The folder C:\Data and three names: 38 units.
const std::string three_names("C:\\Data\0notes.txt\0Alpha.txt\0beta.txt\0\0", 38);
const std::string ascending("C:\\Data\0Alpha.txt\0beta.txt\0notes.txt\0\0", 38);
const std::string descending("C:\\Data\0notes.txt\0beta.txt\0Alpha.txt\0\0", 38);
// A chosen path, and one whose name is outside ASCII (13 UTF-16 units, 15 bytes).
const std::string chosen_path("C:\\Data\\a.txt\0", 14);
const std::string chosen_outside_ascii("C:\\Data\\\xE6\x97\xA5.txt\0", 16);

}  // namespace

TEST_CASE("file dialogs: what reaches the dialog on first use") {
    for_each_dialog([](auto unit, file_kind kind) {
        using C = decltype(unit);
        fresh_process();
        std::vector<C> buffer = caller_buffer<C>(600, "proposed");
        dialog_call call;
        call.kind = kind;
        call.flags = 0xFFFFFFFFu & ~OFN_ENABLEHOOK & ~OFN_ENABLETEMPLATE;
        call.filter = "Text files|*.txt|\xCE\x91ll|*.*";
        CHECK_EQ(call.run(buffer.data(), 600), 0);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
        const fake::seen_record& seen = fake::dialogs_seen()[0];
        CHECK_EQ(seen.wide, wide<C>);
        CHECK_EQ(seen.saving, kind == file_kind::save);
        CHECK_EQ(seen.struct_size, short_record_size);
        CHECK_EQ(seen.owner, test_owner());
        CHECK(seen.instance == nullptr);
        CHECK_EQ(seen.filter, std::string("Text files\0*.txt\0\xCE\x91ll\0*.*\0\0", 27));
        // Only the A open dialog has a custom filter: a complete pair, never
        // an empty text, at first the first file type's pattern labelled
        // with itself.
        if (!wide<C> && kind == file_kind::open) {
            CHECK(seen.custom_filter != nullptr);
            CHECK_EQ(seen.custom_filter_size, 512u);
            CHECK_EQ(seen.custom_filter_bytes, padded_pair("*.txt"));
        } else {
            CHECK(seen.custom_filter == nullptr);
            CHECK_EQ(seen.custom_filter_size, 0u);
        }
        CHECK_EQ(seen.filter_index, 0u);
        // The A dialog has the caller's buffer; the W one a buffer of the
        // library's own, the whole of which it is told.
        CHECK_EQ(seen.file == buffer.data(), !wide<C>);
        CHECK_EQ(seen.file_size, wide<C> ? 600 + overrun_margin : 600u);
        // The save dialog proposes the caller's name; the open dialog none.
        CHECK_EQ(seen.file_text, kind == file_kind::save ? "proposed" : "");
        CHECK_EQ(seen.initial_dir.c_str(), "C:\\Data");
        CHECK(seen.title_null);
        CHECK_EQ(seen.flags, call.flags);
        CHECK_EQ(seen.default_extension_null, kind == file_kind::open);
        CHECK_EQ(seen.default_extension, kind == file_kind::save ? "txt" : "");
        CHECK(seen.rest_zero);
        // The cancel empties the buffer and writes nothing else.
        CHECK_EQ(buffer[0], C(0));
        CHECK_EQ(buffer[1], C('r'));
        CHECK(only_kept_state_held());
    });
}

TEST_CASE("file dialogs: each call gives the dialog its own owner, flags, filter, start folder and buffer") {
    for_each_dialog([](auto unit, file_kind kind) {
        using C = decltype(unit);
        fresh_process();
        fake::answer_dialogs({picked(std::string("C:\\First\\a.txt\0", 15), 9),
                              picked(std::string("C:\\Second\\b.txt\0", 16), 10)});
        std::vector<C> first = caller_buffer<C>(64), second = caller_buffer<C>(128);
        dialog_call call;
        call.kind = kind;
        call.flags = OFN_EXPLORER;
        call.filter = "a|b";
        call.initial_dir = "C:\\First";
        CHECK_EQ(call.run(first.data(), 64), 1);
        call.owner = reinterpret_cast<HWND>(0x9876);
        call.flags = OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
        call.filter = "c|d|e|f";
        call.initial_dir = "C:\\Second";
        CHECK_EQ(call.run(second.data(), 100), 1);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 2u));
        CHECK_EQ(fake::dialogs_seen()[0].flags, static_cast<DWORD>(OFN_EXPLORER));  // no bit added
        const fake::seen_record& seen = fake::dialogs_seen()[1];
        CHECK_EQ(seen.owner, call.owner);
        CHECK_EQ(seen.file_size, wide<C> ? 100 + overrun_margin : 100u);
        CHECK_EQ(seen.flags, static_cast<DWORD>(OFN_NOCHANGEDIR | OFN_HIDEREADONLY));
        CHECK_EQ(seen.initial_dir.c_str(), "C:\\Second");
        CHECK_EQ(seen.filter, std::string("c\0d\0e\0f\0\0", 9));
        CHECK_EQ(seen.struct_size, short_record_size);
        CHECK_EQ(utf8_of(first.data(), 15), std::string("C:\\First\\a.txt\0", 15));
        CHECK_EQ(utf8_of(second.data(), 16), std::string("C:\\Second\\b.txt\0", 16));
        CHECK(only_kept_state_held());
    });
}

TEST_CASE("file dialogs: a null filter is the empty list") {
    for_each_dialog([](auto unit, file_kind kind) {
        using C = decltype(unit);
        fresh_process();
        std::vector<C> buffer = caller_buffer<C>(64);
        dialog_call call;
        call.kind = kind;
        call.filter = nullptr;
        call.run(buffer.data(), 64);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
        CHECK_EQ(fake::dialogs_seen()[0].filter, std::string("\0\0", 2));
    });
}

TEST_CASE("file dialogs: the filter index the dialog stored reaches the next call of its kind, and only that") {
    for_each_dialog([](auto unit, file_kind kind) {
        using C = decltype(unit);
        fresh_process();
        fake::answer_dialogs({picked(chosen_path, 8, 3)});
        std::vector<C> buffer = caller_buffer<C>(100);
        dialog_call call;
        call.kind = kind;
        dialog_call other = call;
        other.kind = kind == file_kind::open ? file_kind::save : file_kind::open;
        REQUIRE(call.run(buffer.data(), 100) == 1);
        other.run(buffer.data(), 100);
        call.run(buffer.data(), 100);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 3u));
        CHECK_EQ(fake::dialogs_seen()[1].saving, other.kind == file_kind::save);
        CHECK_EQ(fake::dialogs_seen()[1].filter_index, 0u);
        CHECK_EQ(fake::dialogs_seen()[2].filter_index, 3u);
        CHECK(only_kept_state_held());
    });
}

TEST_CASE("commdlg_open: what the dialog stored of the custom filter reaches the next call") {
    // The dialog writes the pattern in use after the label it was given.
    const std::string typed_pattern("*.txt\0*.dat\0", 12);
    struct row {
        DWORD stored_index;
        std::string stored_custom;  // the custom filter as the dialog leaves it
        DWORD next_index;           // what the next dialog is given
        const char* next_pattern;   // and the pattern of its custom filter
    };
    const row rows[] = {
        {3, "", 3, "*.txt"},
        {2, typed_pattern, 2, "*.dat"},
        {0, typed_pattern, 0, "*.dat"},  // the custom filter, which holds the user's pattern
        {0, "", 0, "*.txt"},
    };
    for (const row& r : rows) {
        ROW("the dialog stores index %lu and a %zu-byte custom filter", r.stored_index, r.stored_custom.size());
        fresh_process();
        fake::answer_dialogs({picked("C:\\Data\\a.txt\0", 8, r.stored_index, r.stored_custom)});
        char buffer[600];
        dialog_call call;
        REQUIRE(call.run(buffer, sizeof buffer) == 1);
        call.run(buffer, sizeof buffer);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 2u));
        const fake::seen_record& next = fake::dialogs_seen()[1];
        CHECK_EQ(next.filter_index, r.next_index);
        CHECK(next.custom_filter != nullptr);
        CHECK_EQ(next.custom_filter_size, 512u);
        CHECK_EQ(next.custom_filter_bytes, padded_pair(r.next_pattern));
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("commdlg_open: no custom filter until a pattern fills it") {
    fresh_process();
    char buffer[64];
    dialog_call call;
    call.filter = nullptr;
    call.run(buffer, sizeof buffer);
    call.filter = "Logs|*.log";
    call.run(buffer, sizeof buffer);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 2u));
    CHECK(fake::dialogs_seen()[0].custom_filter == nullptr);
    CHECK_EQ(fake::dialogs_seen()[0].custom_filter_size, 0u);
    CHECK_EQ(fake::dialogs_seen()[1].custom_filter_bytes, padded_pair("*.log"));
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open: the custom filter buffer the heap refused is made by the next call") {
    fresh_process();
    fake::fail(fake::heap_zero_alloc);
    char buffer[64];
    dialog_call call;
    CHECK_EQ(call.run(buffer, sizeof buffer), 0);
    fake::reset();
    call.run(buffer, sizeof buffer);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
    CHECK_EQ(fake::dialogs_seen()[0].struct_size, short_record_size);
    CHECK_EQ(fake::dialogs_seen()[0].custom_filter_bytes, padded_pair("*.txt"));
    CHECK(only_kept_state_held());
}

TEST_CASE("file dialogs: a call while another of its kind is open has a record of its own") {
    for_each_dialog([](auto unit, file_kind kind) {
        using C = decltype(unit);
        fresh_process();
        std::vector<C> outer = caller_buffer<C>(64), inner = caller_buffer<C>(64);
        dialog_call call;
        call.kind = kind;
        int inner_result = -1;
        // The kept record holds filter index 5 when the outer call takes it;
        // the inner call, made while the outer one's dialog is open, stores 3
        // in its own, and the outer one 2 in the kept one.
        fake::dialog_answer outer_answer = picked(std::string("C:\\Data\\outer.txt\0", 18), 8, 2);
        outer_answer.during = [&] { inner_result = call.run(inner.data(), 64); };
        fake::answer_dialogs({picked(chosen_path, 8, 5), outer_answer, picked(std::string("C:\\Data\\inner.txt\0", 18), 8, 3)});
        REQUIRE(call.run(outer.data(), 64) == 1);
        CHECK_EQ(call.run(outer.data(), 64), 1);
        CHECK_EQ(inner_result, 1);
        CHECK_EQ(utf8_of(outer.data(), 18), std::string("C:\\Data\\outer.txt\0", 18));
        CHECK_EQ(utf8_of(inner.data(), 18), std::string("C:\\Data\\inner.txt\0", 18));
        call.run(outer.data(), 64);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 4u));
        const fake::seen_record& held = fake::dialogs_seen()[1];
        const fake::seen_record& own = fake::dialogs_seen()[2];
        CHECK_EQ(held.filter_index, 5u);
        CHECK_EQ(own.filter_index, 0u);
        CHECK(own.custom_filter == nullptr);
        CHECK_EQ(own.struct_size, short_record_size);
        // The kept record has what the outer call's dialog stored, and is free again.
        CHECK_EQ(fake::dialogs_seen()[3].filter_index, 2u);
        CHECK(only_kept_state_held());
    });
}

TEST_CASE("file dialogs: the start folder: Favorites wins, then the caller's, then the current one") {
    for_each_dialog([](auto unit, file_kind kind) {
        using C = decltype(unit);
        const std::string current = current_directory(C());
        struct row {
            int favorites;
            const char* initial_dir;
            std::string expected;
        };
        const row rows[] = {
            {1, "C:\\Data", "C:\\users\\fake\\Favorites"},
            {-1, nullptr, "C:\\users\\fake\\Favorites"},
            {0, "C:\\Data", "C:\\Data"},
            {0, nullptr, current},
            {0, "", current},
        };
        for (const row& r : rows) {
            ROW("start_in_favorites %d, initial_dir %s", r.favorites, r.initial_dir ? r.initial_dir : "(null)");
            fresh_process();
            fake::shell_path_is("C:\\users\\fake\\Favorites");
            std::vector<C> buffer = caller_buffer<C>(64);
            dialog_call call;
            call.kind = kind;
            call.favorites = r.favorites;
            call.initial_dir = r.initial_dir;
            call.run(buffer.data(), 64);
            REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
            CHECK_EQ(fake::dialogs_seen()[0].initial_dir, r.expected);
            CHECK(only_kept_state_held());
        }
    });
}

TEST_CASE("file dialogs: an unreadable or too long current directory gives the dialog none") {
    // GetCurrentDirectory gives the size it needs when the directory does not
    // fit in the 260 units; 260 itself would leave no room for the NUL.
    for_each_dialog([](auto unit, file_kind kind) {
        using C = decltype(unit);
        for (DWORD result : {0u, 260u, 300u}) {
            ROW("GetCurrentDirectory gives %lu", result);
            fresh_process();
            if (result == 0) {
                fake::fail(of_width<C>(fake::GetCurrentDirectoryA, fake::GetCurrentDirectoryW));
            } else {
                auto gives = [result](DWORD, auto*) { return result; };
                fake::current.GetCurrentDirectoryA = gives;
                fake::current.GetCurrentDirectoryW = gives;
            }
            std::vector<C> buffer = caller_buffer<C>(64);
            dialog_call call;
            call.kind = kind;
            call.initial_dir = nullptr;
            call.run(buffer.data(), 64);
            REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
            CHECK(fake::dialogs_seen()[0].initial_dir_null);
        }
    });
}

TEST_CASE("file dialogs: a cancel gives 0, an empty buffer and no box; the dialog's own error its box") {
    struct row {
        const char* name;
        DWORD extended_error;
        const char* box;  // null: none
    };
    const row rows[] = {
        {"a cancel", 0, nullptr},
        {"too small a buffer", FNERR_BUFFERTOOSMALL, too_small},
        {"an invalid name", FNERR_INVALIDFILENAME, "CommDlgExtendedError() returned err code 12290"},
    };
    for_each_dialog([&](auto unit, file_kind kind) {
        using C = decltype(unit);
        for (const row& r : rows) {
            ROW("%s", r.name);
            fresh_process();
            // What the dialog leaves in the buffer when it fails is no answer.
            fake::answer_dialogs({{FALSE, "junk", 0, 0, r.extended_error, ""}});
            std::vector<C> buffer = caller_buffer<C>(100, "proposed");
            dialog_call call;
            call.kind = kind;
            CHECK_EQ(call.run(buffer.data(), 100), 0);
            CHECK_EQ(buffer[0], C(0));
            if (r.box) one_box_with<C>(r.box);
            else CHECK(fake::boxes().empty());
            CHECK(only_kept_state_held());
        }
    });
}

TEST_CASE("file dialogs: what fits comes back, a multi-selection sorted as asked") {
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        const auto outside_ascii = static_cast<unsigned int>(units<C>(chosen_outside_ascii).size());
        struct row {
            const char* name;
            bool open_only;  // a list of names, which only the open dialog gives
            unsigned int flags;
            std::string written;
            WORD offset;
            unsigned int size;
            int sort_order;
            std::string expected;  // up to the end of the answer
        };
        const std::string old_style("C:\\Data a.txt b.txt\0", 20);
        const row rows[] = {
            {"three names, ascending", true, multi, three_names, 8, 100, 0, ascending},
            {"three names, OFN_ALLOWMULTISELECT alone", true, OFN_ALLOWMULTISELECT, three_names, 8, 100, 0, ascending},
            {"three names, descending", true, multi, three_names, 8, 100, 1, descending},
            {"three names, sort order -1", true, multi, three_names, 8, 100, -1, descending},
            {"three names, sort order 7", true, multi, three_names, 8, 100, 7, descending},
            {"three names in the dialog's order", true, multi, three_names, 8, 100, 2, three_names},
            {"three names that just fit", true, multi, three_names, 8, 38, 0, ascending},
            {"three names that just fit, in the dialog's order", true, multi, three_names, 8, 38, 2, three_names},
            {"a path ended by two NULs", false, multi, std::string("C:\\Data\\beta.txt\0\0", 18), 8, 64, 0,
             std::string("C:\\Data\\beta.txt\0", 17)},
            {"a path that just fits", false, OFN_EXPLORER, chosen_path, 8, 14, 0, chosen_path},
            {"a path outside ASCII that just fits", false, OFN_EXPLORER, chosen_outside_ascii, 8, outside_ascii, 0,
             chosen_outside_ascii},
            {"the old-style list", false, OFN_ALLOWMULTISELECT, old_style, 8, 20, 0, old_style},
        };
        for (const row& r : rows) {
            for (file_kind kind : both_kinds) {
                if (r.open_only && kind != file_kind::open) continue;
                ROW("%s dialog: %s in %u units, sort order %d", kind == file_kind::open ? "the open" : "the save",
                    r.name, r.size, r.sort_order);
                fresh_process();
                fake::answer_dialogs({picked(r.written, r.offset)});
                std::vector<C> buffer = caller_buffer<C>(128);
                dialog_call call;
                call.kind = kind;
                call.flags = r.flags;
                call.sort_order = r.sort_order;
                CHECK_EQ(call.run(buffer.data(), r.size), 1);
                const size_t answer = units<C>(r.expected).size();
                CHECK_EQ(utf8_of(buffer.data(), answer), r.expected);
                // The A dialog writes into the caller's buffer itself; the W
                // export copies the answer alone.
                const size_t written = std::min<size_t>(units<C>(r.written).size(), r.size);
                CHECK(untouched(buffer, wide<C> ? answer : written, 128));
                CHECK(fake::boxes().empty());
                CHECK(only_kept_state_held());
            }
        }
    });
}

TEST_CASE("file dialogs: what does not fit is the 12291 box, an empty buffer, nothing past the size") {
    // What Wine's A dialog returns, with TRUE, when three names do not fit:
    // the list cut at the buffer's end; below the folder's length it writes
    // the first name's start with a name offset of 0. When the names fit but
    // their folder does not, it writes the names from 0, ended inside.
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        const auto outside_ascii = static_cast<unsigned int>(units<C>(chosen_outside_ascii).size());
        struct row {
            const char* name;
            bool open_only;
            unsigned int flags;
            std::string written;
            WORD offset;
            unsigned int size;
        };
        const row rows[] = {
            {"a first name cut", true, multi, "notes.txt", 0, 1},
            {"a first name cut", true, multi, "notes.txt", 0, 5},
            {"a first name cut", true, multi, "notes.txt", 0, 7},
            {"names without their folder", true, multi, std::string("a.txt\0b.txt\0\0", 13), 0, 15},
            {"three names cut", true, multi, three_names, 8, 8},
            {"three names cut", true, multi, three_names, 8, 9},
            {"three names cut", true, multi, three_names, 8, 20},
            {"three names one unit short", true, multi, three_names, 8, 37},
            {"a name offset past the buffer", true, multi, three_names, 200, 38},
            {"a path one unit too long", false, OFN_EXPLORER, chosen_path, 8, 13},
            {"a path outside ASCII one unit too long", false, OFN_EXPLORER, chosen_outside_ascii, 8,
             outside_ascii - 1},
            {"a path outside ASCII", false, OFN_EXPLORER, chosen_outside_ascii, 8, 4},
        };
        for (const row& r : rows) {
            for (file_kind kind : both_kinds) {
                if (r.open_only && kind != file_kind::open) continue;
                for (int sort_order : {0, 1, 2}) {
                    if (kind == file_kind::save && sort_order != 0) continue;
                    ROW("%s dialog: %s in %u units, name offset %u, sort order %d",
                        kind == file_kind::open ? "the open" : "the save", r.name, r.size, r.offset, sort_order);
                    fresh_process();
                    fake::answer_dialogs({picked(r.written, r.offset)});
                    std::vector<C> buffer = caller_buffer<C>(64);
                    dialog_call call;
                    call.kind = kind;
                    call.flags = r.flags;
                    call.sort_order = sort_order;
                    CHECK_EQ(call.run(buffer.data(), r.size), 0);
                    CHECK_EQ(buffer[0], C(0));
                    // The A dialog wrote its cut answer there; the W export
                    // copies nothing of one that does not fit.
                    CHECK(untouched(buffer, wide<C> ? 1 : r.size, 64));
                    one_box_with<C>(too_small);
                    CHECK(only_kept_state_held());
                }
            }
        }
    });
}

TEST_CASE("commdlg_open: a choice that is one text comes back as the dialog wrote it") {
    // The old-style multi-selection (no OFN_EXPLORER) is one text, the names
    // separated by spaces; a single path in multi-selection mode has its name
    // after a backslash; without OFN_ALLOWMULTISELECT there is no list. None
    // is sorted, and what follows its NUL is the caller's own.
    const std::string old_style = "C:\\Data\\notes.txt Alpha.txt beta.txt";
    struct row {
        unsigned int flags;
        std::string text;
        std::string after;  // the caller's units after the text's NUL
    };
    const row rows[] = {
        {OFN_ALLOWMULTISELECT, old_style, std::string(20, 'Z')},
        {OFN_ALLOWMULTISELECT, old_style, std::string("0\0\0", 3)},
        {multi, "C:\\Data\\beta.txt", std::string("0\0\0", 3)},
        {multi, "C:\\Data\\beta.txt", std::string(20, 'Z')},
        {OFN_EXPLORER, "C:\\Data", std::string("notes.txt\0Alpha.txt\0beta.txt\0\0", 30)},
    };
    for_both_widths([&](auto unit) {
        using C = decltype(unit);
        for (const row& r : rows) {
            for (int sort_order : {0, 1, 2}) {
                ROW("flags 0x%x, text %s, sort order %d", r.flags, r.text.c_str(), sort_order);
                fresh_process();
                fake::answer_dialogs({picked(r.text + '\0', 8)});
                std::vector<C> buffer = caller_buffer<C>(100);
                const std::basic_string<C> after = units<C>(r.after);
                std::copy(after.begin(), after.end(), buffer.begin() + r.text.size() + 1);
                dialog_call call;
                call.flags = r.flags;
                call.sort_order = sort_order;
                CHECK_EQ(call.run(buffer.data(), 100), 1);
                CHECK_EQ(utf8_of(buffer.data(), r.text.size() + 1 + after.size()), r.text + '\0' + r.after);
                CHECK(fake::boxes().empty());
                CHECK(only_kept_state_held());
            }
        }
    });
}

TEST_CASE("the W dialogs: a caller's size the heap cannot reach is the out-of-memory box") {
    for (file_kind kind : both_kinds) {
        ROW("%s", kind == file_kind::open ? "commdlg_open_w" : "commdlg_save_w");
        fresh_process();
        // On x86 the size of the library's own buffer would not fit a size_t;
        // on x86-64 it does, and the heap refuses it.
        if (sizeof(void*) == 8) fake::fail(fake::heap_alloc);
        wchar_t buffer[4] = L"abc";
        dialog_call call;
        call.kind = kind;
        CHECK_EQ(call.run(buffer, 0xFFFFFFFFu), 0);
        CHECK(fake::dialogs_seen().empty());
        CHECK_EQ(buffer[0], L'\0');
        one_box_with<wchar_t>(system_text(ERROR_NOT_ENOUGH_MEMORY));
        CHECK(only_kept_state_held());
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_window); }
