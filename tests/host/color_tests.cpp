// The colour chooser for real under Wine, driven from a second thread as a
// person would.
#include <windows.h>
#include <colordlg.h>
#include <commdlg.h>

#include <string>

#include "check.h"
#include "dialog_person.h"
#include "library.h"

namespace {

// CC_FULLOPEN shows the custom colour half at once, which holds the red, green and blue boxes that
// the visits read and type into.
dialog_call color_call(COLORREF color) {
    dialog_call call;
    call.which = dialog_export::color;
    call.caption = L"Colour test";
    call.flags = CC_FULLOPEN;
    call.color = color;
    return call;
}

// The red, green and blue boxes as the dialog opened.
const std::vector<int> color_boxes = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};

// Uses the texts taken as the dialog opened, so the visit must have listed color_boxes in read;
// _wtoi turns an empty text into 0.
COLORREF color_shown(dialog_visit& visit) {
    return RGB(_wtoi(visit.texts[COLOR_RED].c_str()), _wtoi(visit.texts[COLOR_GREEN].c_str()),
               _wtoi(visit.texts[COLOR_BLUE].c_str()));
}

}  // namespace

// The boxes are read before the person types, so one visit yields both 10, 20, 30 as opened and
// 40, 50, 60 as the result.
TEST_CASE("choose_color: it starts at the host's colour and gives the user's") {
    dialog_call call = color_call(RGB(10, 20, 30));
    dialog_visit visit;
    visit.read = color_boxes;
    visit.typed_into = {{COLOR_RED, L"40"}, {COLOR_GREEN, L"50"}, {COLOR_BLUE, L"60"}};
    CHECK_EQ(call_with_person(visit, call), 1);
    REQUIRE(visit.opened);
    CHECK_EQ(color_shown(visit), RGB(10, 20, 30));
    CHECK_EQ(call.color, RGB(40, 50, 60));
    // With no colour to fill, the call must return 0 by itself: nobody is beside it to close a
    // dialog.
    CHECK_EQ(dozova().choose_color(test_owner_window(), "Colour test", 0, nullptr), 0);
}

TEST_CASE("choose_color: a custom colour mixed in one call is there in the next") {
    dialog_call mixing = color_call(RGB(1, 2, 3));
    dialog_visit mixed;
    mixed.typed_into = {{COLOR_RED, L"200"}, {COLOR_GREEN, L"100"}, {COLOR_BLUE, L"50"}};
    mixed.pressed = {COLOR_ADD};
    REQUIRE(call_with_person(mixed, mixing) == 1);
    // Starts from 1, 2, 3 again, so 200, 100, 50 can only come from the custom cell.
    dialog_call picking = color_call(RGB(1, 2, 3));
    dialog_visit picked;
    picked.read = color_boxes;
    // A click in the first cell of the custom colours.
    picked.clicked = {COLOR_CUSTOM1};
    CHECK_EQ(call_with_person(picked, picking), 1);
    CHECK_EQ(color_shown(picked), RGB(1, 2, 3));
    CHECK_EQ(picking.color, RGB(200, 100, 50));
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
