// A cancel, in every dialog of the library and in both widths, whatever the
// person typed before it: 0, no box, and the host's buffer empty (the folder
// browser's, and the colour chooser's colour, left as they were).
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "check.h"
#include "dialog_person.h"
#include "fixtures.h"
#include "library.h"

TEST_CASE("cancel: 0, an empty buffer and no box, in every dialog and both widths") {
    make_files(L"C:\\Cancel", {L"a.txt"});
    make_files(L"C:\\Cancel\\sub");
    struct row {
        dialog_export which;
        width w;
        bool emptied;  // the buffer's first unit NUL; otherwise all as it was
        std::vector<std::pair<int, std::wstring>> typed_into;
    };
    const std::vector<std::pair<int, std::wstring>> name = {{cmb13, L"a.txt"}}, folder = {{picker_path_box, L"sub"}};
    const row rows[] = {
        {dialog_export::open, width::ansi, true, name},
        {dialog_export::open, width::wide, true, name},
        {dialog_export::save, width::ansi, true, name},
        {dialog_export::save, width::wide, true, name},
        {dialog_export::picker, width::ansi, true, folder},
        {dialog_export::picker, width::wide, true, folder},
        {dialog_export::browser, width::ansi, false, {}},
        {dialog_export::browser, width::wide, false, {}},
        {dialog_export::color, width::ansi, false, {{COLOR_RED, L"70"}, {COLOR_GREEN, L"80"}, {COLOR_BLUE, L"90"}}},
    };
    for (const row& r : rows) {
        ROW("%s", name_of(r.which, r.w));
        // The save dialog's holds the name it proposes.
        host_buffer buffer(r.w, 1024, L'x', r.which == dialog_export::save ? L"proposed.txt" : nullptr);
        const std::wstring before = buffer.units();
        dialog_call call;
        call.which = r.which;
        call.w = r.w;
        call.caption = L"Cancel test";
        call.folder = L"C:\\Cancel";
        call.flags = r.which == dialog_export::open   ? OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST
                     : r.which == dialog_export::save ? OFN_EXPLORER | OFN_PATHMUSTEXIST
                     : r.which == dialog_export::color ? CC_FULLOPEN
                                                       : 0;
        call.color = RGB(40, 50, 60);
        dialog_visit visit;
        // The colour chooser's red, green and blue as it opened: the host's.
        if (r.which == dialog_export::color) visit.read = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
        visit.typed_into = r.typed_into;
        visit.cancel = true;
        CHECK_EQ(call_with_person(visit, call, buffer), 0);
        CHECK(visit.opened);
        if (r.which == dialog_export::color)
            CHECK_EQ(visit.texts[COLOR_RED] + L" " + visit.texts[COLOR_GREEN] + L" " + visit.texts[COLOR_BLUE],
                     std::wstring(L"40 50 60"));
        CHECK_EQ(call.color, RGB(40, 50, 60));
        if (r.emptied) {
            CHECK_EQ(buffer.units(0, 1), std::wstring(1, L'\0'));
            CHECK_EQ(buffer.units(1), before.substr(1));
        } else {
            CHECK_EQ(buffer.units(), before);
        }
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
