// The colour chooser through the fake platform layer: its record, the
// custom colours kept from call to call, and how it ends. How each failing
// platform call ends is the fault sweep's (fault_coverage_tests.cpp).
#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <vector>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"
#include "windows_driver.h"

namespace {

// No window stands behind this value; the tests only compare it with the owner that the chooser
// and the box were given.
HWND owner() { return reinterpret_cast<HWND>(0x2468); }
const char* const caption = "Colour caption";

}  // namespace

TEST_CASE("choose_color: the record, the start colour, and the custom colours kept from call to call") {
    fresh_process();
    // Sixteen entries, the size of the chooser's custom colour array. Only the first and last are
    // set, so a shifted or shortened copy would not compare equal.
    const std::vector<COLORREF> mixed = {RGB(1, 2, 3), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, RGB(9, 8, 7)};
    // The first answer accepts a colour and stores mixed; the second is a cancel, since its
    // extended error is 0.
    fake::answer_choosers({{TRUE, RGB(40, 50, 60), mixed, 0}, {FALSE, 0, {}, 0}});
    COLORREF color = RGB(10, 20, 30);
    CHECK_EQ(choose_color(owner(), caption, CC_FULLOPEN, &color), 1);
    CHECK_EQ(color, RGB(40, 50, 60));
    CHECK_EQ(choose_color(owner(), caption, 0, &color), 0);
    CHECK_EQ(color, RGB(40, 50, 60));
    CHECK(fake::boxes().empty());
    REQUIRE(CHECK_EQ(fake::choosers_seen().size(), 2u));
    const fake::seen_chooser& first = fake::choosers_seen()[0];
    CHECK_EQ(first.struct_size, static_cast<DWORD>(sizeof(CHOOSECOLORA)));
    CHECK_EQ(first.owner, owner());
    CHECK(first.instance == nullptr);
    CHECK_EQ(first.start, RGB(10, 20, 30));
    // The call adds CC_RGBINIT to the caller's flags, because the chooser ignores the start colour
    // without it. The second call passes 0 and gets CC_RGBINIT alone, so CC_FULLOPEN does not
    // linger.
    CHECK_EQ(first.flags, static_cast<DWORD>(CC_FULLOPEN | CC_RGBINIT));
    CHECK(first.custom_colors_seen == std::vector<COLORREF>(16, 0));
    CHECK(first.rest_zero);
    const fake::seen_chooser& second = fake::choosers_seen()[1];
    CHECK_EQ(second.flags, static_cast<DWORD>(CC_RGBINIT));
    CHECK_EQ(second.start, RGB(40, 50, 60));
    // Both calls hand over the same array, which by the second holds what the first chooser
    // stored.
    CHECK(second.custom_colors == first.custom_colors);
    CHECK(second.custom_colors_seen == mixed);
    CHECK(only_kept_state_held());
}

TEST_CASE("choose_color: a cancel or the chooser's own error leaves the colour; a null colour opens none") {
    struct row {
        DWORD extended_error;
        const char* box;
    };
    // Extended error 0 means the user cancelled, so no box is due. CDERR_STRUCTSIZE is 1, hence
    // the number in the text.
    const row rows[] = {{0, nullptr}, {CDERR_STRUCTSIZE, "CommDlgExtendedError() returned err code 1"}};
    for (const row& r : rows) {
        ROW("extended error %lu", r.extended_error);
        fresh_process();
        fake::answer_choosers({{FALSE, 0, {}, r.extended_error}});
        COLORREF color = RGB(5, 6, 7);
        CHECK_EQ(choose_color(owner(), caption, 0, &color), 0);
        CHECK_EQ(color, RGB(5, 6, 7));
        if (r.box == nullptr) {
            CHECK(fake::boxes().empty());
        } else if (CHECK_EQ(fake::boxes().size(), 1u)) {
            CHECK_EQ(fake::boxes()[0].text.c_str(), r.box);
            CHECK_EQ(fake::boxes()[0].owner, owner());
        }
    }
    fresh_process();
    // A null colour gives the same 0 as a cancel, but without reaching ChooseColorA.
    CHECK_EQ(choose_color(owner(), caption, 0, nullptr), 0);
    CHECK_EQ(fake::calls(fake::ChooseColorA), 0);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
