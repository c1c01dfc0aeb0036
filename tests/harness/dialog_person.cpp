/*
 * Plays the person at a system dialog and makes the library call that opens it. call_with_person
 * derives the kind of dialog from the call, sets visit_dialog going beside it and runs
 * call_export, which picks the export by dialog, text width and options. visit_dialog waits for
 * the dialog, records what it shows, then types, clicks and confirms or cancels. The visit carries
 * both the script and the findings, so the findings are read after the person has finished.
 */
#include "dialog_person.h"

#include <commctrl.h>
#include <commdlg.h>

#include "check.h"
#include "library.h"

namespace {

// The reported length is only an upper bound, so the string is made that long plus a NUL and then
// cut to what was really copied. A null window gives an empty string.
std::wstring window_text(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], length + 1)));
    return text;
}

bool is_file_dialog(dialog_kind kind) { return kind == dialog_kind::file || kind == dialog_kind::old_style_file; }

// The box the person types a name or a path into.
int name_box_of(dialog_kind kind) {
    if (kind == dialog_kind::old_style_file) return edt1;
    return kind == dialog_kind::picker ? picker_path_box : cmb13;
}

std::vector<std::wstring> entries_of(HWND combo) {
    std::vector<std::wstring> entries;
    const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        // An entry whose length can't be read is kept as an empty string, so positions here still
        // match the combo's own indices, which type_selected and choose_type use.
        std::wstring entry(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
        if (length > 0) SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&entry[0]));
        entries.push_back(entry.c_str());
    }
    return entries;
}

// Opens each item of the browser's tree on the way from its root, the
// desktop, through the given names, and selects the last.
bool select_in_tree(HWND browser, const std::vector<std::wstring>& names) {
    HWND tree = FindWindowExW(browser, nullptr, WC_TREEVIEWW, nullptr);
    if (tree == nullptr) return false;
    LPARAM item = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0);
    for (const std::wstring& name : names) {
        // Expanded before its children are asked for, since a tree may insert them only then. For
        // the names A and B the root is expanded and searched for A, then A for B; B is selected
        // but not expanded.
        SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, item);
        LPARAM child = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, item);
        for (; child != 0; child = SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, child)) {
            wchar_t text[MAX_PATH] = L"";
            TVITEMW query{};
            query.mask = TVIF_TEXT;
            query.hItem = reinterpret_cast<HTREEITEM>(child);
            query.pszText = text;
            query.cchTextMax = MAX_PATH;
            SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
            // The comparison is exact, case included. When no sibling matches, child ends at 0 and
            // the function fails without selecting anything.
            if (name == text) break;
        }
        if (child == 0) return false;
        item = child;
    }
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, item);
    return true;
}

BOOL CALLBACK match_yes_no_box(HWND window, LPARAM parameter) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !GetDlgItem(window, IDYES)) return TRUE;
    *reinterpret_cast<HWND*>(parameter) = window;
    return FALSE;
}

// A visible box of this process with a Yes button: the save dialog's replace prompt.
HWND find_yes_no_box() {
    HWND found = nullptr;
    EnumWindows(match_yes_no_box, reinterpret_cast<LPARAM>(&found));
    return found;
}

// A text for an A export: null stays null.
struct ansi_text {
    std::string text;
    bool null;
    explicit ansi_text(const wchar_t* wide) : text(code_page_text(wide)), null(wide == nullptr) {}
    // The pointer leads into this object, which therefore has to outlive the export's call;
    // call_export keeps its texts in locals for that.
    const char* get() const { return null ? nullptr : text.c_str(); }
};

// The export, or its _ex companion given the options when there are any.
template <typename Plain, typename Ex, typename... Arguments>
int plain_or_ex(Plain plain, Ex ex, dozova_dialog_options* options, Arguments... arguments) {
    return options ? ex(arguments..., options) : plain(arguments...);
}

}  // namespace

// Returns false when the dialog doesn't appear, a tree name isn't found, or an expected prompt or
// box stays away; fields filled before that keep their values. Texts, folder and types are read
// before anything is changed, so they describe the dialog as it opened.
bool visit_dialog(dialog_visit& visit, const wchar_t* caption, person_beside* beside) {
    HWND dialog = wait_for_dialog(visit.kind, visit.title, visit.wait_ms);
    if (!dialog) return false;
    visit.opened = true;
    visit.title_shown = window_text(dialog);
    for (int id : visit.read) visit.texts[id] = window_text(GetDlgItem(dialog, id));
    const int name_box = name_box_of(visit.kind);
    HWND types = GetDlgItem(dialog, cmb1);
    if (is_file_dialog(visit.kind)) {
        // The system converts no CDM_ message: an A dialog answers in its code page.
        if (IsWindowUnicode(dialog)) {
            wchar_t folder[MAX_PATH] = L"";
            SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
            visit.folder_shown = folder;
        } else {
            char folder[MAX_PATH] = "";
            SendMessageA(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
            wchar_t wide[MAX_PATH] = L"";
            MultiByteToWideChar(CP_ACP, 0, folder, -1, wide, MAX_PATH);
            visit.folder_shown = wide;
        }
        visit.types = entries_of(types);
        visit.type_selected = static_cast<int>(SendMessageW(types, CB_GETCURSEL, 0, 0));
    }
    if (!visit.pattern.empty()) {
        // Sent, not posted: the dialog has taken the pattern before the names are typed.
        SetDlgItemTextW(dialog, name_box, visit.pattern.c_str());
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    }
    if (visit.choose_type >= 0) {
        // As a click in the list sends them: the dialog takes the choice on the second.
        SendMessageW(types, CB_SETCURSEL, static_cast<WPARAM>(visit.choose_type), 0);
        // CB_SETCURSEL sends the parent no notification of its own, so both are sent by hand.
        for (WORD notification : {CBN_SELCHANGE, CBN_SELENDOK})
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(cmb1, notification), reinterpret_cast<LPARAM>(types));
    }
    // Left open, the dialog would keep the export that opened it from returning.
    if (!visit.tree_path.empty() && !select_in_tree(dialog, visit.tree_path)) {
        press_button(dialog, IDCANCEL);
        return false;
    }
    for (const auto& typing : visit.typed_into) SetDlgItemTextW(dialog, typing.first, typing.second.c_str());
    for (int button : visit.pressed) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    for (int control : visit.clicked) {
        // In the dialog's client coordinates.
        RECT cell;
        GetWindowRect(GetDlgItem(dialog, control), &cell);
        // The rectangle is converted as two points, from screen coordinates. The click falls 3
        // pixels inside the corner: a control at (40, 25) is clicked at (43, 28).
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&cell), 2);
        const LPARAM at = MAKELPARAM(cell.left + 3, cell.top + 3);
        SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(dialog, WM_LBUTTONUP, 0, at);
    }
    if (visit.cancel) {
        press_button(dialog, IDCANCEL);
    } else {
        // Typed after the buttons and clicks, just before OK. An empty text leaves the box with
        // whatever the dialog or the earlier steps put there.
        if (!visit.typed.empty()) SetDlgItemTextW(dialog, name_box, visit.typed.c_str());
        press_button(dialog, IDOK);
    }
    if (visit.answer_prompt) {
        HWND prompt = nullptr;
        // Polled, because the prompt may appear some time after OK; the lambda leaves its handle
        // in prompt for the lines below.
        visit.prompted = wait_until(deadline(10000), [&] { return (prompt = find_yes_no_box()) != nullptr; });
        if (!visit.prompted) return false;
        wait_until_answering(prompt, 5000);
        PostMessageW(prompt, WM_COMMAND, IDYES, 0);
    }
    // An expected box decides the result here. Otherwise no_box is filled through beside, if there
    // is one, and the visit succeeds whatever it says.
    if (visit.expect_box) {
        visit.box = answer_message_box(caption, visit.wait_ms);
        return visit.box.found;
    }
    if (beside) visit.no_box = beside->no_box_until_return(caption, &visit.box);
    return true;
}

const char* name_of(dialog_export e, width w) {
    const bool a = w == width::ansi;
    switch (e) {
        case dialog_export::open: return a ? "commdlg_open" : "commdlg_open_w";
        case dialog_export::save: return a ? "commdlg_save" : "commdlg_save_w";
        case dialog_export::picker: return a ? "pick_folder" : "pick_folder_w";
        case dialog_export::browser: return a ? "browse_folder" : "browse_folder_w";
        case dialog_export::color: return "choose_color";
    }
    return "";
}

dialog_kind kind_of(const dialog_call& call) {
    switch (call.which) {
        // OFN_ALLOWMULTISELECT alone passes the mask unchanged and equals the right side. With
        // OFN_EXPLORER added both bits remain, and with neither the mask gives 0, so both of those
        // are the newer kind.
        case dialog_export::open:
            // Only a multi-selection without OFN_EXPLORER has the old style.
            return (call.flags & (OFN_EXPLORER | OFN_ALLOWMULTISELECT)) == OFN_ALLOWMULTISELECT
                       ? dialog_kind::old_style_file
                       : dialog_kind::file;
        case dialog_export::save: return dialog_kind::file;
        case dialog_export::picker: return dialog_kind::picker;
        case dialog_export::browser: return dialog_kind::browser;
        case dialog_export::color: return dialog_kind::color;
    }
    return dialog_kind::file;
}

int call_export(dialog_call& call, host_buffer& buffer) {
    const library& d = dozova();
    HWND owner = test_owner_window();
    // A negative call.size stands for the buffer's own size; zero or more is passed as given, so a
    // case can state a size that differs from the buffer's.
    const unsigned int size = call.size >= 0 ? static_cast<unsigned int>(call.size)
                                             : static_cast<unsigned int>(buffer.size());
    dozova_dialog_options* options = call.options;
    if (call.which == dialog_export::color) {
        // The chooser has a UTF-16 twin only with _ex.
        if (options && call.w == width::wide)
            return d.choose_color_ex_w(owner, call.caption, call.flags, &call.color, options);
        // A wide call without options comes here too, its caption converted to the code page. The
        // temporary string lives until the whole call expression ends, so its c_str() stays valid
        // while the dialog is open.
        return plain_or_ex(d.choose_color, d.choose_color_ex, options, owner, code_page_text(call.caption).c_str(),
                           call.flags, &call.color);
    }
    // For these exports the buffer's kind, not call.w, chooses the width, since the buffer
    // receives the result.
    if (buffer.kind() == width::wide) {
        wchar_t* out = buffer.wide();
        switch (call.which) {
            case dialog_export::open:
                return plain_or_ex(d.commdlg_open_w, d.commdlg_open_ex_w, options, owner, call.caption, call.flags,
                                   call.filter, call.start_in_favorites, call.folder, size, out, call.sort_order);
            case dialog_export::save:
                return plain_or_ex(d.commdlg_save_w, d.commdlg_save_ex_w, options, owner, call.caption, call.flags,
                                   call.filter, call.start_in_favorites, call.folder, call.default_extension, size,
                                   out);
            case dialog_export::picker:
                return plain_or_ex(d.pick_folder_w, d.pick_folder_ex_w, options, owner, call.caption, call.folder, out,
                                   size);
            case dialog_export::browser:
                return plain_or_ex(d.browse_folder_w, d.browse_folder_ex_w, options, owner, call.caption, out);
            case dialog_export::color: break;
        }
        return 0;
    }
    const ansi_text caption(call.caption), filter(call.filter), folder(call.folder), extension(call.default_extension);
    char* out = buffer.ansi();
    switch (call.which) {
        case dialog_export::open:
            return plain_or_ex(d.commdlg_open, d.commdlg_open_ex, options, owner, caption.get(), call.flags,
                               filter.get(), call.start_in_favorites, folder.get(), size, out, call.sort_order);
        case dialog_export::save:
            return plain_or_ex(d.commdlg_save, d.commdlg_save_ex, options, owner, caption.get(), call.flags,
                               filter.get(), call.start_in_favorites, folder.get(), extension.get(), size, out);
        case dialog_export::picker:
            return plain_or_ex(d.pick_folder, d.pick_folder_ex, options, owner, caption.get(), folder.get(), out,
                               size);
        case dialog_export::browser:
            return plain_or_ex(d.browse_folder, d.browse_folder_ex, options, owner, caption.get(), out);
        case dialog_export::color: break;
    }
    return 0;
}

int call_with_person(dialog_visit& visit, dialog_call& call, host_buffer& buffer) {
    // Set before the person is made, because visit_dialog looks for the dialog by it.
    visit.kind = kind_of(call);
    person_beside person([&](person_beside& self) { return visit_dialog(visit, call.caption, &self); });
    const int result = call_export(call, buffer);
    // The person works on visit and call by reference, so it has to finish before the findings are
    // read and before either goes away.
    CHECK(person.finish());
    // visit_dialog sets no_box only when the dialog opened and no box was expected, so in other
    // cases there is nothing to check.
    if (visit.opened && !visit.expect_box) CHECK(visit.no_box);
    return result;
}

int call_with_person(dialog_visit& visit, dialog_call& call) {
    // The colour chooser writes its result to call.color, so a one-unit buffer is enough to fill
    // the parameter.
    host_buffer none(width::ansi, 1, L'\0');
    return call_with_person(visit, call, none);
}
