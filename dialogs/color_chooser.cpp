/*
 * Shows the system colour dialog starting from the caller's colour, and writes the choice back
 * only on success; the shared custom colours go in and come back through the same array.
 */
#include "dialogs/color_chooser.h"

#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/platform.h"

COLORREF custom_colors[16];

extern "C" int DOZOVA_CALL choose_color(HWND owner, const char* caption, unsigned int flags, COLORREF* color) {
    // A null colour has no start and nowhere for the choice to go.
    if (color == nullptr) return 0;
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.rgbResult = *color;
    chooser.lpCustColors = custom_colors;
    // Without CC_RGBINIT the dialog would not take rgbResult as its start.
    chooser.Flags = flags | CC_RGBINIT;
    if (!platform::ChooseColorA(&chooser)) {
        report_dialog_error(owner, caption);
        return 0;
    }
    *color = chooser.rgbResult;
    return 1;
}
