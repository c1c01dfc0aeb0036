// The person at a dialog of the library, for every dialog and both widths:
// one record says what they do there (which dialog, what to type where, what
// to choose in the file-type box, OK or Cancel, whether a box is expected
// after it) and what they saw (that it opened, its title, the folder shown,
// the file-type box's entries and selection, the text of any control, the
// box read). A call of a dialog export, of either width, is made with such a
// person beside it.
#pragma once
#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialog_controls.h"
#include "exports/dozova.h"
#include "host_buffer.h"
#include "windows_driver.h"

struct dialog_visit {
    // What the person does, in this order.
    dialog_kind kind = dialog_kind::file;
    const wchar_t* title = nullptr;                          // the title waited for; null: any
    int wait_ms = 15000;                                     // for the dialog, and for a box expected
    std::vector<int> read;                                   // controls whose text is read as it opens
    std::wstring pattern;                                    // typed into the name box and confirmed first
    int choose_type = -1;                                    // the file-type box's entry chosen, as a click does
    std::vector<std::wstring> tree_path;                     // the browser's items from its root; the last chosen
    std::vector<std::pair<int, std::wstring>> typed_into;    // texts typed into controls by id
    std::vector<int> pressed;                                // buttons pressed
    std::vector<int> clicked;                                // controls clicked near their top left corner
    std::wstring typed;                                      // into the name or path box before OK; empty: as it is
    bool cancel = false;                                     // Cancel in place of OK
    bool answer_prompt = false;                              // OK brings a prompt with a Yes button: Yes
    bool expect_box = false;                                 // a box titled with the call's caption follows: read, OK

    // What they saw.
    bool opened = false;
    std::wstring title_shown;
    std::wstring folder_shown;             // a file dialog's (CDM_GETFOLDERPATH)
    std::vector<std::wstring> types;       // a file dialog's file-type box (cmb1) as it opened
    int type_selected = -1;                // and its selection (CB_GETCURSEL)
    std::map<int, std::wstring> texts;     // the text of each control of read, as it opened
    bool prompted = false;
    message_box_seen box{};                // the box that came, expected or not
    bool no_box = false;                   // none came before the call returned
};

// Does in the dialog what visit says, on the calling thread, and notes what
// it saw; false when it gave up (a window it waited for did not come). A box
// titled caption is answered when visit expects one; beside, when given, is
// watched until its call returns for one that is not expected.
bool visit_dialog(dialog_visit& visit, const wchar_t* caption, person_beside* beside);

// The dialog exports, and what a host passes one of them: its texts in UTF-16,
// given to an A export in the code page.
enum class dialog_export { open, save, picker, browser, color };
const char* name_of(dialog_export e, width w);  // the export's name: "commdlg_open_w"

struct dialog_call {
    dialog_export which = dialog_export::open;
    width w = width::ansi;
    const wchar_t* caption = L"Dialog test";
    unsigned int flags = 0;  // the file dialogs' and the colour chooser's
    const wchar_t* filter = L"All files|*.*";
    int start_in_favorites = 0;
    const wchar_t* folder = nullptr;  // initial_dir, or the picker's start_folder
    const wchar_t* default_extension = nullptr;
    long long size = -1;      // the buffer's size as passed; -1: its own
    int sort_order = 0;
    COLORREF color = 0;       // the colour chooser's, in and out
    // Given: the export's _ex companion is called with it.
    dozova_dialog_options* options = nullptr;
};

// The dialog the call opens.
dialog_kind kind_of(const dialog_call& call);

// Calls the export on the buffer (the colour chooser on call.color), as a
// host does, from the test's owner window; its _ex companion when the call
// has options.
int call_export(dialog_call& call, host_buffer& buffer);

// The same while a person does in its dialog what visit says (visit's kind
// is the call's); checks that the person did all they meant to and that no
// box came that visit did not expect.
int call_with_person(dialog_visit& visit, dialog_call& call, host_buffer& buffer);
// The same for an export that takes no buffer: the colour chooser.
int call_with_person(dialog_visit& visit, dialog_call& call);
