// The save dialog and the colour chooser for real under Wine, driven from a
// second thread as a person would.
#include <windows.h>
#include <colordlg.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "check.h"
#include "library.h"
#include "windows_driver.h"

namespace {

// The two captions spell the same text: person_beside is given the narrow one whichever width of
// the call puts the box up, so a change to one needs the same change in the other.
const char* const caption = "Save test";
const wchar_t* const wide_caption = L"Save test";
const int file_name_box = 0x47c;  // cmb13
const int file_type_box = 0x470;  // cmb1

// Makes the folder and, in it, an empty file for each name. A folder that is already there only
// makes CreateDirectoryA fail, which is ignored, so cases can share C:\Save; CREATE_ALWAYS cuts a
// file that exists back to nothing. An empty list makes the folder alone.
void make_files(const char* folder, const std::vector<const char*>& names) {
    CreateDirectoryA(folder, nullptr);
    for (const char* name : names) {
        std::string path = std::string(folder) + "\\" + name;
        // The file is opened with no sharing, so the handle is closed at once to keep it from
        // being locked when the dialog looks at it.
        CloseHandle(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    }
}

// The callback for EnumWindows: TRUE goes on to the next window, FALSE stops at the first match,
// whose handle goes into the HWND that parameter points to.
BOOL CALLBACK match_yes_no_box(HWND window, LPARAM parameter) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The process test keeps out boxes of other programs on the same desktop, and the Yes button
    // tells the prompt from a box that has only OK.
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !GetDlgItem(window, IDYES)) return TRUE;
    *reinterpret_cast<HWND*>(parameter) = window;
    return FALSE;
}

// A visible box of this process with a Yes button: the dialog's replace prompt.
HWND find_yes_no_box() {
    // Stays null when no window matches. EnumWindows itself returns FALSE when the callback stops
    // it, so its result is no sign of failure here.
    HWND found = nullptr;
    EnumWindows(match_yes_no_box, reinterpret_cast<LPARAM>(&found));
    return found;
}

// What the person did in the save dialog and saw there.
struct save_visit {
    // While this is false the fields below still hold their defaults, so the tests require it
    // before they trust what was seen.
    bool opened = false;
    wchar_t proposed[MAX_PATH] = L"";  // the name box as the dialog opened
    int type_shown = -1;               // the file-type box's selection as it opened
    // Counted from 0 in the order of the filter's pairs, so 1 is the second type; -1 leaves the
    // selection alone.
    int choose_type = -1;              // a selection to make before confirming
    std::wstring typed;                // empty: keep the proposed name
    bool cancel = false;
    bool answer_prompt = false;  // the replace prompt is expected and answered Yes
    // Set only when answer_prompt asked for the prompt to be awaited; otherwise nobody looks and
    // it stays false.
    bool prompted = false;
    message_box_seen box{};  // the error box, when one came
};

// Runs one save dialog from start to end and gives the call's result. C chooses the export, char
// for commdlg_save and wchar_t for commdlg_save_w, and size counts units of C, not bytes. The call
// blocks this thread while the dialog is up, so the lambda does the person's part on the other
// one: it reads what to do from visit and writes there what it saw.
template <typename C>
int save_dialog(save_visit& visit, unsigned int flags, const C* filter, const C* initial_dir, const C* extension,
                unsigned int size, C* buffer) {
    // The person has to be in place before the call below, which does not return until somebody
    // closes the dialog.
    person_beside person([&](person_beside& self) {
        // The dialog is awaited under the title Save As; the test's own caption serves for finding
        // the error box.
        HWND dialog = wait_for_file_dialog("Save As", 15000);
        if (!dialog) return false;
        visit.opened = true;
        // Read before anything is chosen or typed, so that it is the host's proposal as the dialog
        // shows it.
        GetDlgItemTextW(dialog, file_name_box, visit.proposed, MAX_PATH);
        HWND types = GetDlgItem(dialog, file_type_box);
        visit.type_shown = static_cast<int>(SendMessageW(types, CB_GETCURSEL, 0, 0));
        if (visit.choose_type >= 0) {
            // As a click in the list sends them.
            SendMessageW(types, CB_SETCURSEL, visit.choose_type, 0);
            // CB_SETCURSEL moves the selection without telling the parent. Without these
            // notifications the dialog would not learn that another type was chosen.
            for (WORD notification : {CBN_SELCHANGE, CBN_SELENDOK})
                SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(file_type_box, notification),
                             reinterpret_cast<LPARAM>(types));
        }
        if (visit.cancel) {
            press_button(dialog, IDCANCEL);
        } else {
            // Typed after the type is chosen, so that nothing the dialog does to the name box on a
            // change of type can replace it.
            if (!visit.typed.empty()) SetDlgItemTextW(dialog, file_name_box, visit.typed.c_str());
            press_button(dialog, IDOK);
        }
        // The prompt comes only after OK, so answer_prompt does not go together with cancel: the
        // wait would run out and the person would fail.
        if (visit.answer_prompt) {
            HWND prompt = nullptr;
            // The condition keeps the handle it finds in prompt, so the box answered below is the
            // very one that ended the wait.
            visit.prompted = wait_until(deadline(10000), [&] { return (prompt = find_yes_no_box()) != nullptr; });
            if (!visit.prompted) return false;
            wait_until_answering(prompt, 5000);
            // Posted, not sent, so this thread does not wait inside the box's own handling of Yes
            // while the dialog closes.
            PostMessageW(prompt, WM_COMMAND, IDYES, 0);
        }
        // From here the person stays until the call returns and notes in visit.box an error box
        // under the caption, if one comes.
        self.no_box_until_return(caption, &visit.box);
        return true;
    });
    int result;
    // It must be if constexpr: with a plain if both calls would be compiled for each C, and the
    // pointers of one width do not convert to the other.
    if constexpr (sizeof(C) == 1)
        result = dozova().commdlg_save(test_owner_window(), caption, flags, filter, 0, initial_dir, extension, size,
                                       buffer);
    else
        result = dozova().commdlg_save_w(test_owner_window(), wide_caption, flags, filter, 0, initial_dir,
                                         extension, size, buffer);
    // The lambda holds references to visit and to this call's arguments, so the person has to
    // finish before the function returns and the test reads visit.
    CHECK(person.finish());
    return result;
}

// Converts from the ANSI code page. The length -1 takes the NUL along, so the text and its NUL
// must fit in MAX_PATH units. Empty text gives an empty string, which in save_visit::typed means
// that the proposed name is kept.
std::wstring wide(const char* text) {
    wchar_t units[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, text, -1, units, MAX_PATH);
    return units;
}

// OFN_OVERWRITEPROMPT is left out, so files left by other cases raise no question; the case about
// the prompt adds it. OFN_PATHMUSTEXIST is the reason the folders are made beforehand.
const unsigned int save_flags = OFN_EXPLORER | OFN_PATHMUSTEXIST;

}  // namespace

TEST_CASE("commdlg_save: the proposed name, and the default extension added to a name typed without one") {
    make_files("C:\\Save", {});
    struct row {
        const char* proposed;
        const char* extension;
        const char* typed;  // "" keeps the proposed name
        const char* expected;
    };
    // The extension is added only to a name without one: with txt, minutes becomes minutes.txt but
    // minutes.log stays as it is. A null extension adds nothing, so plain stays plain. In each row
    // the initial folder goes in front of the bare name.
    const row rows[] = {
        {"report.txt", nullptr, "", "C:\\Save\\report.txt"},
        {"report", "txt", "", "C:\\Save\\report.txt"},
        {"", "txt", "minutes", "C:\\Save\\minutes.txt"},
        {"", "txt", "minutes.log", "C:\\Save\\minutes.log"},
        {"", nullptr, "plain", "C:\\Save\\plain"},
    };
    for (const row& r : rows) {
        ROW("proposed \"%s\", extension %s, typed \"%s\"", r.proposed, r.extension ? r.extension : "(null)", r.typed);
        char buffer[512];
        // The buffer works both ways: the proposed name goes in and the full path comes out in its
        // place.
        strcpy(buffer, r.proposed);
        save_visit visit;
        visit.typed = wide(r.typed);
        int result = save_dialog<char>(visit, save_flags, "All files|*.*", "C:\\Save", r.extension, sizeof buffer,
                                       buffer);
        REQUIRE(visit.opened);
        CHECK_EQ(std::string(visit.box.found ? "a box" : "no box"), std::string("no box"));
        CHECK_EQ(static_cast<int>(wide(r.proposed) == visit.proposed), 1);
        CHECK_EQ(result, 1);
        CHECK_EQ(static_cast<const char*>(buffer), r.expected);
    }
}

TEST_CASE("commdlg_save: the replace prompt when the host asks for it, and none when it does not") {
    // The file has to exist, or the dialog would have nothing to ask about even with
    // OFN_OVERWRITEPROMPT.
    make_files("C:\\Save", {"exists.txt"});
    for (bool prompt : {true, false}) {
        ROW("%s", prompt ? "OFN_OVERWRITEPROMPT" : "no prompt asked");
        char buffer[512] = "exists.txt";
        save_visit visit;
        visit.answer_prompt = prompt;
        int result = save_dialog<char>(visit, save_flags | (prompt ? OFN_OVERWRITEPROMPT : 0), "All files|*.*",
                                       "C:\\Save", nullptr, sizeof buffer, buffer);
        REQUIRE(visit.opened);
        // Without the flag nobody looks for a prompt, so false is no proof by itself. The proof is
        // that the call came back with 1: an unanswered prompt would have kept the dialog up.
        CHECK_EQ(visit.prompted, prompt);
        CHECK_EQ(result, 1);
        CHECK_EQ(static_cast<const char*>(buffer), "C:\\Save\\exists.txt");
    }
}

TEST_CASE("commdlg_save: the file type chosen last is chosen again") {
    const char* const filter = "Text files|*.txt|Logs|*.log|All files|*.*";
    char buffer[512] = "first";
    save_visit first;
    // Index 1 is Logs. The first type would be no test, since a dialog that remembers nothing may
    // well open on it.
    first.choose_type = 1;
    REQUIRE(save_dialog<char>(first, save_flags, filter, "C:\\Save", nullptr, sizeof buffer, buffer) == 1);
    save_visit second;
    // Only the state at opening matters in the second call, so it is cancelled; that also empties
    // the buffer, which held "second".
    second.cancel = true;
    strcpy(buffer, "second");
    CHECK_EQ(save_dialog<char>(second, save_flags, filter, "C:\\Save", nullptr, sizeof buffer, buffer), 0);
    CHECK_EQ(second.type_shown, 1);
    CHECK_EQ(buffer[0], '\0');
    CHECK(!second.box.found);
}

TEST_CASE("commdlg_save: a buffer too small is 12291, an empty buffer and nothing past its size") {
    for (bool wide_dialog : {false, true}) {
        ROW("%s", wide_dialog ? "commdlg_save_w" : "commdlg_save");
        save_visit visit;
        visit.typed = L"a-name-longer-than-the-buffer.txt";
        int result;
        std::string rest;
        if (wide_dialog) {
            wchar_t buffer[64];
            // The units from 12 on serve as a guard: a write past the size given would replace a
            // G. The first unit is NUL so that no name is proposed.
            wmemset(buffer, L'G', 64);
            buffer[0] = L'\0';
            result = save_dialog<wchar_t>(visit, save_flags, L"All files|*.*", L"C:\\Save", nullptr, 12, buffer);
            CHECK_EQ(buffer[0], L'\0');
            // Brings the wide guard to narrow text, with ? for a unit that changed, so that one
            // check below serves both widths: 64 - 12 = 52 letters G.
            for (int i = 12; i < 64; ++i) rest += buffer[i] == L'G' ? 'G' : '?';
        } else {
            char buffer[64];
            memset(buffer, 'G', sizeof buffer);
            buffer[0] = '\0';
            result = save_dialog<char>(visit, save_flags, "All files|*.*", "C:\\Save", nullptr, 12, buffer);
            CHECK_EQ(buffer[0], '\0');
            rest.assign(buffer + 12, 52);
        }
        REQUIRE(visit.opened);
        CHECK_EQ(result, 0);
        // Required before the text is compared, since without a box there is no text to read.
        // 12291 is 0x3003, FNERR_BUFFERTOOSMALL.
        REQUIRE(visit.box.found);
        CHECK_EQ(static_cast<const char*>(visit.box.text), "CommDlgExtendedError() returned err code 12291");
        CHECK_EQ(rest, std::string(52, 'G'));
    }
}

TEST_CASE("commdlg_save: a proposed name not ended within the buffer's size, in both widths") {
    // The path runs on past the 16 units the host gives: the ANSI dialog, on
    // the host's buffer, takes 15 of them, and the name box shows the name
    // in them; commdlg_save_w hands its own buffer over with all 16, which
    // with the NUL the answer needs do not fit.
    make_files("C:\\Save", {});
    // 8 units of folder and 16 letters, 24 in all. The first 16 end in h and the first 15 in g,
    // which is where the names in the rows come from.
    const char* const proposed = "C:\\Save\\abcdefghijklmnop";
    const unsigned int size = 16;
    struct row {
        bool wide_dialog;
        bool cancel;
        const char* shown;
        int result;
        const char* answer;  // the buffer's text; "" with the 12291 box
    };
    // The kept ANSI name gives a path of 15 units, and with its NUL it fills the 16 exactly. The
    // wide one has 16 units and would need 17, so that row gives 0. The cancelled rows give 0 as
    // well, but without a box.
    const row rows[] = {
        {false, true, "abcdefg", 0, ""},
        {false, false, "abcdefg", 1, "C:\\Save\\abcdefg"},
        {true, true, "abcdefgh", 0, ""},
        {true, false, "abcdefgh", 0, ""},
    };
    for (const row& r : rows) {
        ROW("%s, %s", r.wide_dialog ? "commdlg_save_w" : "commdlg_save", r.cancel ? "cancelled" : "kept");
        save_visit visit;
        visit.cancel = r.cancel;
        int result;
        // The rest of the caller's 64 units, from the size on: the name, then G.
        std::string before(proposed);
        // No NUL stands anywhere in the 64 units, so only the size tells where the host's buffer
        // ends. Past it lie ijklmnop and then 40 letters G, all of which must survive the call.
        before.resize(64, 'G');
        std::string text, rest;
        if (r.wide_dialog) {
            wchar_t buffer[64];
            for (size_t i = 0; i < 64; ++i) buffer[i] = static_cast<wchar_t>(before[i]);
            result = save_dialog<wchar_t>(visit, save_flags, L"All files|*.*", L"C:\\Save", nullptr, size, buffer);
            for (unsigned int i = 0; i < size && buffer[i] != L'\0'; ++i) text += static_cast<char>(buffer[i]);
            // A unit outside ASCII becomes ?, so that cutting it to a char cannot turn it into the
            // letter expected.
            for (unsigned int i = size; i < 64; ++i) rest += buffer[i] < 0x80 ? static_cast<char>(buffer[i]) : '?';
        } else {
            char buffer[64];
            // std::string::copy writes no NUL, which strcpy would add.
            before.copy(buffer, 64);
            result = save_dialog<char>(visit, save_flags, "All files|*.*", "C:\\Save", nullptr, size, buffer);
            text.assign(buffer, strnlen(buffer, size));
            rest.assign(buffer + size, 64 - size);
        }
        REQUIRE(visit.opened);
        CHECK(visit.proposed == wide(r.shown));
        CHECK_EQ(result, r.result);
        CHECK_EQ(text, std::string(r.answer));
        CHECK_EQ(rest, before.substr(size));
        // Cancelling gives 0 too, so the result alone does not tell that the buffer was too small.
        const bool too_small = !r.cancel && r.result == 0;
        CHECK_EQ(visit.box.found, too_small);
        if (too_small)
            CHECK_EQ(static_cast<const char*>(visit.box.text), "CommDlgExtendedError() returned err code 12291");
    }
}

TEST_CASE("commdlg_save_w: a proposed name outside the code page comes back whole, with the extension") {
    // The folder's name is in the same script as the file's, so both parts of the path have to
    // come through unharmed.
    CreateDirectoryW(L"C:\\\u4FDD\u5B58", nullptr);
    wchar_t buffer[512] = L"\u65E5\u672C\u8A9E";
    save_visit visit;
    // The size is 512 units of wchar_t; sizeof buffer would claim twice as many.
    int result = save_dialog<wchar_t>(visit, save_flags, L"All files|*.*", L"C:\\\u4FDD\u5B58", L"txt", 512, buffer);
    REQUIRE(visit.opened);
    CHECK_EQ(result, 1);
    CHECK(std::wstring(buffer) == L"C:\\\u4FDD\u5B58\\\u65E5\u672C\u8A9E.txt");
}

TEST_CASE("commdlg_save: cancel gives 0, an empty buffer and no box") {
    // A name is proposed so that the empty buffer at the end shows that cancel cleared it.
    char buffer[512] = "proposed.txt";
    save_visit visit;
    visit.cancel = true;
    CHECK_EQ(save_dialog<char>(visit, save_flags, "All files|*.*", "C:\\Save", "txt", sizeof buffer, buffer), 0);
    REQUIRE(visit.opened);
    CHECK_EQ(buffer[0], '\0');
    CHECK(!visit.box.found);
}

namespace {

// What the person did in the colour chooser and saw there.
struct color_visit {
    bool opened = false;
    COLORREF shown = 0;         // the red, green and blue boxes as it opened
    // A flag of its own, because set_to at 0 is black, a colour like any other.
    bool set = false;           // sets set_to in those boxes
    COLORREF set_to = 0;
    bool add_custom = false;    // presses "Add to Custom Colors"
    // Needs a colour already put among the custom ones, in this visit or an earlier one.
    bool pick_first_custom = false;  // clicks the first custom colour
    bool cancel = false;
    message_box_seen box{};
};

// Reads the three number boxes as unsigned values. Text that is no number counts as 0, since the
// null pointer leaves out the report of a failed conversion.
COLORREF shown_color(HWND dialog) {
    return RGB(GetDlgItemInt(dialog, COLOR_RED, nullptr, FALSE), GetDlgItemInt(dialog, COLOR_GREEN, nullptr, FALSE),
               GetDlgItemInt(dialog, COLOR_BLUE, nullptr, FALSE));
}

// Does for the colour chooser what save_dialog does for the save dialog. The steps run in a fixed
// order: read the boxes, set them, add the custom colour, click the first one, then press OK or
// Cancel. *color is both the colour to start from and the place for the answer.
int choose(color_visit& visit, unsigned int flags, COLORREF* color) {
    person_beside person([&](person_beside& self) {
        HWND dialog = wait_for_color_dialog(15000);
        if (!dialog) return false;
        visit.opened = true;
        visit.shown = shown_color(dialog);
        if (visit.set) {
            SetDlgItemInt(dialog, COLOR_RED, GetRValue(visit.set_to), FALSE);
            SetDlgItemInt(dialog, COLOR_GREEN, GetGValue(visit.set_to), FALSE);
            SetDlgItemInt(dialog, COLOR_BLUE, GetBValue(visit.set_to), FALSE);
        }
        // Comes after the boxes are set, so that the colour added is the one just mixed. Being
        // sent, it is handled before the next step starts.
        if (visit.add_custom) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(COLOR_ADD, BN_CLICKED), 0);
        if (visit.pick_first_custom) {
            // A click in the first cell of the custom colours, in the dialog's
            // client coordinates.
            RECT cell;
            GetWindowRect(GetDlgItem(dialog, COLOR_CUSTOM1), &cell);
            // GetWindowRect gives screen coordinates, and the null window stands for the screen.
            // The rectangle is passed as its two corner points, hence the 2.
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&cell), 2);
            LPARAM at = MAKELPARAM(cell.left + 3, cell.top + 3);
            SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(dialog, WM_LBUTTONUP, 0, at);
        }
        press_button(dialog, visit.cancel ? IDCANCEL : IDOK);
        self.no_box_until_return(caption, &visit.box);
        return true;
    });
    int result = dozova().choose_color(test_owner_window(), caption, flags, color);
    CHECK(person.finish());
    return result;
}

}  // namespace

TEST_CASE("choose_color: it starts at the host's colour, gives the user's, and cancel leaves it") {
    COLORREF color = RGB(10, 20, 30);
    color_visit first;
    first.set = true;
    // The three parts differ, so red, green and blue taken in the wrong order would show.
    first.set_to = RGB(40, 50, 60);
    CHECK_EQ(choose(first, CC_FULLOPEN, &color), 1);
    REQUIRE(first.opened);
    CHECK_EQ(first.shown, RGB(10, 20, 30));
    CHECK_EQ(color, RGB(40, 50, 60));
    CHECK(!first.box.found);

    color_visit cancelled;
    cancelled.set = true;
    cancelled.set_to = RGB(70, 80, 90);
    cancelled.cancel = true;
    CHECK_EQ(choose(cancelled, CC_FULLOPEN, &color), 0);
    // The second call starts from what the first one left in color. The boxes are then set to 70,
    // 80, 90, and cancelling must keep that from reaching color.
    CHECK_EQ(cancelled.shown, RGB(40, 50, 60));
    CHECK_EQ(color, RGB(40, 50, 60));
    CHECK(!cancelled.box.found);
    // No person stands by for this call, so it has to give 0 without a dialog that somebody would
    // need to close.
    CHECK_EQ(dozova().choose_color(test_owner_window(), caption, 0, nullptr), 0);
}

TEST_CASE("choose_color: a custom colour mixed in one call is there in the next") {
    COLORREF color = RGB(1, 2, 3);
    color_visit mixing;
    mixing.set = true;
    mixing.set_to = RGB(200, 100, 50);
    mixing.add_custom = true;
    REQUIRE(choose(mixing, CC_FULLOPEN, &color) == 1);
    // Put back so that the mixed colour can come only from the custom cell; otherwise color would
    // hold it before the call.
    color = RGB(1, 2, 3);
    color_visit picking;
    picking.pick_first_custom = true;
    CHECK_EQ(choose(picking, CC_FULLOPEN, &color), 1);
    CHECK_EQ(picking.shown, RGB(1, 2, 3));
    CHECK_EQ(color, RGB(200, 100, 50));
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
