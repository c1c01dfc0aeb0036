#include "dialogs/color_chooser.h"

#include "errors/error_boxes.h"
#include "exports/dozova.h"
#include "platform/platform.h"

COLORREF custom_colors[16];

namespace {

outcome choose_color_in(HWND owner, unsigned int flags, COLORREF* color) {
    CHOOSECOLORA chooser{};
    chooser.lStructSize = sizeof chooser;
    chooser.hwndOwner = owner;
    chooser.rgbResult = *color;
    chooser.lpCustColors = custom_colors;
    chooser.Flags = flags | CC_RGBINIT;
    if (!platform::ChooseColorA(&chooser)) return dialog_outcome();
    *color = chooser.rgbResult;
    return succeeded();
}

}  // namespace

extern "C" int DOZOVA_CALL choose_color(HWND owner, const char* caption, unsigned int flags, COLORREF* color) {
    // A null colour has no start and nowhere for the choice to go.
    if (color == nullptr) return 0;
    return report_outcome(owner, caption, choose_color_in(owner, flags, color));
}
