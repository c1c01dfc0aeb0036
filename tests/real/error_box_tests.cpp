// The error boxes shown for real on the virtual display, read back and
// dismissed from a second thread. The texts are Wine's own for each number,
// written out here.
#include <windows.h>

#include <string>

#include "check.h"
#include "errors/error_boxes.h"
#include "library.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

std::string without_line_breaks_at_end(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Shows a box with show and checks it against what a person should see. The
// static text control of a message box does not hold a trailing line break.
template <typename Show>
void expect_box(const char* caption, const std::string& text, HWND owner, Show show) {
    message_box_seen seen{};
    person_beside reader([&](person_beside&) {
        seen = answer_message_box(caption, 10000);
        return seen.found;
    });
    show();
    CHECK(reader.finish());
    REQUIRE(seen.found);
    CHECK_EQ(without_line_breaks_at_end(seen.text).c_str(), without_line_breaks_at_end(text).c_str());
    CHECK_EQ(seen.owner, owner);
    CHECK(seen.error_icon);
    CHECK(seen.single_ok);
}

}  // namespace

TEST_CASE("show_error_box: the system's text for a code, a status, and a text with inserts") {
    HWND owner = test_owner_window();
    struct row {
        DWORD code;
        const char* text;
    };
    const row rows[] = {
        {ERROR_FILE_NOT_FOUND, "File not found."},
        {static_cast<DWORD>(E_FAIL), "Call failed."},
        // Its inserts stay as they are: the text is asked for without arguments.
        {ERROR_BAD_EXE_FORMAT, "Bad EXE format for %1."},
    };
    for (const row& r : rows) {
        ROW("code 0x%lx", r.code);
        expect_box("Box for a code", r.text, owner, [&] { show_error_box(owner, "Box for a code", r.code); });
    }
}

TEST_CASE("show_error_box: code 0 shows the thread's last error") {
    HWND owner = test_owner_window();
    expect_box("Box for the last error", "Access denied.", owner, [&] {
        SetLastError(ERROR_ACCESS_DENIED);
        show_error_box(owner, "Box for the last error", 0);
    });
}

TEST_CASE("show_error_box: a number without system text shows an empty box") {
    HWND owner = test_owner_window();
    REQUIRE(system_text(0x12345).empty());
    expect_box("Box without text", "", owner,
               [&] { show_error_box(owner, "Box without text", 0x12345); });
}

TEST_CASE("show_error_box: no owner and no caption give an unowned box with the default title") {
    expect_box("Error", "File not found.", nullptr,
               [&] { show_error_box<char>(nullptr, nullptr, ERROR_FILE_NOT_FOUND); });
}

TEST_CASE("report_outcome: out of memory is the system's text for not enough memory, result 0") {
    HWND owner = test_owner_window();
    int result = -1;
    expect_box("Out of memory", "Not enough memory.", owner,
               [&] { result = report_outcome(owner, "Out of memory", out_of_memory()); });
    CHECK_EQ(result, 0);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_window); }
