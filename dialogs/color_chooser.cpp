/*
 * Shows the system colour chooser for three exports that differ only in the caption's width and in
 * whether they take an options record. Each passes through choose_color_reported, which has
 * choose_color_in read the options and run the dialog, then hands the outcome to report_outcome
 * with the caption. All calls share the custom_colors array.
 */
#include "dialogs/color_chooser.h"

#include "dialogs/dialog_options.h"
#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/platform.h"

COLORREF custom_colors[16];

namespace {

// Titles the chooser, whose record has no field for a title, as it opens: a
// hook changes nothing else of it.
UINT_PTR CALLBACK title_chooser(HWND dialog, UINT message, WPARAM, LPARAM data) {
    // At WM_INITDIALOG, data points to the CHOOSECOLORA record the dialog was opened with, so
    // lCustData brings the title here without a global.
    if (message != WM_INITDIALOG) return 0;
    const CHOOSECOLORA* chooser = reinterpret_cast<const CHOOSECOLORA*>(data);
    platform::SetWindowTextW(dialog, reinterpret_cast<const wchar_t*>(chooser->lCustData));
    // The dialog then gives the focus as it would.
    return 1;
}

outcome choose_color_in(HWND owner, unsigned int flags, COLORREF* color, dozova_dialog_options* options) {
    dialog_tuning tuning;
    const outcome read = read_options(options, &tuning);
    if (!read.succeeded) return read;
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.rgbResult = *color;
    chooser.lpCustColors = custom_colors;
    // CC_RGBINIT makes the dialog start on rgbResult; without it the caller's colour would be
    // ignored.
    chooser.Flags = flags | CC_RGBINIT;
    // The hook is installed only for a title, so lCustData is never null when title_chooser reads
    // it.
    if (tuning.title != nullptr) {
        chooser.Flags |= CC_ENABLEHOOK;
        chooser.lpfnHook = title_chooser;
        chooser.lCustData = reinterpret_cast<LPARAM>(tuning.title);
    }
    // The dialog writes to chooser.rgbResult, so a cancel or failure leaves the caller's *color as
    // it was.
    if (!platform::ChooseColorA(&chooser)) return dialog_outcome();
    *color = chooser.rgbResult;
    return succeeded();
}

// A null colour has no start and nowhere for the choice to go.
template <typename C>
int choose_color_reported(HWND owner, const C* caption, unsigned int flags, COLORREF* color,
                          dozova_dialog_options* options) {
    // Returns before the options are read or a dialog is shown, since choose_color_in dereferences
    // color.
    if (color == nullptr) return 0;
    return report_outcome(owner, caption, choose_color_in(owner, flags, color, options));
}

}  // namespace

extern "C" int DOZOVA_CALL choose_color(HWND owner, const char* caption, unsigned int flags, COLORREF* color) {
    return choose_color_reported(owner, caption, flags, color, nullptr);
}

extern "C" int DOZOVA_CALL choose_color_ex(HWND owner, const char* caption, unsigned int flags, COLORREF* color,
                                           dozova_dialog_options* options) {
    return choose_color_reported(owner, caption, flags, color, options);
}

extern "C" int DOZOVA_CALL choose_color_ex_w(HWND owner, const wchar_t* caption, unsigned int flags,
                                             COLORREF* color, dozova_dialog_options* options) {
    return choose_color_reported(owner, caption, flags, color, options);
}
