// What the _ex exports' record asks of each dialog, through the fake layer:
// each field reaching the dialog's record or interface call, the records
// kept per purpose, the several folders' answer, and every refusal of a
// record the library cannot take.
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <memory>
#include <string>
#include <vector>

#include "check.h"
#include "dialogs/purposes.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

// A made-up value with no window behind it. The tests only pass it on and compare it, so that the
// owner a box is given can be told from a null one.
HWND owner() { return reinterpret_cast<HWND>(0x6161); }
const char* const caption = "Tuning caption";
const wchar_t* const wide_caption = L"Tuning caption";
// Label and pattern alternate between the bars, so this filter holds two types: 1 is *.txt and 2
// is *.*. The tests that ask for type 2 rely on that count.
const char filter[] = "Text files|*.txt|All files|*.*";
const wchar_t wide_filter[] = L"Text files|*.txt|All files|*.*";

// The braces zero each field, so a test asks only for what it sets afterwards. The size has to be
// exact, since a shorter or longer one is refused. The title is held as a pointer, so the caller's
// string must outlive the export's call.
dozova_dialog_options options_of(const wchar_t* title = nullptr) {
    dozova_dialog_options options{};
    options.size = sizeof options;
    options.title = title;
    return options;
}

// Each dialog export named with _ex, in either width, called with the
// record; its result. The file dialogs' choice goes into buffer (units of the
// export's width, 64 of them) and the picker's too.
struct tuned_export {
    const char* name;
    bool wide;
    // A plain function pointer, which the table's lambdas convert to because they capture nothing.
    // The buffer is untyped since the exports answer in char, wchar_t or COLORREF, and each lambda
    // casts it to its own.
    int (*call)(dozova_dialog_options* options, void* buffer);
};

// Other tests pick rows by index: 0 to 3 are the file dialogs, 4 and 5 the folder pickers, with
// the wide export at the odd index of each pair. A row put in ahead of them shifts those uses.
const tuned_export tuned_exports[] = {
    {"commdlg_open_ex", false,
     [](dozova_dialog_options* o, void* b) {
         return commdlg_open_ex(owner(), caption, OFN_EXPLORER, filter, 0, "C:\\Data", 64, static_cast<char*>(b), 0,
                                o);
     }},
    {"commdlg_open_ex_w", true,
     [](dozova_dialog_options* o, void* b) {
         // The 64 counts wchar_t units here and chars in the narrow row, so a test that shares one
         // buffer between the widths must size it for the wide one, 128 bytes.
         return commdlg_open_ex_w(owner(), wide_caption, OFN_EXPLORER, wide_filter, 0, L"C:\\Data", 64,
                                  static_cast<wchar_t*>(b), 0, o);
     }},
    {"commdlg_save_ex", false,
     [](dozova_dialog_options* o, void* b) {
         return commdlg_save_ex(owner(), caption, OFN_EXPLORER, filter, 0, "C:\\Data", nullptr, 64,
                                static_cast<char*>(b), o);
     }},
    {"commdlg_save_ex_w", true,
     [](dozova_dialog_options* o, void* b) {
         return commdlg_save_ex_w(owner(), wide_caption, OFN_EXPLORER, wide_filter, 0, L"C:\\Data", nullptr, 64,
                                  static_cast<wchar_t*>(b), o);
     }},
    {"pick_folder_ex", false,
     [](dozova_dialog_options* o, void* b) {
         return pick_folder_ex(owner(), caption, "C:\\start", static_cast<char*>(b), 64, o);
     }},
    {"pick_folder_ex_w", true,
     [](dozova_dialog_options* o, void* b) {
         return pick_folder_ex_w(owner(), wide_caption, L"C:\\start", static_cast<wchar_t*>(b), 64, o);
     }},
    {"browse_folder_ex", false,
     [](dozova_dialog_options* o, void* b) { return browse_folder_ex(owner(), caption, static_cast<char*>(b), o); }},
    {"browse_folder_ex_w", true,
     [](dozova_dialog_options* o, void* b) {
         return browse_folder_ex_w(owner(), wide_caption, static_cast<wchar_t*>(b), o);
     }},
    {"choose_color_ex", false,
     [](dozova_dialog_options* o, void* b) {
         return choose_color_ex(owner(), caption, 0, static_cast<COLORREF*>(b), o);
     }},
    {"choose_color_ex_w", true,
     [](dozova_dialog_options* o, void* b) {
         return choose_color_ex_w(owner(), wide_caption, 0, static_cast<COLORREF*>(b), o);
     }},
};

// Every dialog answers with a choice: a file, a folder, a colour.
void every_dialog_chooses() {
    // The explicit length keeps the closing NUL: thirteen characters of path and the NUL make 14.
    // The 8 is where the file name starts, just after "C:\Data\", and the 2 is the filter index
    // the dialog stores. The folder dialogs are given nothing here, because the fake names a
    // folder of its own when none is set.
    fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 2, 0, ""},
                          {TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 2, 0, ""}});
    fake::answer_choosers({{TRUE, RGB(1, 2, 3), {}, 0}});
}

// Adds up the calls over both widths, so one zero covers each kind of dialog. The colour chooser
// has a single entry because choose_color_ex_w goes through ChooseColorA as well, and
// file_dialog_show stands for the folder pickers.
bool no_dialog_opened() {
    return fake::calls(fake::GetOpenFileNameA) + fake::calls(fake::GetOpenFileNameW) +
               fake::calls(fake::GetSaveFileNameA) + fake::calls(fake::GetSaveFileNameW) +
               fake::calls(fake::ChooseColorA) + fake::calls(fake::SHBrowseForFolderA) +
               fake::calls(fake::SHBrowseForFolderW) + fake::calls(fake::file_dialog_show) ==
           0;
}

// The folders the picker's results name, in the order the dialog gives them.
void picked_folders_are(const std::vector<std::string>& paths) {
    fake::current.shell_item_array_get_count = [paths](IShellItemArray*, DWORD* count) {
        *count = static_cast<DWORD>(paths.size());
        return S_OK;
    };
    // The position sits behind a shared pointer because the lambda below holds its captures as
    // const, and so that copies of that lambda advance one common count.
    auto next = std::make_shared<size_t>(0);
    // The items are not told apart: names go out in the order of the calls and wrap at the end.
    // With two paths, three calls get the first, the second, then the first again.
    fake::current.shell_item_get_display_name = [paths, next](IShellItem*, SIGDN, LPWSTR* name) {
        *name = fake::new_task_text(paths[(*next)++ % paths.size()]);
        return S_OK;
    };
}

// The named argument of the first call of id, as the fake records it.
std::string argument(fake::call_id id, const char* name) {
    // A call that was not made gives a text instead of a failure, such as "(file_dialog_set_title
    // not called)". A comparison then fails with a readable reason, and a test can also expect
    // that text to prove the call absent.
    const std::string* value = fake::argument_of(id, name);
    return value ? *value : std::string("(") + fake::call_name(id) + " not called)";
}

// Narrows each unit to one byte so that both widths compare with the same expected string, inner
// NULs included. This holds for ASCII text only, as a unit above 255 would lose its high byte.
template <typename C>
std::string units(const C* text, size_t count) {
    std::string bytes;
    for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(text[i]);
    return bytes;
}

}  // namespace

TEST_CASE("options: a record the library cannot take is refused with one box, before any dialog") {
    struct row {
        const char* name;
        void (*spoil)(dozova_dialog_options&);
    };
    const std::wstring purpose_65(65, L'p');
    // Static because a lambda without captures can reach a static local but not an ordinary one.
    // The text itself belongs to purpose_65, which lives to the end of the test.
    static const wchar_t* long_purpose = nullptr;
    long_purpose = purpose_65.c_str();
    const row rows[] = {
        {"a size of 0", [](dozova_dialog_options& o) { o.size = 0; }},
        {"a size one short", [](dozova_dialog_options& o) { o.size = sizeof o - 1; }},
        {"a size of a longer record", [](dozova_dialog_options& o) { o.size = sizeof o + 4; }},
        {"a purpose of 65 units", [](dozova_dialog_options& o) { o.purpose = long_purpose; }},
    };
    for (const tuned_export& e : tuned_exports) {
        for (const row& r : rows) {
            ROW("%s, %s", e.name, r.name);
            fresh_process();
            // Answers are ready although no dialog should open: a record wrongly accepted would
            // then come back as 1 and show in the call counts.
            every_dialog_chooses();
            dozova_dialog_options options = options_of(L"Title");
            r.spoil(options);
            wchar_t buffer[64];
            buffer[0] = L'G';
            CHECK_EQ(e.call(&options, buffer), 0);
            CHECK(no_dialog_opened());
            REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
            CHECK_EQ(fake::boxes()[0].text.c_str(), system_text(ERROR_INVALID_PARAMETER).c_str());
            // The box follows the export's width, although the record's own strings are UTF-16 for
            // both.
            CHECK_EQ(fake::boxes()[0].wide, e.wide);
            CHECK_EQ(fake::boxes()[0].owner, owner());
            CHECK(only_kept_state_held());
        }
    }
}

TEST_CASE("options: a null record, and one with its size alone, ask for nothing") {
    for (const tuned_export& e : tuned_exports) {
        for (bool null_record : {true, false}) {
            ROW("%s, %s", e.name, null_record ? "a null record" : "its size alone");
            fresh_process();
            every_dialog_chooses();
            dozova_dialog_options options = options_of();
            wchar_t buffer[64] = {};
            // A result of 1 shows that a dialog opened and its choice came back. The checks below
            // need this, since the loops run over nothing for an export that opens another kind of
            // dialog.
            CHECK_EQ(e.call(null_record ? nullptr : &options, buffer), 1);
            CHECK(fake::boxes().empty());
            for (const fake::seen_record& seen : fake::dialogs_seen()) CHECK(seen.title_null);
            CHECK_EQ(fake::calls(fake::file_dialog_set_title) + fake::calls(fake::file_dialog_set_client_guid) +
                         fake::calls(fake::SetWindowTextW),
                     0);
            for (const fake::seen_chooser& seen : fake::choosers_seen()) CHECK(seen.rest_zero);
            CHECK(only_kept_state_held());
        }
    }
}

TEST_CASE("options: the file dialogs' title, type to start with and type chosen reach their record") {
    struct row {
        const char* name;
        int (*call)(dozova_dialog_options*, void*);
        bool wide, saving;
    };
    const row rows[] = {
        {"commdlg_open_ex", tuned_exports[0].call, false, false},
        {"commdlg_open_ex_w", tuned_exports[1].call, true, false},
        {"commdlg_save_ex", tuned_exports[2].call, false, true},
        {"commdlg_save_ex_w", tuned_exports[3].call, true, true},
    };
    // A title outside the code page reaches the A dialog as its nearest.
    const std::wstring title = L"Choose the workbook \u65E5";
    for (const row& r : rows) {
        ROW("%s", r.name);
        fresh_process();
        fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 1, 0, ""}});
        dozova_dialog_options options = options_of(title.c_str());
        options.file_type = 2;
        // Neither 1 nor 2, so the check after the call proves that the export wrote the field, and
        // neither left the caller's value nor echoed the type asked for.
        options.chosen_file_type = 77;
        // Room for 64 units in the wide rows, at two bytes each.
        char buffer[64 * 2];
        CHECK_EQ(r.call(&options, buffer), 1);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
        const fake::seen_record& seen = fake::dialogs_seen()[0];
        CHECK_EQ(seen.saving, r.saving);
        CHECK(!seen.title_null);
        // The fake records text as UTF-8, so U+65E5 shows as its three bytes E6 97 A5 in the wide
        // record, while the narrow title has already lost it to a question mark.
        CHECK_EQ(seen.title.c_str(), r.wide ? "Choose the workbook \xE6\x97\xA5" : "Choose the workbook ?");
        CHECK_EQ(seen.filter_index, 2u);
        // The dialog answered with the first type.
        CHECK_EQ(options.chosen_file_type, 1u);
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("options: a title of any length reaches the dialog whole; an empty one asks for none") {
    // With its NUL, a title of 259 units fills MAX_PATH exactly and one of 260 goes past it, so an
    // array of that size would cut the second.
    for (size_t length : {0u, 259u, 260u, 32767u}) {
        const std::wstring title(length, L'T');
        for (const tuned_export& e : tuned_exports) {
            ROW("%s, a title of %u units", e.name, static_cast<unsigned>(length));
            fresh_process();
            every_dialog_chooses();
            std::string browser_title = "(none)";
            // One generic lambda serves BROWSEINFOA and BROWSEINFOW. It has to return an item
            // list, since a null one means that the user cancelled and the export would not give
            // 1.
            auto browser = [&](auto* browse) -> LPITEMIDLIST {
                if (browse->lpszTitle) browser_title = fake::quoted(browse->lpszTitle);
                return fake::new_item_list();
            };
            fake::current.SHBrowseForFolderA = [&](BROWSEINFOA* b) { return browser(b); };
            fake::current.SHBrowseForFolderW = [&](BROWSEINFOW* b) { return browser(b); };
            dozova_dialog_options options = options_of(title.c_str());
            wchar_t buffer[64] = {};
            CHECK_EQ(e.call(&options, buffer), 1);
            const std::string shown = "\"" + std::string(length, 'T') + "\"";
            for (const fake::seen_record& seen : fake::dialogs_seen()) {
                // An empty title must arrive as a null pointer, because that is what makes Windows
                // put its default title on a file dialog.
                CHECK_EQ(seen.title_null, length == 0);
                CHECK_EQ(seen.title.size(), length);
            }
            // These conditions pick the checks by the dialog that in fact ran. For the colour
            // chooser this test asks only that the call succeeds; its title is checked through its
            // hook in a test of its own.
            if (fake::calls(fake::file_dialog_show) > 0)
                CHECK_EQ(argument(fake::file_dialog_set_title, "title"),
                         length == 0 ? "(file_dialog_set_title not called)" : shown);
            if (fake::calls(fake::SHBrowseForFolderA) + fake::calls(fake::SHBrowseForFolderW) > 0)
                CHECK_EQ(browser_title, length == 0 ? "(none)" : shown);
            CHECK(only_kept_state_held());
        }
    }
}

TEST_CASE("options: a type past the filter's end is refused; its last type and 0 are taken") {
    struct row {
        const char* filter;
        unsigned int type;
        int result;
    };
    // A type is a label with its pattern. The full filter has two, so 2 is taken and 3 refused.
    // Without the last pattern one type is left, so 2 is refused, and the empty filter has none,
    // so even 1 is. Type 0 asks for nothing and passes.
    const row rows[] = {
        {"Text files|*.txt|All files|*.*", 2, 1},
        {"Text files|*.txt|All files|*.*", 3, 0},
        {"Text files|*.txt|All files|*.*", 0, 1},
        {"Text files|*.txt|All files", 2, 0},  // a label without its pattern is no type
        {"", 1, 0},
    };
    for (const row& r : rows) {
        for (bool saving : {false, true}) {
            ROW("%s: type %u in \"%s\"", saving ? "commdlg_save_ex" : "commdlg_open_ex", r.type, r.filter);
            fresh_process();
            fake::answer_dialogs({{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 1, 0, ""}});
            dozova_dialog_options options = options_of();
            options.file_type = r.type;
            // Text already in the buffer must be gone after a refusal, or a caller that ignores
            // the result could take it for a path.
            char buffer[64] = "proposed";
            int result = saving ? commdlg_save_ex(owner(), caption, 0, r.filter, 0, "C:\\Data", nullptr, 64, buffer,
                                                  &options)
                                : commdlg_open_ex(owner(), caption, 0, r.filter, 0, "C:\\Data", 64, buffer, 0,
                                                  &options);
            CHECK_EQ(result, r.result);
            // The expected result doubles as the count of dialogs: 1 for a type taken, 0 for one
            // refused before any dialog opens.
            CHECK_EQ(fake::dialogs_seen().size(), static_cast<size_t>(r.result));
            if (r.result == 0) {
                CHECK_EQ(buffer[0], '\0');
                REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
                CHECK_EQ(fake::boxes()[0].text.c_str(), system_text(ERROR_INVALID_PARAMETER).c_str());
            }
        }
    }
}

TEST_CASE("options: each purpose keeps its own record; without one, the export's") {
    // The dialog stores the type the user chose in the record it is given.
    fresh_process();
    struct call {
        const wchar_t* purpose;
        DWORD stored;      // what the dialog stores at this call
        DWORD given;       // the index the dialog is given at it
    };
    // The longest purpose taken, DOZOVA_PURPOSE_MAX units, is kept as any other.
    const std::wstring longest(DOZOVA_PURPOSE_MAX, L'p');
    // "import" stores 2 at the first call and is given 2 at the fifth, whatever the calls between
    // them stored. The empty purpose is given the 3 that the null one left, so those two share a
    // record. Four records result: import, export, the longest purpose, and the one for calls
    // without a purpose.
    const call calls[] = {
        {L"import", 2, 0}, {L"export", 1, 0}, {nullptr, 3, 0}, {longest.c_str(), 2, 0},
        {L"import", 2, 2}, {L"export", 1, 1}, {nullptr, 3, 3}, {L"", 3, 3}, {longest.c_str(), 1, 2},
    };
    std::vector<fake::dialog_answer> answers;
    for (const call& c : calls) answers.push_back({TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, c.stored, 0, ""});
    fake::answer_dialogs(answers);
    // There is no fresh process inside this loop, because the records left by earlier calls are
    // what it tests. The list of dialogs seen grows by one a call, so entry i belongs to call i.
    for (size_t i = 0; i < std::size(calls); ++i) {
        ROW("call %u, purpose %ls", static_cast<unsigned>(i + 1), calls[i].purpose ? calls[i].purpose : L"(none)");
        dozova_dialog_options options = options_of();
        options.purpose = calls[i].purpose;
        char buffer[64];
        CHECK_EQ(commdlg_open_ex(owner(), caption, OFN_EXPLORER, filter, 0, "C:\\Data", 64, buffer, 0, &options), 1);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), i + 1));
        CHECK_EQ(fake::dialogs_seen()[i].filter_index, calls[i].given);
    }
    // The plain export shares the record of calls without a purpose.
    fake::answer_dialogs({fake::dialog_cancelled()});
    char buffer[64];
    commdlg_open(owner(), caption, OFN_EXPLORER, filter, 0, "C:\\Data", 64, buffer, 0);
    // The last call without a purpose stored 3. The call after it, for the longest purpose, stored
    // 1, which must not show here.
    CHECK_EQ(fake::dialogs_seen().back().filter_index, 3u);
    // Each purpose's record has a custom filter of its own, freed with the rest.
    CHECK_EQ(kept_blocks(), 4);
    CHECK(only_kept_state_held());
    fresh_process();
    CHECK_EQ(kept_blocks(), 0);
}

TEST_CASE("options: a type asked is kept only when the user chose with it") {
    // Type 2 is chosen, then a call asks for type 1 and ends as the row
    // says, then a call asks for none: it starts on the type chosen last.
    struct row {
        const char* name;
        fake::dialog_answer second;
        // It is 2 after a cancelled call, whose type was only asked for, and 1 after a confirmed
        // one, even though the export then failed for want of room.
        DWORD third_starts_on;
        const char* box;  // the second call's, or null for none
    };
    // 8 + 80 + 4 units make 92, well past the 64 that the exports are told.
    const std::string too_long = "C:\\Data\\" + std::string(80, 'n') + ".txt";
    const row rows[] = {
        // Windows leaves a cancelled dialog's record as it was given.
        {"cancelled", {FALSE, "", 0, 1, 0, ""}, 2, nullptr},
        {"chosen, too long for the buffer", {TRUE, too_long + '\0', 8, 1, 0, ""}, 1,
         "CommDlgExtendedError() returned err code 12291"},
    };
    for (const row& r : rows) {
        for (bool wide : {false, true}) {
            ROW("%s, %s", r.name, wide ? "commdlg_open_ex_w" : "commdlg_open_ex");
            fresh_process();
            const tuned_export& e = tuned_exports[wide ? 1 : 0];
            // For the cancelled row the second answer carries index 1, the value its record was
            // given. The library therefore has to put back the 2 from the first call for the third
            // to start there.
            fake::answer_dialogs(
                {{TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 2, 0, ""}, r.second, fake::dialog_cancelled()});
            const unsigned int asked[] = {0, 1, 0};
            // The results are not compared, as they differ from call to call: the first chooses,
            // the second ends as its row says and the third is cancelled.
            for (unsigned int type : asked) {
                dozova_dialog_options options = options_of();
                options.file_type = type;
                wchar_t buffer[64];
                e.call(&options, buffer);
            }
            REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 3u));
            // The type asked for reaches the dialog although 2 was kept from the first call. Only
            // a call that asks for none falls back on the kept type.
            CHECK_EQ(fake::dialogs_seen()[1].filter_index, 1u);
            CHECK_EQ(fake::dialogs_seen()[2].filter_index, r.third_starts_on);
            if (r.box == nullptr) {
                CHECK(fake::boxes().empty());
            } else {
                REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
                CHECK_EQ(fake::boxes()[0].text.c_str(), r.box);
            }
        }
    }
}

TEST_CASE("options: sixteen purposes are kept; a dialog of one more keeps nothing") {
    fresh_process();
    std::vector<std::wstring> purposes;
    // The loop runs to 16 inclusive and so makes 17 purposes, one more than are kept.
    for (int i = 0; i <= 16; ++i) purposes.push_back(L"purpose " + std::to_wstring(i));
    // In the first round each dialog is given 0 and stores 2. In the second, the first sixteen are
    // given that 2 and the seventeenth is given 0 again. Its dialog still opens and returns 1;
    // only the memory of its type is missing.
    for (int round = 0; round < 2; ++round) {
        std::vector<fake::dialog_answer> answers;
        for (size_t i = 0; i < purposes.size(); ++i)
            answers.push_back({TRUE, std::string("C:\\Data\\a.txt\0", 14), 8, 2, 0, ""});
        fake::answer_dialogs(answers);
        for (size_t i = 0; i < purposes.size(); ++i) {
            ROW("round %d, purpose %u", round + 1, static_cast<unsigned>(i));
            dozova_dialog_options options = options_of();
            options.purpose = purposes[i].c_str();
            wchar_t buffer[64];
            CHECK_EQ(commdlg_save_ex_w(owner(), wide_caption, 0, wide_filter, 0, L"C:\\Data", nullptr, 64, buffer,
                                       &options),
                     1);
            const bool kept = i < kept_purposes;
            CHECK_EQ(fake::dialogs_seen().back().filter_index, round == 1 && kept ? 2u : 0u);
        }
        // Clears what the fake has recorded but leaves the library's records, which the second
        // round depends on. A fresh process here would empty those too.
        fake::reset();
    }
    CHECK(only_kept_state_held());
}

TEST_CASE("options: the picker's title, labels, purpose and several folders reach its interface") {
    for (bool wide : {false, true}) {
        ROW("%s", wide ? "pick_folder_ex_w" : "pick_folder_ex");
        fresh_process();
        dozova_dialog_options options = options_of(L"Choose \u65E5");
        options.ok_label = L"Import";
        options.file_name_label = L"Folder:";
        options.purpose = L"import";
        options.several = 1;
        wchar_t buffer[64];
        CHECK_EQ((wide ? tuned_exports[5] : tuned_exports[4]).call(&options, buffer), 1);
        CHECK_EQ(argument(fake::file_dialog_set_title, "title"), std::string("\"Choose \xE6\x97\xA5\""));
        CHECK_EQ(argument(fake::file_dialog_set_ok_button_label, "label"), std::string("\"Import\""));
        CHECK_EQ(argument(fake::file_dialog_set_file_name_label, "label"), std::string("\"Folder:\""));
        // uuid.uuid5(UUID("1a563018-4fd4-412c-b553-f59a72b6247e"), "import")
        CHECK_EQ(argument(fake::file_dialog_set_client_guid, "id"),
                 std::string("{b9077bbf-c98e-5373-a11e-285cb69ffc08}"));
        // Asking for several adds FOS_ALLOWMULTISELECT and changes no other bit, as the comparison
        // with the call at the end of this test shows.
        CHECK_EQ(argument(fake::file_dialog_set_options, "options"),
                 fake::number(FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM |
                              FOS_ALLOWMULTISELECT));
        // Once several are allowed the answer is read through the list of results, even when the
        // user picks one folder, since the single-result call is meant for dialogs without
        // multiple selection.
        CHECK_EQ(fake::calls(fake::file_dialog_get_results), 1);
        CHECK_EQ(fake::calls(fake::file_dialog_get_result), 0);
        CHECK(only_kept_state_held());
    }
    // Without several, one result, and the bits as the plain picker's.
    fresh_process();
    dozova_dialog_options options = options_of();
    char path[64];
    CHECK_EQ(pick_folder_ex(owner(), caption, nullptr, path, 64, &options), 1);
    CHECK_EQ(argument(fake::file_dialog_set_options, "options"),
             fake::number(FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM));
    CHECK_EQ(fake::calls(fake::file_dialog_get_result), 1);
    CHECK_EQ(static_cast<const char*>(path), "C:\\picked");
}

TEST_CASE("options: several folders come back as a multi-selection, names sorted, or fail as too long") {
    struct row {
        const char* name;
        std::vector<std::string> chosen;
        unsigned int size;
        // The list is the shared folder, a NUL, each name with its NUL, and one more NUL. A single
        // folder comes as its whole path and two NULs. Folders with no parent in common leave the
        // first part empty, so the list opens with a NUL and whole paths follow.
        std::string list;  // the answer, NULs included, or "" for the failure
        DWORD code;        // the box's, for a failure
    };
    // The shared folder ends at a backslash, not at the last equal letter: C:\Data\ab and
    // C:\Data\a share C:\Data. A drive's root keeps its backslash, while a server alone is no
    // folder, so two of its shares have none in common. The sort is not by character code, which
    // would put A (65) before _ (95). The fitting row needs 8 + 2 + 2 + 1 = 13 units, so 12 fails.
    const row rows[] = {
        {"one folder", {"C:\\Data\\b"}, 64, std::string("C:\\Data\\b\0\0", 11), 0},
        {"three, sorted", {"C:\\Data\\b", "C:\\Data\\_x", "C:\\Data\\A"}, 64,
         std::string("C:\\Data\0_x\0A\0b\0\0", 16), 0},
        {"in a drive's root", {"C:\\b", "C:\\a"}, 64, std::string("C:\\\0a\0b\0\0", 9), 0},
        {"names sharing a start", {"C:\\Data\\ab", "C:\\Data\\a"}, 64, std::string("C:\\Data\0a\0ab\0\0", 14), 0},
        {"folders below others", {"C:\\Data\\x\\c", "C:\\Data\\y"}, 64, std::string("C:\\Data\0x\\c\0y\0\0", 15), 0},
        {"on two drives", {"D:\\b", "C:\\a"}, 64, std::string("\0C:\\a\0D:\\b\0\0", 12), 0},
        {"in one share", {"\\\\s\\sh\\b", "\\\\s\\sh\\a"}, 64, std::string("\\\\s\\sh\0a\0b\0\0", 12), 0},
        {"two shares of a server", {"\\\\s\\b", "\\\\s\\a"}, 64, std::string("\0\\\\s\\a\0\\\\s\\b\0\0", 14), 0},
        {"shares on two servers", {"\\\\s2\\y", "\\\\s1\\x"}, 64,
         std::string("\0\\\\s1\\x\0\\\\s2\\y\0\0", 16), 0},
        {"just fitting", {"C:\\Data\\b", "C:\\Data\\a"}, 13, std::string("C:\\Data\0a\0b\0\0", 13), 0},
        {"one unit too many", {"C:\\Data\\b", "C:\\Data\\a"}, 12, "", ERROR_INSUFFICIENT_BUFFER},
    };
    for (const row& r : rows) {
        for (bool wide : {false, true}) {
            ROW("%s, %s", r.name, wide ? "pick_folder_ex_w" : "pick_folder_ex");
            fresh_process();
            picked_folders_are(r.chosen);
            dozova_dialog_options options = options_of();
            options.several = 1;
            char path[64];
            wchar_t wide_path[64];
            // The filler lets the check below see whether the narrow export wrote a byte beyond
            // its answer.
            memset(path, 'G', sizeof path);
            int result = wide ? pick_folder_ex_w(owner(), wide_caption, nullptr, wide_path, r.size, &options)
                              : pick_folder_ex(owner(), caption, nullptr, path, r.size, &options);
            CHECK_EQ(result, r.list.empty() ? 0 : 1);
            if (r.list.empty()) {
                CHECK(wide ? wide_path[0] == 0 : path[0] == 0);
                REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
                CHECK_EQ(fake::boxes()[0].text.c_str(), system_text(r.code).c_str());
            } else {
                // Compares by count because the answer holds NULs. A plain string comparison would
                // stop at the first one, which for folders on two drives is the very first unit.
                CHECK_EQ(wide ? units(wide_path, r.list.size()) : units(path, r.list.size()), r.list);
                if (!wide && r.size > r.list.size()) CHECK_EQ(path[r.list.size()], 'G');
                CHECK(fake::boxes().empty());
            }
            CHECK(only_kept_state_held());
        }
    }
    // A folder the code page lacks a character of fails the A export.
    fresh_process();
    // A title may lose a character to a question mark, but a path may not, as the altered name
    // would mean another folder. The whole call fails, although the first folder could be
    // converted.
    picked_folders_are({"C:\\Data\\b", "C:\\Data\\\xE6\x97\xA5"});
    dozova_dialog_options options = options_of();
    options.several = 1;
    char path[64];
    CHECK_EQ(pick_folder_ex(owner(), caption, nullptr, path, 64, &options), 0);
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    CHECK_EQ(fake::boxes()[0].text.c_str(), system_text(ERROR_NO_UNICODE_TRANSLATION).c_str());
}

TEST_CASE("options: the browser's title above its tree and on its window, and its commit button's text") {
    for (bool wide : {false, true}) {
        ROW("%s", wide ? "browse_folder_ex_w" : "browse_folder_ex");
        fresh_process();
        std::string instruction;
        bool called_back = false;
        const HWND window = reinterpret_cast<HWND>(0x7171);
        // The browser calls back once it has opened, as Windows' does.
        auto browser = [&](auto* browse) -> LPITEMIDLIST {
            instruction = browse->lpszTitle ? fake::quoted(browse->lpszTitle) : "null";
            called_back = browse->lpfn != nullptr;
            // The lParam handed back is the one from the record, which is how a browse callback
            // receives its caller's data. Without this call neither the window's title nor the
            // button's text would be set.
            if (browse->lpfn) browse->lpfn(window, BFFM_INITIALIZED, 0, browse->lParam);
            return fake::new_item_list();
        };
        fake::current.SHBrowseForFolderA = [&](BROWSEINFOA* b) { return browser(b); };
        fake::current.SHBrowseForFolderW = [&](BROWSEINFOW* b) { return browser(b); };
        dozova_dialog_options options = options_of(L"Choose where \u65E5");
        options.ok_label = L"Save here";
        // The browse exports take no size, unlike the pickers, so the buffer has MAX_PATH units.
        // The narrow export uses the same memory as bytes.
        wchar_t buffer[MAX_PATH];
        CHECK_EQ(wide ? browse_folder_ex_w(owner(), wide_caption, buffer, &options)
                      : browse_folder_ex(owner(), caption, reinterpret_cast<char*>(buffer), &options),
                 1);
        CHECK_EQ(instruction, std::string(wide ? "\"Choose where \xE6\x97\xA5\"" : "\"Choose where ?\""));
        CHECK(called_back);
        CHECK_EQ(argument(fake::SetWindowTextW, "window"), fake::pointer(window));
        // The window's title goes through SetWindowTextW in both widths, so the character that the
        // narrow instruction shows as a question mark is whole here.
        CHECK_EQ(argument(fake::SetWindowTextW, "text"), std::string("\"Choose where \xE6\x97\xA5\""));
        // The label is sent as the caller's own pointer, as the lparam check shows, so that string
        // must stay in place while the browser is open.
        CHECK_EQ(argument(fake::SendMessageW, "message"), fake::number(BFFM_SETOKTEXT));
        // The button's text is UTF-16 in either width.
        CHECK_EQ(argument(fake::SendMessageW, "lparam"), fake::pointer(options.ok_label));
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("options: the colour chooser is titled from its hook, and only when a title is asked for") {
    for (bool titled : {true, false}) {
        ROW("%s", titled ? "a title" : "no title");
        fresh_process();
        const HWND window = reinterpret_cast<HWND>(0x7272);
        // CHOOSECOLORA has no member for a title, so the library sets it on the window from the
        // hook. The fake plays the moment at which Windows sends WM_INITDIALOG, with the record as
        // lParam.
        fake::current.ChooseColorA = [&](CHOOSECOLORA* chooser) -> BOOL {
            // The flag and the pointer must go together, since Windows does not call lpfnHook
            // unless CC_ENABLEHOOK is set.
            CHECK_EQ((chooser->Flags & CC_ENABLEHOOK) != 0, titled);
            CHECK_EQ(chooser->lpfnHook != nullptr, titled);
            // A nonzero answer to WM_INITDIALOG leaves it to Windows to set the keyboard focus.
            if (chooser->lpfnHook) CHECK(chooser->lpfnHook(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(chooser)) != 0);
            chooser->rgbResult = RGB(4, 5, 6);
            return TRUE;
        };
        dozova_dialog_options options = options_of(titled ? L"Choose the ink" : nullptr);
        COLORREF color = 0;
        CHECK_EQ(choose_color_ex_w(owner(), wide_caption, CC_FULLOPEN, &color, &options), 1);
        CHECK_EQ(color, RGB(4, 5, 6));
        CHECK_EQ(fake::calls(fake::SetWindowTextW), titled ? 1 : 0);
        if (titled) CHECK_EQ(argument(fake::SetWindowTextW, "text"), std::string("\"Choose the ink\""));
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
