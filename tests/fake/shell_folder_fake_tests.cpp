// Favorites and the folder browser through the fake platform layer, in both
// widths: the path in its width, what is kept of Favorites and when it is
// freed, the answers OLE gives, and the errors the shell leaves. How each
// failing platform call ends is the fault sweep's (fault_coverage_tests.cpp).
#include <windows.h>

#include <string>
#include <vector>

#include "both_widths.h"
#include "check.h"
#include "fake_platform.h"
#include "process_state.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

// A folder outside ASCII: C:\users\フォ.
const std::string folder_outside_ascii = "C:\\users\\\xE3\x83\x95\xE3\x82\xA9";

// Every path lookup of either width does what does says.
template <typename F>
void path_lookups_do(F does) {
    // The same callable goes into both slots, whose path parameters differ (char* and wchar_t*),
    // so callers pass a lambda with an auto* parameter.
    fake::current.SHGetPathFromIDListA = does;
    fake::current.SHGetPathFromIDListW = does;
}

}  // namespace

// The library's entry point, as Windows calls it.
extern "C" BOOL WINAPI dll_entry(HINSTANCE, DWORD reason, LPVOID reserved);

TEST_CASE("favorites_path: looked up once, then copied from the kept path without the shell") {
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        fresh_process();
        fake::shell_path_is(folder_outside_ascii);
        std::vector<C> path = caller_buffer<C>(MAX_PATH);
        REQUIRE(CHECK_EQ(exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), path.data()), 1));
        const size_t units_of_path = units<C>(folder_outside_ascii).size();
        CHECK_EQ(utf8_of(path.data(), units_of_path + 1), folder_outside_ascii + '\0');
        CHECK(only_kept_state_held());

        // Only the fake is reset, not the library: the kept path survives while the call counts
        // return to zero. The shell would now answer with another folder, so a second lookup would
        // show both in the count and in the text.
        fake::reset();
        fake::shell_path_is("C:\\elsewhere");
        std::vector<C> again = caller_buffer<C>(MAX_PATH);
        REQUIRE(CHECK_EQ(exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), again.data()), 1));
        CHECK_EQ(fake::shell_calls(), 0);
        CHECK_EQ(utf8_of(again.data(), units_of_path + 1), folder_outside_ascii + '\0');
        // The copy writes the path and its null and nothing after them; the rest of the caller's
        // buffer keeps its fill.
        CHECK(untouched(again, units_of_path + 1, MAX_PATH));
        CHECK(fake::boxes().empty());
    });
}

TEST_CASE("the library's entry frees what it keeps when a host unloads it, and nothing at the process's exit") {
    // At the exit another thread may have been ended holding the heap's lock.
    fresh_process();
    char path[MAX_PATH];
    wchar_t wide_path[MAX_PATH];
    fake::shell_path_is("C:\\kept");
    REQUIRE(CHECK_EQ(favorites_path(test_owner(), "c", path), 1));
    REQUIRE(CHECK_EQ(favorites_path_w(test_owner(), L"c", wide_path), 1));
    // One block for each width, since the two calls above each keep a path of their own.
    REQUIRE(CHECK_EQ(kept_blocks(), 2));
    // The count before any notification: the attach and thread reasons, and the process's exit,
    // must all leave it unchanged.
    const int freed = fake::calls(fake::heap_free);
    for (DWORD reason : {DWORD(DLL_PROCESS_ATTACH), DWORD(DLL_THREAD_ATTACH), DWORD(DLL_THREAD_DETACH)})
        CHECK(dll_entry(nullptr, reason, nullptr));
    // For a detach, Windows passes a non-null reserved pointer when the process is ending and null
    // when the library is being unloaded. The value 1 stands for the first case, and the two kept
    // blocks must survive it.
    CHECK(dll_entry(nullptr, DLL_PROCESS_DETACH, reinterpret_cast<LPVOID>(1)));
    CHECK_EQ(fake::calls(fake::heap_free), freed);
    CHECK_EQ(kept_blocks(), 2);
    // Now the unloading itself: the same reason with a null pointer frees both blocks. It comes
    // last because nothing would be left for the exit case to leave alone.
    CHECK(dll_entry(nullptr, DLL_PROCESS_DETACH, nullptr));
    CHECK_EQ(kept_blocks(), 0);
    CHECK(fake::nothing_held());
}

TEST_CASE("favorites_path: each width looks it up for itself") {
    fresh_process();
    char path[MAX_PATH];
    wchar_t wide_path[MAX_PATH];
    fake::shell_path_is("C:\\narrow");
    REQUIRE(CHECK_EQ(favorites_path(test_owner(), "c", path), 1));
    // The narrow path is already kept at this point, so the new answer can reach only the wide
    // call.
    fake::shell_path_is(folder_outside_ascii);
    REQUIRE(CHECK_EQ(favorites_path_w(test_owner(), L"c", wide_path), 1));
    CHECK_EQ(utf8_of(wide_path, wcslen(wide_path)), folder_outside_ascii);
    // Asked again after the wide lookup, the narrow call still gives its own folder: neither
    // width's kept path replaces the other's.
    REQUIRE(CHECK_EQ(favorites_path(test_owner(), "c", path), 1));
    CHECK_EQ(static_cast<const char*>(path), "C:\\narrow");
    CHECK(only_kept_state_held());
}

TEST_CASE("favorites_path: two lookups at once keep the copy stored first, and nothing else") {
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        fresh_process();
        C outer[MAX_PATH], inner[MAX_PATH];
        int inner_result = -1;
        // The second lookup starts and ends while the first one's path is converted.
        int conversions = 0;
        // The nesting stands in for two threads. The outer call's lookup arrives as number 1 and
        // runs a whole inner call, whose lookup is number 2 and which stores "C:\inner". Only then
        // does the outer lookup receive "C:\outer", and on its return the outer call finds a path
        // already kept.
        path_lookups_do([&](LPCITEMIDLIST, auto* path) -> BOOL {
            // The number is taken into a local before the nested call: by the time that call
            // returns, conversions is 2, and testing it again would give the outer lookup the
            // inner path.
            const int n = ++conversions;
            if (n == 1) inner_result = exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), inner);
            put_text(path, n == 1 ? "C:\\outer" : "C:\\inner");
            return TRUE;
        });
        CHECK_EQ(exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), outer), 1);
        CHECK_EQ(inner_result, 1);
        CHECK_EQ(utf8_of(inner, 9), std::string("C:\\inner\0", 9));
        // The outer caller gets the path stored first, not the one its own lookup found, so later
        // calls agree with both. The 9 units are the 8 characters of "C:\inner" and the null.
        CHECK_EQ(utf8_of(outer, 9), std::string("C:\\inner\0", 9));
        // Had the outer call's copy stayed allocated beside the kept one, the fake would hold one
        // heap block more than kept_blocks counts.
        CHECK(only_kept_state_held());
    });
}

TEST_CASE("favorites_path: a path of 259 units is kept and copied whole") {
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        fresh_process();
        // 3 characters and 256 make 259, and the null fills the last of the MAX_PATH (260) units,
        // so an allocation or a copy one unit short would lose the end.
        const std::string longest = "C:\\" + std::string(256, 'f');
        fake::shell_path_is(longest);
        C path[MAX_PATH];
        REQUIRE(exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), path) == 1);
        CHECK_EQ(utf8_of(path, MAX_PATH), longest + '\0');
        // Refilled so that the second call, which is served from the kept copy, has to write all
        // 260 units again.
        std::fill(path, path + MAX_PATH, C('G'));
        REQUIRE(exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), path) == 1);
        CHECK_EQ(utf8_of(path, MAX_PATH), longest + '\0');
    });
}

TEST_CASE("favorites_path: a failed lookup is not kept: the next call asks the shell again") {
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        struct row {
            const char* name;
            fake::call_id failing;
            bool hands_back_list;  // the failing location lookup still gives an item list
        };
        // The rows follow a lookup through its steps: OLE, the folder's location, its path, and
        // last the block that would keep the path. A failure at the final step has a good path in
        // hand, yet the call still fails and keeps nothing.
        const row rows[] = {
            {"OleInitialize failing", fake::OleInitialize, false},
            {"SHGetSpecialFolderLocation failing", fake::SHGetSpecialFolderLocation, false},
            {"SHGetSpecialFolderLocation failing with an item list", fake::SHGetSpecialFolderLocation, true},
            {"the path lookup failing", of_width<C>(fake::SHGetPathFromIDListA, fake::SHGetPathFromIDListW), false},
            {"the copy's allocation failing", fake::heap_alloc, false},
        };
        for (const row& r : rows) {
            ROW("%s", r.name);
            fresh_process();
            if (r.hands_back_list) {
                // Its list is the caller's to free all the same.
                fake::current.SHGetSpecialFolderLocation = [](HWND, int, LPITEMIDLIST* item_list) {
                    *item_list = fake::new_item_list();
                    return E_FAIL;
                };
            } else {
                // These rows check only the result here and the recovery below; the box and the
                // buffer are examined for the row that hands back a list.
                fake::fail(r.failing);
            }
            std::vector<C> path = caller_buffer<C>(MAX_PATH);
            CHECK_EQ(exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), path.data()), 0);
            if (r.hands_back_list) {
                one_box_with<C>(system_text(static_cast<DWORD>(E_FAIL)));
                // A failed call leaves the caller's buffer alone, without even an empty string in
                // it.
                CHECK(untouched(path, 0, MAX_PATH));
                CHECK(only_kept_state_held());
            }

            // Clears the planned failure but not the library's records. Had the failure been
            // remembered, the next call would fail again or make no location lookup, and the count
            // of exactly 1 would not hold.
            fake::reset();
            CHECK_EQ(exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), path.data()), 1);
            CHECK_EQ(fake::calls(fake::SHGetSpecialFolderLocation), 1);
            // The fake's default folder has 23 characters; the 24th unit compared is the null.
            CHECK_EQ(utf8_of(path.data(), 24), std::string("C:\\users\\fake\\Favorites\0", 24));
            CHECK(fake::boxes().empty());
            CHECK(only_kept_state_held());
        }
    });
}

TEST_CASE("favorites_path and browse_folder: a failed conversion's own last error is the box's text") {
    // One that sets none (Wine's, for a folder without a file-system path)
    // must not show what an earlier call left.
    struct row {
        DWORD set_by_conversion;
        DWORD shown;
    };
    // The first two rows set an error, which is shown as it is. The third sets none, and the box
    // then has to say that the path was not found.
    const row rows[] = {
        {ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {ERROR_INVALID_DATA, ERROR_INVALID_DATA},
        {ERROR_SUCCESS, ERROR_PATH_NOT_FOUND},
    };
    for_both_widths([&](auto unit) {
        using C = decltype(unit);
        for (bool browse : {false, true}) {
            for (const row& r : rows) {
                ROW("%s, last error %lu", browse ? "browse_folder" : "favorites_path", r.set_by_conversion);
                fresh_process();
                path_lookups_do([&](LPCITEMIDLIST, auto*) -> BOOL {
                    // For the third row the last error is left exactly as the library had it
                    // before the conversion, which is what the test needs to see.
                    if (r.set_by_conversion != ERROR_SUCCESS) ::SetLastError(r.set_by_conversion);
                    return FALSE;
                });
                C path[MAX_PATH];
                // Built before the stale error is set, so that making the argument cannot
                // overwrite it. If the library did not clear the last error before converting, the
                // third row's box would show the sharing violation.
                text_argument<C> caption(test_caption);
                ::SetLastError(ERROR_SHARING_VIOLATION);
                CHECK_EQ(browse ? exports<C>::browse_folder(test_owner(), caption, path)
                                : exports<C>::favorites_path(test_owner(), caption, path),
                         0);
                one_box_with<C>(system_text(r.shown));
            }
        }
    });
}

TEST_CASE("shell folders: OLE's answers: on with it when COM is ready, uninitialised exactly when initialised") {
    // S_FALSE: OLE already initialised on this thread, to be balanced like
    // S_OK. RPC_E_CHANGED_MODE: the thread is in the multithreaded apartment,
    // where COM is set up; nothing is to be undone. Any other failure is
    // reported with its status.
    struct row {
        HRESULT status;
        int result;
        int uninitialisations;
    };
    const row rows[] = {
        {S_OK, 1, 1},
        {S_FALSE, 1, 1},
        {RPC_E_CHANGED_MODE, 1, 0},
        {E_OUTOFMEMORY, 0, 0},
        {E_INVALIDARG, 0, 0},
    };
    for_both_widths([&](auto unit) {
        using C = decltype(unit);
        // The operations are plain function pointers, which only lambdas without captures convert
        // to. That is why path below is static: a static can be used inside such a lambda without
        // being captured.
        struct operation {
            const char* name;
            int (*run)();
        };
        static C path[MAX_PATH];
        const operation operations[] = {
            {"favorites_path", [] { return exports<C>::favorites_path(test_owner(), text_argument<C>(test_caption), path); }},
            {"browse_folder", [] { return exports<C>::browse_folder(test_owner(), text_argument<C>(test_caption), path); }},
            {"commdlg_open in Favorites", [] {
                 // The explicit length of 10 keeps both nulls after the 8 characters of the path;
                 // built from the literal alone, the string would end at the first.
                 fake::answer_dialogs({{TRUE, std::string("C:\\f.txt\0\0", 10), 3, 1, 0, ""}});
                 return exports<C>::commdlg_open(test_owner(), text_argument<C>(test_caption), OFN_EXPLORER,
                                                 text_argument<C>("All|*.*"), 1, nullptr, MAX_PATH, path, 0);
             }},
            {"pick_folder", [] {
                 return exports<C>::pick_folder(test_owner(), text_argument<C>(test_caption), nullptr, path, MAX_PATH);
             }},
        };
        for (const operation& o : operations) {
            for (const row& r : rows) {
                ROW("%s, OleInitialize answering 0x%08lx", o.name, static_cast<unsigned long>(r.status));
                fresh_process();
                fake::ole_initialize_answers(r.status);
                CHECK_EQ(o.run(), r.result);
                // Exactly one attempt is made whatever the answer, and a refusal is not tried
                // again. The number of uninitialisations then depends on that answer: one too many
                // would undo a set-up that belongs to the host, and one too few would leave OLE
                // running on its thread.
                CHECK_EQ(fake::calls(fake::OleInitialize), 1);
                CHECK_EQ(fake::calls(fake::OleUninitialize), r.uninitialisations);
                if (r.result == 1) CHECK(fake::boxes().empty());
                else one_box_with<C>(system_text(static_cast<DWORD>(r.status)));
                // An early way out after a refused OLE must be as tidy as a success, so this is
                // checked for every status.
                CHECK(only_kept_state_held());
            }
        }
    });
}

TEST_CASE("browse_folder: the chosen path in its width, everything released") {
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        fresh_process();
        // The folder's last two characters take three bytes each in UTF-8 and one unit each in
        // UTF-16, so the length below is measured in the width under test and not taken from the
        // UTF-8 text.
        fake::shell_path_is(folder_outside_ascii);
        std::vector<C> path = caller_buffer<C>(MAX_PATH);
        CHECK_EQ(exports<C>::browse_folder(test_owner(), text_argument<C>(test_caption), path.data()), 1);
        const size_t n = units<C>(folder_outside_ascii).size();
        CHECK_EQ(utf8_of(path.data(), n + 1), folder_outside_ascii + '\0');
        CHECK(fake::boxes().empty());
        CHECK(only_kept_state_held());
    });
}

TEST_CASE("browse_folder: a cancel gives 0, no box, and the path untouched") {
    for_both_widths([](auto unit) {
        using C = decltype(unit);
        fresh_process();
        // One lambda serves both widths because its parameter is auto*. A null item list is how
        // the shell reports that the user chose nothing.
        auto cancelled = [](auto*) -> LPITEMIDLIST { return nullptr; };
        fake::current.SHBrowseForFolderA = cancelled;
        fake::current.SHBrowseForFolderW = cancelled;
        std::vector<C> path = caller_buffer<C>(MAX_PATH);
        CHECK_EQ(exports<C>::browse_folder(test_owner(), text_argument<C>(test_caption), path.data()), 0);
        CHECK(fake::boxes().empty());
        // Unlike pick_folder, which empties its buffer on a cancel, browse_folder leaves it as the
        // caller had it.
        CHECK(untouched(path, 0, MAX_PATH));
        CHECK(only_kept_state_held());
    });
}

TEST_CASE("browse_folder: a path of 259 units is chosen when it names a folder; cut from a longer one, it fails") {
    // Wine cuts a path of 260 units or more to 259 and reports success.
    const std::string path_259 = "C:\\" + std::string(256, 'q');
    const std::string path_258 = "C:\\" + std::string(255, 'q');
    struct row {
        const char* name;
        const std::string& path;
        bool exists;
        int result;
    };
    // Only the full 259 units are ambiguous, because a cut path has that very length. There the
    // folder has to exist; at 258 units nothing can have been cut, so the path is accepted though
    // no lookup finds it.
    const row rows[] = {
        {"259 units that name no folder", path_259, false, 0},
        {"259 units that name a folder", path_259, true, 1},
        {"258 units that name no folder", path_258, false, 1},
    };
    for_both_widths([&](auto unit) {
        using C = decltype(unit);
        for (const row& r : rows) {
            ROW("%s", r.name);
            fresh_process();
            fake::shell_path_is(r.path);
            // Without this the path's lookup finds nothing, which is how a cut path appears: its
            // shortened last name belongs to no folder.
            if (r.exists)
                fake::every_lookup_finds(WIN32_FIND_DATAA{FILE_ATTRIBUTE_DIRECTORY, {}, {}, {1, 1}, 0, 0, 0, 0, "", ""});
            std::vector<C> path = caller_buffer<C>(MAX_PATH);
            CHECK_EQ(exports<C>::browse_folder(test_owner(), text_argument<C>(test_caption), path.data()), r.result);
            if (r.result == 1) {
                CHECK_EQ(utf8_of(path.data(), r.path.size() + 1), r.path + '\0');
                CHECK(fake::boxes().empty());
            } else {
                // The path had already been delivered when the check failed, so the buffer is
                // emptied; otherwise a caller that ignored the result could go on with a cut path.
                CHECK_EQ(path[0], C(0));
                one_box_with<C>(system_text(ERROR_FILENAME_EXCED_RANGE));
            }
            CHECK(only_kept_state_held());
        }
    });
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_window); }
