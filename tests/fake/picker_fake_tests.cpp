// The folder picker through the fake platform layer: how each way out of the
// dialog ends, with every object released and every text freed. How each
// failing platform call ends is the fault sweep's (fault_coverage_tests.cpp).
#include <windows.h>
#include <shobjidl.h>

#include <string>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

// The folder the picker's chosen item names (UTF-8).
void picked_folder_is(const std::string& path) {
    // The text is made by the fake's own allocator, so a picker that does not free it leaves a
    // task text behind, which only_kept_state_held then reports.
    fake::current.shell_item_get_display_name = [path](IShellItem*, SIGDN, LPWSTR* name) {
        *name = fake::new_task_text(path);
        return S_OK;
    };
}

HWND owner() { return reinterpret_cast<HWND>(0x1357); }
const char* const caption = "Picker caption";

}  // namespace

TEST_CASE("pick_folder: each way out of the dialog, in both widths, with nothing held after") {
    struct row {
        const char* name;
        HRESULT show;
        std::string picked;  // UTF-8
        unsigned int size;
        int result;
        DWORD box;  // 0: no box
    };
    // "C:\picked" is 9 characters long, so a buffer of 10 units takes it with its null and one of
    // 9 does not. That pair of rows marks the exact limit, and the size counts units, not bytes,
    // in the wide call too.
    const row rows[] = {
        {"a choice", S_OK, "C:\\picked", MAX_PATH, 1, 0},
        {"a choice that just fits", S_OK, "C:\\picked", 10, 1, 0},
        {"one unit too many", S_OK, "C:\\picked", 9, 0, ERROR_INSUFFICIENT_BUFFER},
        {"a cancel", HRESULT_FROM_WIN32(ERROR_CANCELLED), "C:\\picked", MAX_PATH, 0, 0},
    };
    for (bool wide : {false, true}) {
        for (const row& r : rows) {
            ROW("%s: %s", wide ? "pick_folder_w" : "pick_folder", r.name);
            // This resets the fake, so the dialog's answer and the picked folder have to be set
            // after it; set earlier, they would be lost.
            fresh_process();
            fake::current.file_dialog_show = [&](IFileOpenDialog*, HWND) { return r.show; };
            picked_folder_is(r.picked);
            char path[MAX_PATH];
            wchar_t wide_path[MAX_PATH];
            // Both buffers start full of 'G', so the empty string expected after a cancel or an
            // error must have been written by the call.
            memset(path, 'G', sizeof path);
            wmemset(wide_path, L'G', MAX_PATH);
            int result = wide ? pick_folder_w(owner(), L"Picker caption", L"C:\\start", wide_path, r.size)
                              : pick_folder(owner(), caption, "C:\\start", path, r.size);
            CHECK_EQ(result, r.result);
            if (r.result == 1) {
                CHECK(wide ? std::wstring(wide_path) == L"C:\\picked" : std::string(path) == "C:\\picked");
            } else {
                CHECK(wide ? wide_path[0] == L'\0' : path[0] == '\0');
            }
            if (r.box == 0) {
                // A cancel ends here with the successes: its result is 0, but it is no error and
                // shows nothing.
                CHECK(fake::boxes().empty());
            } else if (CHECK_EQ(fake::boxes().size(), 1u)) {
                CHECK_EQ(fake::boxes()[0].text, system_text(r.box));
                CHECK_EQ(fake::boxes()[0].caption.c_str(), caption);
                CHECK_EQ(fake::boxes()[0].wide, wide);
            }
            CHECK(wide ? wide_path[r.size] == L'G' || r.size == MAX_PATH : r.size == MAX_PATH || path[r.size] == 'G');
            CHECK(only_kept_state_held());
        }
    }
}

TEST_CASE("pick_folder: a folder outside the code page is no ANSI path, and no neighbour's") {
    fresh_process();
    // The literal is in two parts because b and c are hex digits: written as one, the escape would
    // run on as \x80bc.
    picked_folder_is("C:\\\xC4\x80" "bc");  // C:\Ābc, whose best fit would be C:\Abc
    char path[MAX_PATH];
    CHECK_EQ(pick_folder(owner(), caption, nullptr, path, sizeof path), 0);
    CHECK_EQ(path[0], '\0');
    if (CHECK_EQ(fake::boxes().size(), 1u)) CHECK_EQ(fake::boxes()[0].text, system_text(ERROR_NO_UNICODE_TRANSLATION));
    // No start folder is passed, so the picker has no path to turn into a shell item.
    CHECK_EQ(fake::calls(fake::SHCreateItemFromParsingName), 0);
    CHECK(only_kept_state_held());
}

TEST_CASE("pick_folder: no buffer, or one of no size, opens no dialog") {
    fresh_process();
    char path[4] = "GGG";
    CHECK_EQ(pick_folder(owner(), caption, "C:\\", nullptr, MAX_PATH), 0);
    CHECK_EQ(pick_folder(owner(), caption, "C:\\", path, 0), 0);
    // With a size of 0 there is no room even for a null, so the buffer stays as it was, whereas a
    // cancel with room empties it.
    CHECK_EQ(path[0], 'G');
    CHECK_EQ(fake::shell_calls(), 0);
    CHECK(fake::nothing_held());
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
