// The error boxes through the fake platform layer: what reaches MessageBoxA,
// and the system's text freed on every path.
#include <windows.h>

#include <string>

#include "check.h"
#include "errors/error_boxes.h"
#include "fake_platform.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

// The fake only records and prints the owner, so a made-up value that belongs to no window is
// enough to show it is passed through.
HWND some_owner() { return reinterpret_cast<HWND>(0x1234); }

}  // namespace

TEST_CASE("show_error_box: style, owner, caption, and the text freed") {
    fake::reset();
    show_error_box(some_owner(), "Caption", ERROR_FILE_NOT_FOUND);
    // The size is required first because the next line indexes the vector, which would be out of
    // range if no box had been recorded.
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    const fake::shown_box& box = fake::boxes()[0];
    CHECK_EQ(box.style, static_cast<UINT>(MB_ICONERROR));
    CHECK_EQ(box.owner, some_owner());
    CHECK_EQ(box.caption.c_str(), "Caption");
    CHECK(!box.text_null && !box.text.empty());
    CHECK_EQ(fake::calls(fake::LocalFree), 1);
    CHECK(fake::nothing_held());
}

TEST_CASE("show_error_box: the system's text exactly, line break included") {
    fake::reset();
    show_error_box(nullptr, "Caption", ERROR_NOT_ENOUGH_MEMORY);
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    // The expected text is looked up for the same code rather than written out, since the system's
    // wording depends on its language.
    CHECK_EQ(fake::boxes()[0].text.c_str(), system_text(ERROR_NOT_ENOUGH_MEMORY).c_str());
}

TEST_CASE("show_error_box: a null caption reaches MessageBoxA as null") {
    fake::reset();
    // The character type is spelled out because a null caption gives the template nothing to
    // deduce it from.
    show_error_box<char>(nullptr, nullptr, ERROR_FILE_NOT_FOUND);
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    CHECK(fake::boxes()[0].caption_null);
}

TEST_CASE("show_error_box: code 0 reads the last error when the box is prepared") {
    fake::reset();
    // This sets the thread's real last error, which the fake's GetLastError passes on.
    SetLastError(ERROR_ACCESS_DENIED);
    show_error_box(nullptr, "Caption", 0);
    CHECK_EQ(fake::calls(fake::GetLastError), 1);
    CHECK_EQ(fake::boxes().at(0).text.c_str(), system_text(ERROR_ACCESS_DENIED).c_str());
    CHECK(fake::nothing_held());
}

TEST_CASE("show_error_box: without system text the box has a null text and nothing leaks") {
    fake::reset();
    show_error_box(nullptr, "Caption", 0x12345);
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    CHECK(fake::boxes()[0].text_null);
    CHECK(fake::nothing_held());
}

TEST_CASE("report_outcome: one box for a failure that shows one, and the export's result") {
    struct row {
        const char* name;
        outcome result;
        int expected;
        const char* text;  // null: no box
    };
    const std::string out_of_memory_text = system_text(ERROR_NOT_ENOUGH_MEMORY);
    const row rows[] = {
        {"a success", succeeded(), 1, nullptr},
        {"a silent failure", failed_silently(), 0, nullptr},
        {"out of memory", out_of_memory(), 0, out_of_memory_text.c_str()},
        {"a dialog error", failed_with_dialog_error(0x3003), 0, "CommDlgExtendedError() returned err code 12291"},
        {"the largest dialog error", failed_with_dialog_error(0xFFFF), 0, "CommDlgExtendedError() returned err code 65535"},
        {"a dialog error taken as negative", failed_with_dialog_error(0x80000000u), 0,
         "CommDlgExtendedError() returned err code -2147483648"},
        {"a dialog error of -1", failed_with_dialog_error(0xFFFFFFFFu), 0, "CommDlgExtendedError() returned err code -1"},
    };
    for (const row& r : rows) {
        ROW("%s", r.name);
        fake::reset();
        CHECK_EQ(report_outcome(some_owner(), "Caption", r.result), r.expected);
        if (r.text == nullptr) {
            CHECK_EQ(fake::boxes().size(), 0u);
            continue;
        }
        REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
        CHECK_EQ(fake::boxes()[0].text.c_str(), r.text);
        CHECK_EQ(fake::boxes()[0].caption.c_str(), "Caption");
        CHECK_EQ(fake::boxes()[0].style, static_cast<UINT>(MB_ICONERROR));
        CHECK_EQ(fake::boxes()[0].owner, some_owner());
        CHECK(fake::nothing_held());
    }
}

TEST_CASE("dialog_outcome: the extended error to show, or none for a cancel") {
    for (DWORD code : {0x3003ul, 1ul, 0ul}) {
        ROW("extended error 0x%lx", code);
        fake::reset();
        fake::current.CommDlgExtendedError = [&] { return code; };
        const outcome result = dialog_outcome();
        CHECK(!result.succeeded);
        CHECK(result.shown == (code != 0 ? outcome::box::dialog_error : outcome::box::none));
        CHECK_EQ(result.code, code);
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
