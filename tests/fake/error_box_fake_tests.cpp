// The error boxes through the fake platform layer: what reaches MessageBoxA,
// and the system's text freed on every path.
#include <windows.h>

#include "check.h"
#include "errors/error_boxes.h"
#include "fake_platform.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

HWND some_owner() { return reinterpret_cast<HWND>(0x1234); }

}  // namespace

TEST_CASE("show_error_box: style, owner, caption, and the text freed") {
    fake::reset();
    show_error_box(some_owner(), "Caption", ERROR_FILE_NOT_FOUND);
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
    CHECK_EQ(fake::boxes()[0].text.c_str(), system_text(ERROR_NOT_ENOUGH_MEMORY).c_str());
}

TEST_CASE("show_error_box: a null caption reaches MessageBoxA as null") {
    fake::reset();
    show_error_box<char>(nullptr, nullptr, ERROR_FILE_NOT_FOUND);
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    CHECK(fake::boxes()[0].caption_null);
}

TEST_CASE("show_error_box: code 0 reads the last error when the box is prepared") {
    fake::reset();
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

TEST_CASE("show_error_box: FormatMessageA failing still shows the box, nothing freed twice") {
    fake::reset();
    fake::fail(fake::FormatMessageA);
    show_error_box(nullptr, "Caption", ERROR_FILE_NOT_FOUND);
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    CHECK(fake::boxes()[0].text_null);
    CHECK(fake::nothing_held());
}

TEST_CASE("show_error_box: a failing MessageBoxA still frees the text") {
    fake::reset();
    fake::fail(fake::MessageBoxA);
    show_error_box(nullptr, "Caption", ERROR_FILE_NOT_FOUND);
    CHECK_EQ(fake::calls(fake::LocalFree), 1);
    CHECK(fake::nothing_held());
}

TEST_CASE("show_out_of_memory_box: code 8, result 0") {
    fake::reset();
    CHECK_EQ(show_out_of_memory_box(some_owner(), "Caption"), 0);
    REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
    CHECK_EQ(fake::boxes()[0].text.c_str(), system_text(ERROR_NOT_ENOUGH_MEMORY).c_str());
    CHECK_EQ(fake::boxes()[0].owner, some_owner());
    CHECK(fake::nothing_held());
}

TEST_CASE("report_dialog_error: the extended error as text, and its code") {
    struct row {
        DWORD code;
        const char* text;
    };
    const row rows[] = {
        {0x3003, "CommDlgExtendedError() returned err code 12291"},
        {0xFFFF, "CommDlgExtendedError() returned err code 65535"},
        {1, "CommDlgExtendedError() returned err code 1"},
        {0x80000000u, "CommDlgExtendedError() returned err code -2147483648"},
        {0xFFFFFFFFu, "CommDlgExtendedError() returned err code -1"},
    };
    for (const row& r : rows) {
        ROW("extended error 0x%lx", r.code);
        fake::reset();
        fake::current.CommDlgExtendedError = [&] { return r.code; };
        CHECK_EQ(report_dialog_error(some_owner(), "Caption"), r.code);
        REQUIRE(CHECK_EQ(fake::boxes().size(), 1u));
        CHECK_EQ(fake::boxes()[0].text.c_str(), r.text);
        CHECK_EQ(fake::boxes()[0].caption.c_str(), "Caption");
        CHECK_EQ(fake::boxes()[0].style, static_cast<UINT>(MB_ICONERROR));
        CHECK_EQ(fake::boxes()[0].owner, some_owner());
    }
}

TEST_CASE("report_dialog_error: an extended error of 0 shows nothing") {
    fake::reset();
    CHECK_EQ(report_dialog_error(some_owner(), "Caption"), 0u);
    CHECK_EQ(fake::boxes().size(), 0u);
    CHECK(fake::nothing_held());
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
