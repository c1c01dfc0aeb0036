// The _ex exports on Wine's real dialogs, in both widths: the title, the
// commit button's text and the name box's label as the dialog shows them,
// the file type it starts on and the one given back, and what is kept for
// each purpose; driven from a second thread as a person would.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "check.h"
#include "dialog_person.h"
#include "fixtures.h"
#include "library.h"

namespace {

const width a = width::ansi, w = width::wide;
const wchar_t* const folder = L"C:\\Tuned";
const wchar_t* const three_types = L"Text files|*.txt|Log files|*.log|All files|*.*";

dozova_dialog_options options_of_size() {
    dozova_dialog_options options{};
    options.size = sizeof options;
    return options;
}

dialog_call tuned_call(dialog_export which, width wd, dozova_dialog_options* options) {
    dialog_call call;
    call.which = which;
    call.w = wd;
    call.caption = L"Tuned dialog test";
    call.flags = which == dialog_export::color ? 0 : OFN_EXPLORER;
    call.filter = three_types;
    call.folder = folder;
    call.options = options;
    return call;
}

// A text as an A dialog of the code page shows it.
std::wstring through_code_page(const std::wstring& text) {
    const std::string bytes = code_page_text(text.c_str());
    std::wstring back(bytes.size() + 1, L'\0');
    back.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), -1, &back[0], static_cast<int>(back.size())) - 1));
    return back;
}

// A text of n units, none like its neighbour's at the same place.
std::wstring text_of(size_t n) {
    std::wstring text;
    for (size_t i = 0; i < n; ++i) text += static_cast<wchar_t>(L'a' + (i * 7 + n) % 26);
    return text;
}

// What the person saw of a cancelled call; the call's result must be 0.
struct seen {
    std::wstring title, instruction, ok, label;
};

seen cancelled(dialog_call& call) {
    host_buffer buffer(call.w, MAX_PATH, L'\0');
    dialog_visit visit;
    visit.cancel = true;
    visit.read = {IDOK, stc3, browser_instruction};
    const int result = call.which == dialog_export::color ? call_with_person(visit, call)
                                                          : call_with_person(visit, call, buffer);
    CHECK(visit.opened);
    CHECK_EQ(result, 0);
    return {visit.title_shown, visit.texts[browser_instruction], visit.texts[IDOK], visit.texts[stc3]};
}

struct dialog_of_width {
    dialog_export which;
    width w;
};
const dialog_of_width every_dialog[] = {
    {dialog_export::open, a},   {dialog_export::open, w},    {dialog_export::save, a},
    {dialog_export::save, w},   {dialog_export::picker, a},  {dialog_export::picker, w},
    {dialog_export::browser, a}, {dialog_export::browser, w}, {dialog_export::color, a},
    {dialog_export::color, w},
};

const char* ex_name(const dialog_of_width& d) {
    static const char* const names[][2] = {{"commdlg_open_ex", "commdlg_open_ex_w"},
                                           {"commdlg_save_ex", "commdlg_save_ex_w"},
                                           {"pick_folder_ex", "pick_folder_ex_w"},
                                           {"browse_folder_ex", "browse_folder_ex_w"},
                                           {"choose_color_ex", "choose_color_ex_w"}};
    return names[static_cast<int>(d.which)][d.w == w ? 1 : 0];
}

// The A file dialogs and the A browser's text above its tree are in the code
// page; the picker, the colour chooser and the browser's window take UTF-16.
bool shown_in_code_page(const dialog_of_width& d) {
    return d.w == a && (d.which == dialog_export::open || d.which == dialog_export::save);
}

// A visit of the open or save dialog that chooses the type box's entry and
// a file, or with entry -1 cancels; the call's result and what the person saw.
struct type_box_visit {
    int result;
    dialog_visit seen;
};

type_box_visit visit_type_box(dialog_export which, width wd, dozova_dialog_options* options, int entry) {
    dialog_call call = tuned_call(which, wd, options);
    host_buffer buffer(wd, MAX_PATH, L'\0');
    type_box_visit visit;
    visit.seen.choose_type = entry;
    visit.seen.cancel = entry < 0;
    visit.seen.typed = which == dialog_export::open ? L"a.txt" : L"new.txt";
    visit.result = call_with_person(visit.seen, call, buffer);
    return visit;
}

}  // namespace

TEST_CASE("the _ex exports: every dialog shows the title asked, of any length; none or an empty one keeps its own") {
    make_folders(L"C:\\Tuned\\sub");
    // Greek, outside the code page.
    const std::wstring greek = L"Choose the workbook \u0395\u03BB\u03BB\u03AC\u03B4\u03B1";
    const std::wstring titles[] = {L"", greek, text_of(259), text_of(260), text_of(32767)};
    for (const dialog_of_width& d : every_dialog) {
        dialog_call plain = tuned_call(d.which, d.w, nullptr);
        ROW("%s, beside %s", ex_name(d), name_of(d.which, d.w));
        const seen own = cancelled(plain);
        CHECK(!own.title.empty());
        for (const std::wstring& title : titles) {
            ROW("a title of %zu units \"%.12s\"", title.size(), check::utf8(title).c_str());
            dozova_dialog_options options = options_of_size();
            options.title = title.c_str();
            dialog_call call = tuned_call(d.which, d.w, &options);
            const seen shown = cancelled(call);
            const std::wstring expected = title.empty() ? own.title
                                          : shown_in_code_page(d) ? through_code_page(title)
                                                                  : title;
            CHECK_EQ(shown.title, expected);
            if (d.which == dialog_export::browser)
                CHECK_EQ(shown.instruction, title.empty() ? own.instruction
                                            : d.w == a    ? through_code_page(title)
                                                          : title);
        }
    }
}

TEST_CASE("pick_folder_ex, browse_folder_ex: the commit button's text and the name box's label as asked") {
    make_folders(L"C:\\Tuned\\sub");
    // Each with a letter outside the code page, which the picker and the
    // browser's button show whole in either width.
    const std::wstring ok = L"Import \u0394", label = L"Folder to import \u03A3:";
    for (dialog_export which : {dialog_export::picker, dialog_export::browser}) {
        for (width wd : {a, w}) {
            ROW("%s", name_of(which, wd));
            dialog_call plain = tuned_call(which, wd, nullptr);
            const seen own = cancelled(plain);
            dozova_dialog_options options = options_of_size();
            options.ok_label = ok.c_str();
            options.file_name_label = label.c_str();
            dialog_call call = tuned_call(which, wd, &options);
            const seen shown = cancelled(call);
            CHECK_EQ(shown.ok, ok);
            // The browser has no name box: its label asks for nothing.
            CHECK_EQ(shown.label, which == dialog_export::picker ? label : own.label);
            CHECK_EQ(shown.title, own.title);
        }
    }
}

TEST_CASE("commdlg_open_ex, commdlg_save_ex: the type asked opens the type box, the type chosen comes back") {
    make_files(folder, {L"a.txt", L"b.log"});
    struct row {
        dialog_export which;
        width w;
        unsigned int file_type;
        int entry_shown;   // in the type box, whose A open dialog's first entry is its kept pattern
        int entry_chosen;  // -1: none, the type as it opened
        unsigned int chosen_file_type;
        const wchar_t* purpose;  // a purpose not met before: a record that has kept no type
    };
    const row rows[] = {
        {dialog_export::open, a, 2, 2, -1, 2, nullptr},  {dialog_export::open, a, 3, 3, 1, 1, nullptr},
        {dialog_export::open, w, 2, 1, -1, 2, nullptr},  {dialog_export::open, w, 1, 0, 2, 3, nullptr},
        {dialog_export::save, a, 2, 1, -1, 2, nullptr},  {dialog_export::save, a, 1, 0, 2, 3, nullptr},
        {dialog_export::save, w, 3, 2, -1, 3, nullptr},  {dialog_export::save, w, 3, 2, 0, 1, nullptr},
        // No type asked of a new record: the A open dialog's kept pattern, 0, else the first type.
        {dialog_export::open, a, 0, 0, -1, 0, L"new A"}, {dialog_export::open, w, 0, 0, -1, 1, L"new W"},
        {dialog_export::save, a, 0, 0, -1, 1, L"new A"}, {dialog_export::save, w, 0, 0, -1, 1, L"new W"},
    };
    for (const row& r : rows) {
        ROW("%s, file_type %u, entry %d chosen, purpose %s", ex_name({r.which, r.w}), r.file_type, r.entry_chosen,
            r.purpose ? "new" : "none");
        dozova_dialog_options options = options_of_size();
        options.file_type = r.file_type;
        options.purpose = r.purpose;
        dialog_call call = tuned_call(r.which, r.w, &options);
        call.flags = r.which == dialog_export::open ? OFN_EXPLORER | OFN_FILEMUSTEXIST
                                                    : OFN_EXPLORER | OFN_OVERWRITEPROMPT;
        host_buffer buffer(r.w, MAX_PATH, L'\0');
        dialog_visit visit;
        visit.choose_type = r.entry_chosen;
        visit.typed = r.which == dialog_export::open ? L"b.log" : L"new.txt";
        const int result = call_with_person(visit, call, buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(visit.type_selected, r.entry_shown);
        CHECK_EQ(result, 1);
        CHECK_EQ(buffer.text(), std::wstring(folder) + (r.which == dialog_export::open ? L"\\b.log" : L"\\new.txt"));
        CHECK_EQ(options.chosen_file_type, r.chosen_file_type);
    }
}

TEST_CASE("commdlg_open_ex, commdlg_save_ex: two purposes keep two types chosen last, apart from the exports' own") {
    make_files(folder, {L"a.txt", L"b.log"});
    for (dialog_export which : {dialog_export::open, dialog_export::save}) {
        for (width wd : {a, w}) {
            // The A open dialog's first entry is its kept pattern.
            const int first = which == dialog_export::open && wd == a ? 1 : 0;
            const std::wstring import = std::wstring(L"import ") + (wd == a ? L"A" : L"W");
            const std::wstring export_ = std::wstring(L"export ") + (wd == a ? L"A" : L"W");
            struct step {
                const wchar_t* purpose;  // null: the export without _ex
                bool choose;             // the entry is chosen; else cancelled, it is the one the box opened on
                int entry;
            };
            const step steps[] = {
                {nullptr, true, first + 0},         {import.c_str(), true, first + 1},
                {export_.c_str(), true, first + 2}, {import.c_str(), false, first + 1},
                {export_.c_str(), false, first + 2}, {nullptr, false, first + 0},
            };
            for (const step& s : steps) {
                ROW("%s, purpose \"%s\", entry %d %s", ex_name({which, wd}),
                    s.purpose ? check::utf8(s.purpose).c_str() : "none", s.entry, s.choose ? "chosen" : "shown");
                dozova_dialog_options options = options_of_size();
                options.purpose = s.purpose;
                const type_box_visit visit =
                    visit_type_box(which, wd, s.purpose ? &options : nullptr, s.choose ? s.entry : -1);
                CHECK_EQ(visit.result, s.choose ? 1 : 0);
                REQUIRE(visit.seen.opened);
                if (!s.choose) CHECK_EQ(visit.seen.type_selected, s.entry);
            }
        }
    }
}

TEST_CASE("commdlg_open_ex, commdlg_save_ex: a type asked of a call the user cancels is not kept") {
    make_files(folder, {L"a.txt", L"b.log"});
    for (dialog_export which : {dialog_export::open, dialog_export::save}) {
        for (width wd : {a, w}) {
            const int first = which == dialog_export::open && wd == a ? 1 : 0;
            const std::wstring purpose = std::wstring(L"asked ") + (wd == a ? L"A" : L"W");
            struct step {
                unsigned int file_type;
                int entry;  // chosen at the first step; else the one the box opened on, then cancelled
            };
            const step steps[] = {{0, first + 1}, {3, first + 2}, {0, first + 1}};
            for (size_t i = 0; i < std::size(steps); ++i) {
                const step& s = steps[i];
                ROW("%s, step %u, file_type %u", ex_name({which, wd}), static_cast<unsigned>(i + 1), s.file_type);
                dozova_dialog_options options = options_of_size();
                options.purpose = purpose.c_str();
                options.file_type = s.file_type;
                const type_box_visit visit = visit_type_box(which, wd, &options, i == 0 ? s.entry : -1);
                CHECK_EQ(visit.result, i == 0 ? 1 : 0);
                REQUIRE(visit.seen.opened);
                if (i != 0) CHECK_EQ(visit.seen.type_selected, s.entry);
            }
        }
    }
}

TEST_CASE("pick_folder_ex: with several allowed, one folder chosen is its path and one more NUL, in both widths") {
    make_folders(L"C:\\Tuned\\sub");
    for (width wd : {a, w}) {
        ROW("%s", name_of(dialog_export::picker, wd));
        dozova_dialog_options options = options_of_size();
        options.several = 1;
        dialog_call call = tuned_call(dialog_export::picker, wd, &options);
        host_buffer buffer(wd, MAX_PATH, L'x');
        dialog_visit visit;
        visit.typed = L"sub";
        CHECK_EQ(call_with_person(visit, call, buffer), 1);
        const std::wstring path = L"C:\\Tuned\\sub";
        CHECK_EQ(buffer.units(0, path.size() + 2), path + L'\0' + L'\0');
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
