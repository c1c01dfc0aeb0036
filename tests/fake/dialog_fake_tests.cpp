// The dialog exports through the fake platform layer: what reaches the
// dialog, every failure with its box and result, and nothing left held.
#include <windows.h>
#include <commdlg.h>

#include <string>
#include <vector>

#include "check.h"
#include "dialogs/favorites.h"
#include "dialogs/file_dialog.h"
#include "dialogs/file_selection.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "process_state.h"
#include "selection_list.h"
#include "system_text.h"
#include "windows_driver.h"

namespace {

HWND owner() { return reinterpret_cast<HWND>(0x4321); }
const char* const caption = "Fake caption";
// With both bits the selection is a NUL-separated list: the folder, each name, then one more NUL.
// Without OFN_EXPLORER the names are separated by spaces in one text.
const unsigned int multi = OFN_EXPLORER | OFN_ALLOWMULTISELECT;
// The short form of the dialog record: 76 bytes, 136 on x86-64.
const DWORD short_record_size = sizeof(void*) == 8 ? 136 : 76;

// One box shown, owned by owner() and titled caption, with the text for code.
bool one_box_with(const std::string& text) {
    // Stops here on a wrong count, since indexing an empty list of boxes below would be undefined.
    if (!CHECK_EQ(fake::boxes().size(), 1u)) return false;
    const fake::shown_box& box = fake::boxes()[0];
    CHECK_EQ(box.owner, owner());
    CHECK_EQ(box.caption.c_str(), caption);
    CHECK_EQ(box.style, static_cast<UINT>(MB_ICONERROR));
    return CHECK_EQ(box.text.c_str(), text.c_str());
}

// The length is passed because these texts hold NULs; building the string from the pointer alone
// would stop at the first one.
std::string list(const char* text, size_t n) { return std::string(text, n); }

// The custom filter's 512 bytes as the dialog is given them: the pattern
// labelled with itself, then NULs.
std::string padded_pair(const std::string& pattern) {
    // For "*.txt" this is 5 + 1 + 5 = 11 bytes, and resize adds 501 NULs, so a comparison also
    // covers the unused rest of the buffer.
    std::string pair = pattern + '\0' + pattern;
    pair.resize(512, '\0');
    return pair;
}

// The bytes add up as 8 for the folder with its NUL, 10, 10 and 9 for the names with theirs, and 1
// for the closing NUL: 38. The first name therefore starts at offset 8.
const std::string three_names("C:\\Data\0notes.txt\0Alpha.txt\0beta.txt\0\0", 38);

// Builds an accepted dialog: TRUE with extended error 0. The offset is where the first name starts
// in written, and it has to match that text unless a test wants a bad one.
fake::dialog_answer picked(const std::string& written, WORD offset, DWORD filter_index = 1,
                           const std::string& custom_filter = "") {
    return {TRUE, written, offset, filter_index, 0, custom_filter};
}

// Calls the export with owner() and caption filled in and the arguments reordered, so that a test
// names only what it varies. By default Favorites is off and the start folder is given, which
// keeps the shell lookup out of the call.
int open(unsigned int flags, int sort_order, char* buffer, unsigned int size,
         const char* filter = "Text files|*.txt|All files|*.*", int favorites = 0,
         const char* initial_dir = "C:\\Data") {
    return commdlg_open(owner(), caption, flags, filter, favorites, initial_dir, size, buffer, sort_order);
}

}  // namespace

TEST_CASE("favorites_path: looked up once, then copied from the cache without the shell") {
    fresh_process();
    fake::shell_path_is("C:\\users\\someone\\Favorites");
    char path[MAX_PATH];
    // The filler shows which bytes the call wrote; the second buffer below relies on it to find
    // where the copy ends.
    memset(path, 'G', sizeof path);
    REQUIRE(CHECK_EQ(favorites_path(owner(), caption, path), 1));
    CHECK_EQ(static_cast<const char*>(path), "C:\\users\\someone\\Favorites");
    CHECK_EQ(fake::calls(fake::OleInitialize), 1);
    CHECK_EQ(fake::calls(fake::OleUninitialize), 1);
    CHECK_EQ(fake::calls(fake::CoTaskMemFree), 1);
    CHECK(only_kept_state_held());
    // The one block still held is the cached path, which later calls copy from.
    CHECK_EQ(kept_blocks(), 1);

    // Clears the fake's counts and answers but not the cached path. The shell would now give
    // another folder, so a second lookup would show in the result as well as in the counts.
    fake::reset();
    fake::shell_path_is("C:\\elsewhere");
    char again[MAX_PATH];
    memset(again, 'G', sizeof again);
    REQUIRE(CHECK_EQ(favorites_path(owner(), caption, again), 1));
    CHECK_EQ(fake::shell_calls(), 0);
    CHECK_EQ(fake::calls(fake::heap_alloc), 0);
    CHECK(memcmp(again, "C:\\users\\someone\\Favorites", 27) == 0);  // with its terminator
    // The path has 26 characters, so with its NUL it fills bytes 0 to 26. Byte 27 keeps its filler
    // because the copy stops at the terminator and does not pad the buffer.
    CHECK_EQ(again[27], 'G');
    CHECK(fake::boxes().empty());
}

TEST_CASE("favorites_path: two lookups at once keep the copy stored first, and nothing else") {
    fresh_process();
    char outer[MAX_PATH], inner[MAX_PATH];
    int inner_result = -1;
    // The second lookup starts and ends while the first one's path is converted.
    int conversions = 0;
    // Runs the second lookup inside the first one's conversion, when the cache is still empty.
    // This gives the overlap of two threads in a fixed order on a single one.
    fake::current.SHGetPathFromIDListA = [&](LPCITEMIDLIST, LPSTR path) -> BOOL {
        // The number is taken before the nested call, which raises conversions to 2. Testing
        // conversions itself afterwards would make the outer conversion write "C:\inner" too, and
        // the check on outer would prove nothing.
        const int n = ++conversions;
        if (n == 1) inner_result = favorites_path(owner(), caption, inner);
        strcpy(path, n == 1 ? "C:\\outer" : "C:\\inner");
        return TRUE;
    };
    CHECK_EQ(favorites_path(owner(), caption, outer), 1);
    CHECK_EQ(inner_result, 1);
    CHECK_EQ(static_cast<const char*>(inner), "C:\\inner");
    // The outer call converted "C:\outer" but finds a path already stored when it finishes, so it
    // gives up its own copy and returns the stored one. Callers thus agree on one path, and only
    // one block stays allocated.
    CHECK_EQ(static_cast<const char*>(outer), "C:\\inner");
    CHECK_EQ(kept_blocks(), 1);
    CHECK(only_kept_state_held());
}

TEST_CASE("favorites_path: a path of 259 characters is kept and copied whole") {
    fresh_process();
    // 3 + 256 = 259 characters, which with the NUL fill the 260 bytes of MAX_PATH exactly.
    std::string longest = "C:\\" + std::string(256, 'f');
    fake::shell_path_is(longest);
    char path[MAX_PATH];
    REQUIRE(favorites_path(owner(), caption, path) == 1);
    CHECK_EQ(static_cast<const char*>(path), longest.c_str());
    // Wipes the first result, so the second comparison can only pass on bytes copied from the
    // cache.
    memset(path, 'G', sizeof path);
    REQUIRE(favorites_path(owner(), caption, path) == 1);
    CHECK_EQ(static_cast<const char*>(path), longest.c_str());
}

TEST_CASE("favorites_path: each failure shows its box, holds nothing, and is retried") {
    struct row {
        fake::call_id failing;
        DWORD code;  // whose system text the box shows
        bool hands_back_list;  // the failing location lookup still gives an item list
    };
    const row rows[] = {
        {fake::OleInitialize, static_cast<DWORD>(E_OUTOFMEMORY), false},
        {fake::SHGetSpecialFolderLocation, static_cast<DWORD>(E_FAIL), false},
        {fake::SHGetSpecialFolderLocation, static_cast<DWORD>(E_FAIL), true},
        {fake::SHGetPathFromIDListA, ERROR_PATH_NOT_FOUND, false},
        {fake::heap_alloc, ERROR_NOT_ENOUGH_MEMORY, false},
    };
    for (const row& r : rows) {
        ROW("%s failing%s", fake::call_name(r.failing), r.hands_back_list ? " with an item list" : "");
        fresh_process();
        // A failing status normally comes with no item list. This case gives one anyway, and the
        // check on held state below expects the call to have freed it despite the failure.
        if (r.hands_back_list) {
            fake::current.SHGetSpecialFolderLocation = [](HWND, int, LPITEMIDLIST* item_list) {
                *item_list = fake::new_item_list();
                return E_FAIL;
            };
        } else {
            fake::fail(r.failing);
        }
        char path[MAX_PATH];
        memset(path, 'G', sizeof path);
        CHECK_EQ(favorites_path(owner(), caption, path), 0);
        one_box_with(system_text(r.code));
        // A failed call leaves the caller's buffer as it was, unlike commdlg_open, which empties
        // it.
        CHECK_EQ(path[0], 'G');
        // Nothing may be cached on failure: a stored path would be handed out by later calls and
        // the lookup would not be retried.
        CHECK(favorites_cache<char> == nullptr);
        CHECK(only_kept_state_held());
        // The comparison counts as 1 or 0. When OleInitialize itself fails, 1 - 1 = 0 calls to
        // OleUninitialize are expected; for the other failures 1 - 0 = 1, as a successful
        // initialisation has to be balanced.
        CHECK_EQ(fake::calls(fake::OleUninitialize), fake::calls(fake::OleInitialize) - (r.failing == fake::OleInitialize));

        // Lifts the fault while the process state stays. The single location lookup counted below
        // shows that the second call really asked the shell again.
        fake::reset();
        CHECK_EQ(favorites_path(owner(), caption, path), 1);
        CHECK_EQ(fake::calls(fake::SHGetSpecialFolderLocation), 1);
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("favorites_path and browse_folder: a failed conversion's own last error is the box's text") {
    // One that sets none (Wine's, for a folder without a file-system path)
    // must not show what an earlier call left.
    struct row {
        DWORD set_by_conversion;
        DWORD shown;
    };
    const row rows[] = {
        {ERROR_ACCESS_DENIED, ERROR_ACCESS_DENIED},
        {ERROR_INVALID_DATA, ERROR_INVALID_DATA},
        {ERROR_SUCCESS, ERROR_PATH_NOT_FOUND},
    };
    // Both exports turn an item list into a path, so both are held to the same rule for the error
    // they report.
    for (bool browse : {false, true}) {
        for (const row& r : rows) {
            ROW("%s, last error %lu", browse ? "browse_folder" : "favorites_path", r.set_by_conversion);
            fresh_process();
            fake::current.SHGetPathFromIDListA = [&](LPCITEMIDLIST, LPSTR) -> BOOL {
                // For ERROR_SUCCESS the fake leaves the last error alone, as a conversion that
                // sets none would. The sharing violation planted before the call must then not be
                // shown; the box reports ERROR_PATH_NOT_FOUND instead.
                if (r.set_by_conversion != ERROR_SUCCESS) ::SetLastError(r.set_by_conversion);
                return FALSE;
            };
            char path[MAX_PATH];
            ::SetLastError(ERROR_SHARING_VIOLATION);
            CHECK_EQ(browse ? browse_folder(owner(), caption, path) : favorites_path(owner(), caption, path), 0);
            one_box_with(system_text(r.shown));
        }
    }
}

TEST_CASE("OLE's answers: on with it when COM is ready, uninitialised exactly when initialised") {
    // S_FALSE: OLE already initialised on this thread, to be balanced like
    // S_OK. RPC_E_CHANGED_MODE: the thread is in the multithreaded apartment,
    // where COM is set up; nothing is to be undone. Any other failure is
    // reported with its status.
    struct row {
        HRESULT status;
        int result;
        // Expected calls to OleUninitialize. One too few would leave OLE initialised on the
        // thread, and one too many would undo an initialisation that belongs to someone else.
        int uninitialisations;
    };
    const row rows[] = {
        {S_OK, 1, 1},
        {S_FALSE, 1, 1},
        {RPC_E_CHANGED_MODE, 1, 0},
        {E_OUTOFMEMORY, 0, 0},
        {E_INVALIDARG, 0, 0},
    };
    struct operation {
        const char* name;
        int (*run)();
    };
    // Static, because the operations are plain function pointers: only a lambda without captures
    // converts to one, and it can still use static locals.
    static char path[MAX_PATH];
    static char files[64];
    const operation operations[] = {
        {"favorites_path", [] { return favorites_path(owner(), caption, path); }},
        {"browse_folder", [] { return browse_folder(owner(), caption, path); }},
        {"commdlg_open in Favorites", [] {
             // The text is 8 characters and two NULs, 10 bytes, and the name starts at offset 3,
             // after "C:\".
             fake::answer_dialogs({picked(std::string("C:\\f.txt\0\0", 10), 3)});
             // The final 1 asks for Favorites as the start folder; that lookup is what brings
             // OleInitialize into this operation.
             return open(OFN_EXPLORER, 0, files, sizeof files, "All|*.*", 1);
         }},
    };
    for (const operation& o : operations) {
        for (const row& r : rows) {
            ROW("%s, OleInitialize answering 0x%08lx", o.name, static_cast<unsigned long>(r.status));
            fresh_process();
            fake::ole_initialize_answers(r.status);
            CHECK_EQ(o.run(), r.result);
            CHECK_EQ(fake::calls(fake::OleInitialize), 1);
            CHECK_EQ(fake::calls(fake::OleUninitialize), r.uninitialisations);
            // RPC_E_CHANGED_MODE is a failure code as an HRESULT, yet it belongs to the rows
            // without a box. A plain test for failure would wrongly end the call there.
            if (r.result == 1) CHECK(fake::boxes().empty());
            else one_box_with(system_text(static_cast<DWORD>(r.status)));
            CHECK(only_kept_state_held());
        }
    }
}

TEST_CASE("browse_folder: the chosen path, everything released") {
    fresh_process();
    fake::shell_path_is("C:\\Chosen");
    char path[MAX_PATH];
    CHECK_EQ(browse_folder(owner(), caption, path), 1);
    CHECK_EQ(static_cast<const char*>(path), "C:\\Chosen");
    // The item list goes back through the shell's allocator, which is then released itself. The
    // Favorites lookup frees its list with CoTaskMemFree instead.
    CHECK_EQ(fake::calls(fake::malloc_free), 1);
    CHECK_EQ(fake::calls(fake::malloc_release), 1);
    CHECK(fake::boxes().empty());
    CHECK(only_kept_state_held());
}

TEST_CASE("browse_folder: cancel gives 0 without a box") {
    fresh_process();
    // SHBrowseForFolderA gives a null item list when the user cancels, so null must not be
    // reported as an error, and there is no list to convert or free.
    fake::current.SHBrowseForFolderA = [](BROWSEINFOA*) -> LPITEMIDLIST { return nullptr; };
    char path[MAX_PATH] = "untouched";
    CHECK_EQ(browse_folder(owner(), caption, path), 0);
    CHECK(fake::boxes().empty());
    CHECK_EQ(static_cast<const char*>(path), "untouched");
    CHECK(only_kept_state_held());
}

TEST_CASE("browse_folder: each failure shows its box and releases what it got") {
    struct row {
        fake::call_id failing;
        DWORD code;
    };
    const row rows[] = {
        {fake::OleInitialize, static_cast<DWORD>(E_OUTOFMEMORY)},
        {fake::SHGetMalloc, static_cast<DWORD>(E_OUTOFMEMORY)},
        {fake::SHGetPathFromIDListA, ERROR_PATH_NOT_FOUND},
    };
    // The rows stop the call at different depths. When OleInitialize fails there is nothing to
    // undo, while a failing conversion already has an item list and OLE to give back.
    for (const row& r : rows) {
        ROW("%s failing", fake::call_name(r.failing));
        fresh_process();
        fake::fail(r.failing);
        char path[MAX_PATH];
        CHECK_EQ(browse_folder(owner(), caption, path), 0);
        one_box_with(system_text(r.code));
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("commdlg_open: the record on first use, and what reaches the dialog") {
    fresh_process();
    // A cancel is enough here, because the fake records what the dialog was given whatever the
    // answer.
    fake::answer_dialogs({fake::dialog_cancelled()});
    char buffer[600];
    // All bits but two are set, so a flag dropped or changed on the way to the dialog would show.
    // A hook or template bit would make the dialog look for a procedure or template that this
    // record does not carry.
    const unsigned int flags = 0xFFFFFFFFu & ~OFN_ENABLEHOOK & ~OFN_ENABLETEMPLATE;
    open(flags, 0, buffer, sizeof buffer);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
    const fake::seen_record& seen = fake::dialogs_seen()[0];
    CHECK_EQ(seen.struct_size, short_record_size);
    CHECK_EQ(seen.owner, owner());
    CHECK(seen.instance == nullptr);
    // Each '|' becomes a NUL and the list ends with an extra one: 11 + 6 + 10 + 4 + 1 = 32 bytes.
    CHECK_EQ(seen.filter, list("Text files\0*.txt\0All files\0*.*\0\0", 32));
    // A complete pair, never an empty text: the first file type's pattern,
    // labelled with itself.
    CHECK(seen.custom_filter != nullptr && seen.custom_filter == open_dialog<char>.custom_filter);
    CHECK_EQ(seen.custom_filter_size, 512u);
    CHECK_EQ(seen.custom_filter_bytes, padded_pair("*.txt"));
    // Index 0 selects the custom filter rather than an entry of the filter list, which is why that
    // buffer must hold a usable pattern from the first call on.
    CHECK_EQ(seen.filter_index, 0u);
    // The dialog writes straight into the caller's buffer, so the size passed with it must be that
    // buffer's own.
    CHECK(seen.file == buffer);
    CHECK_EQ(seen.file_size, 600u);
    CHECK_EQ(seen.initial_dir.c_str(), "C:\\Data");
    // The caption is for error boxes only; a null title lets the dialog use its default one.
    CHECK(seen.title_null);
    CHECK_EQ(seen.flags, flags);
    CHECK(seen.rest_zero);
    CHECK(seen.default_extension_null);
    CHECK(!seen.saving);
    CHECK_EQ(fake::calls(fake::heap_zero_alloc), 1);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open: a second call brings its own owner, buffer, size, flags and start folder") {
    fresh_process();
    fake::answer_dialogs({fake::dialog_cancelled(), fake::dialog_cancelled()});
    char first[64], second[128];
    commdlg_open(owner(), caption, OFN_EXPLORER, "a|b", 0, "C:\\First", sizeof first, first, 0);
    HWND other_owner = reinterpret_cast<HWND>(0x9876);
    // The size given is 100 although second has 128 bytes, so the check on file_size below shows
    // that the argument itself reaches the dialog.
    commdlg_open(other_owner, caption, OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR, "c|d|e|f", 0, "C:\\Second",
                 100, second, 0);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 2u));
    CHECK_EQ(fake::dialogs_seen()[0].flags, static_cast<DWORD>(OFN_EXPLORER));  // no bit added
    const fake::seen_record& seen = fake::dialogs_seen()[1];
    CHECK_EQ(seen.owner, other_owner);
    CHECK(seen.file == second);
    CHECK_EQ(seen.file_size, 100u);
    // OFN_EXPLORER from the first call is gone: the flags are replaced, not merged into those of
    // the kept record.
    CHECK_EQ(seen.flags, static_cast<DWORD>(OFN_ALLOWMULTISELECT | OFN_NOCHANGEDIR));
    CHECK_EQ(seen.initial_dir.c_str(), "C:\\Second");
    // Four one-letter texts with their NULs make 8 bytes, and the closing NUL makes 9. The longer
    // list also shows that the filter is built anew for each call.
    CHECK_EQ(seen.filter, list("c\0d\0e\0f\0\0", 9));
    CHECK_EQ(seen.struct_size, short_record_size);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open: what the dialog stored of the filter reaches the next call") {
    // The dialog writes the pattern in use after the label it was given.
    const std::string typed_pattern("*.txt\0*.dat\0", 12);
    struct row {
        DWORD stored_index;
        std::string stored_custom;  // the custom filter as the dialog leaves it
        DWORD next_index;           // what the next dialog is given
        const char* next_pattern;   // and the pattern of its custom filter
    };
    const row rows[] = {
        {3, "", 3, "*.txt"},
        {2, typed_pattern, 2, "*.dat"},
        {0, typed_pattern, 0, "*.dat"},  // the custom filter, which holds the user's pattern
        {0, "", 0, "*.txt"},
    };
    for (const row& r : rows) {
        ROW("the dialog stores index %lu and a %zu-byte custom filter", r.stored_index, r.stored_custom.size());
        fresh_process();
        fake::answer_dialogs({picked("C:\\Data\\a.txt\0", 8, r.stored_index, r.stored_custom),
                              fake::dialog_cancelled()});
        char buffer[600];
        REQUIRE(open(0, 0, buffer, sizeof buffer) == 1);
        // Read only after the first call, since that call allocates the buffer. The comparison
        // below shows the second call using the same block.
        char* custom = open_dialog<char>.custom_filter;
        open(0, 0, buffer, sizeof buffer);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 2u));
        const fake::seen_record& next = fake::dialogs_seen()[1];
        CHECK_EQ(next.filter_index, r.next_index);
        CHECK(next.custom_filter == custom);
        CHECK_EQ(next.custom_filter_size, 512u);
        // The stored bytes "*.txt", NUL, "*.dat" come back as "*.dat", NUL, "*.dat". The label
        // follows the pattern in use, and the rest of the 512 bytes is NULs again. When the dialog
        // stored nothing, the pair stays as it was.
        CHECK_EQ(next.custom_filter_bytes, padded_pair(r.next_pattern));
        // One allocation for both calls: the second reuses the buffer and does not leak the first.
        CHECK_EQ(fake::calls(fake::heap_zero_alloc), 1);
    }
}

TEST_CASE("file dialogs: a call while another of its kind is open has a record of its own") {
    const std::string outer_choice("C:\\Data\\outer.txt\0", 18);
    const std::string inner_choice("C:\\Data\\inner.txt\0", 18);
    fresh_process();
    char outer[64], inner[64];
    int inner_result = -1;
    fake::dialog_answer first = picked(outer_choice, 8, 2);
    // Opens the inner dialog while the outer one is still showing. Answers are used in the order
    // dialogs open, so the inner call takes the second answer and the call after both takes the
    // cancel.
    first.during = [&] { inner_result = open(0, 0, inner, sizeof inner); };
    fake::answer_dialogs({first, picked(inner_choice, 8, 3), fake::dialog_cancelled()});
    CHECK_EQ(open(0, 0, outer, sizeof outer), 1);
    CHECK_EQ(static_cast<const char*>(outer), "C:\\Data\\outer.txt");
    CHECK_EQ(inner_result, 1);
    CHECK_EQ(static_cast<const char*>(inner), "C:\\Data\\inner.txt");
    char next[64];
    open(0, 0, next, sizeof next);
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 3u));
    const fake::seen_record& held = fake::dialogs_seen()[0];
    const fake::seen_record& own = fake::dialogs_seen()[1];
    CHECK(held.file == outer);
    // The outer call came first and holds the kept record for as long as its dialog is open.
    CHECK(held.custom_filter == open_dialog<char>.custom_filter);
    CHECK(own.file == inner);
    // The inner call starts from a record without a custom filter or a stored index. Sharing the
    // kept one would overwrite the file buffer, size and flags that the open outer dialog is
    // using.
    CHECK(own.custom_filter == nullptr);
    CHECK_EQ(own.filter_index, 0u);
    CHECK_EQ(own.struct_size, short_record_size);
    // The kept record has what the first call's dialog stored, and is free again.
    CHECK_EQ(fake::dialogs_seen()[2].filter_index, 2u);
    CHECK(fake::dialogs_seen()[2].custom_filter == open_dialog<char>.custom_filter);
    // The mark has to be cleared when the outer call ends, or later calls would find the kept
    // record taken and lose the remembered filter.
    CHECK_EQ(open_dialog<char>.in_use, 0);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open: the start folder: Favorites wins, then the caller's, then the current one") {
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    struct row {
        int favorites;
        const char* initial_dir;
        const char* expected;  // null: the dialog gets none
    };
    // The -1 row shows that any nonzero value asks for Favorites, and the last row that an empty
    // start folder is treated like a null one.
    const row rows[] = {
        {1, "C:\\Data", "C:\\users\\fake\\Favorites"},
        {-1, nullptr, "C:\\users\\fake\\Favorites"},
        {0, "C:\\Data", "C:\\Data"},
        {0, nullptr, current},
        {0, "", current},
    };
    for (const row& r : rows) {
        ROW("start_in_favorites %d, initial_dir %s", r.favorites, r.initial_dir ? r.initial_dir : "(null)");
        fresh_process();
        // Set for all rows, so a call that looked up Favorites unasked would give this path and
        // fail the comparison.
        fake::shell_path_is("C:\\users\\fake\\Favorites");
        char buffer[64];
        open(0, 0, buffer, sizeof buffer, "a|b", r.favorites, r.initial_dir);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
        CHECK_EQ(fake::dialogs_seen()[0].initial_dir.c_str(), r.expected);
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("commdlg_open: an unreadable or too long current directory gives the dialog none") {
    // GetCurrentDirectoryA gives the size it needs when the directory does not
    // fit in the 260 bytes; 260 itself would leave no room for the NUL.
    for (DWORD result : {0u, 260u, 300u}) {
        ROW("GetCurrentDirectoryA gives %lu", result);
        fresh_process();
        if (result == 0) fake::fail(fake::GetCurrentDirectoryA);
        else fake::current.GetCurrentDirectoryA = [&](DWORD, LPSTR) { return result; };
        char buffer[64];
        open(0, 0, buffer, sizeof buffer, "a|b", 0, nullptr);
        REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 1u));
        CHECK(fake::dialogs_seen()[0].initial_dir_null);
    }
}

TEST_CASE("commdlg_open: a failed Favorites lookup ends the call after its box") {
    fresh_process();
    fake::fail(fake::SHGetSpecialFolderLocation);
    // Starts non-empty, so the check below shows that the call itself emptied the buffer. A caller
    // that ignores the 0 then reads no stale file name.
    char buffer[64] = "x";
    CHECK_EQ(open(multi, 0, buffer, sizeof buffer, "a|b", 1), 0);
    CHECK_EQ(buffer[0], '\0');
    one_box_with(system_text(static_cast<DWORD>(E_FAIL)));
    CHECK(fake::dialogs_seen().empty());
    // The lookup comes before the kept record is set up, so this failure leaves the setup to a
    // later call.
    CHECK(!open_dialog<char>.ready);
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open: the custom filter buffer failing: box, 0, and the next call tries again") {
    fresh_process();
    // The zeroed allocation is the custom filter's 512-byte buffer, made once when the record is
    // first set up.
    fake::fail(fake::heap_zero_alloc);
    char buffer[64] = "x";
    CHECK_EQ(open(multi, 0, buffer, sizeof buffer), 0);
    CHECK_EQ(buffer[0], '\0');
    one_box_with(system_text(ERROR_NOT_ENOUGH_MEMORY));
    CHECK(!open_dialog<char>.ready);
    // The record stays blank as a whole after the failure. With its size filled in but no filter
    // buffer it would pass for finished, and the next call would not try again.
    CHECK_EQ(open_dialog<char>.record.lStructSize, 0u);
    CHECK(fake::dialogs_seen().empty());
    CHECK(only_kept_state_held());

    fake::reset();
    open(multi, 0, buffer, sizeof buffer);
    // The count started over at the reset, so this one allocation is the retry.
    CHECK_EQ(fake::calls(fake::heap_zero_alloc), 1);
    CHECK(open_dialog<char>.ready);
    CHECK_EQ(fake::dialogs_seen().size(), 1u);
}

TEST_CASE("commdlg_open: the filter list failing: box, 0, empty buffer") {
    fresh_process();
    // With Favorites off, the first plain allocation is the filter list. The custom filter's
    // buffer is allocated with heap_zero_alloc and is not affected.
    fake::fail(fake::heap_alloc);
    char buffer[64] = "x";
    CHECK_EQ(open(multi, 0, buffer, sizeof buffer), 0);
    CHECK_EQ(buffer[0], '\0');
    one_box_with(system_text(ERROR_NOT_ENOUGH_MEMORY));
    CHECK(fake::dialogs_seen().empty());
    CHECK(only_kept_state_held());
}

TEST_CASE("commdlg_open: a null filter is the empty text, and no custom filter until a pattern fills it") {
    fresh_process();
    fake::answer_dialogs({fake::dialog_cancelled(), fake::dialog_cancelled()});
    char buffer[64];
    open(0, 0, buffer, sizeof buffer, nullptr);
    open(0, 0, buffer, sizeof buffer, "Logs|*.log");
    REQUIRE(CHECK_EQ(fake::dialogs_seen().size(), 2u));
    const fake::seen_record& none = fake::dialogs_seen()[0];
    // An empty text with its NUL and then the list's closing NUL: 2 bytes.
    CHECK_EQ(none.filter, list("\0\0", 2));
    // There is no first pattern to fill the buffer with, so the dialog gets a null pointer and
    // size 0 together rather than a buffer holding an empty pair.
    CHECK(none.custom_filter == nullptr);
    CHECK_EQ(none.custom_filter_size, 0u);
    const fake::seen_record& next = fake::dialogs_seen()[1];
    // Setup is finished by now, yet the first call that brings a pattern still fills the buffer;
    // deciding this only at setup would leave the custom filter out for good.
    CHECK(next.custom_filter == open_dialog<char>.custom_filter);
    CHECK_EQ(next.custom_filter_bytes, padded_pair("*.log"));
}

TEST_CASE("commdlg_open: a failed dialog shows its extended error; cancel shows nothing") {
    for (DWORD code : {0x3003u, 0u}) {
        ROW("extended error %lu", code);
        fresh_process();
        // The fake writes "junk" although the dialog fails, so the empty buffer below is the work
        // of the export and not of the dialog.
        fake::answer_dialogs({{FALSE, "junk", 0, 0, code, ""}});
        char buffer[64];
        CHECK_EQ(open(multi, 0, buffer, sizeof buffer), 0);
        CHECK_EQ(buffer[0], '\0');
        // 12291 is 0x3003 in decimal, the form in which the box shows the code.
        if (code) one_box_with("CommDlgExtendedError() returned err code 12291");
        else CHECK(fake::boxes().empty());
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("commdlg_open: what is sorted, and in which direction") {
    // The folder stays first whatever the direction; only the names after it are sorted.
    const std::string ascending("C:\\Data\0Alpha.txt\0beta.txt\0notes.txt\0\0", 38);
    const std::string descending("C:\\Data\0notes.txt\0beta.txt\0Alpha.txt\0\0", 38);
    struct row {
        unsigned int flags;
        int sort_order;
        const std::string& expected;
    };
    // A sort order of 0 sorts up, 2 keeps the dialog's order, and the others tried, 1, -1 and 7,
    // sort down. Without OFN_ALLOWMULTISELECT the list is left alone whatever the order says.
    const row rows[] = {
        {multi, 0, ascending},
        {OFN_ALLOWMULTISELECT, 0, ascending},  // the bit alone decides
        {multi, 1, descending},
        {multi, -1, descending},
        {multi, 7, descending},
        {multi, 2, three_names},
        {OFN_EXPLORER, 0, three_names},
        {OFN_EXPLORER, 1, three_names},
    };
    for (const row& r : rows) {
        ROW("flags 0x%x, sort order %d", r.flags, r.sort_order);
        fresh_process();
        fake::answer_dialogs({picked(three_names, 8)});
        char buffer[100];
        CHECK_EQ(open(r.flags, r.sort_order, buffer, sizeof buffer), 1);
        // Compares all 38 bytes, so a lost separator or closing NUL fails as well as a wrong
        // order.
        CHECK_EQ(list(buffer, 38), r.expected);
        CHECK(only_kept_state_held());
    }
}

TEST_CASE("commdlg_open: a single selection with two NULs comes back unchanged, result 1") {
    fresh_process();
    // 16 characters and two NULs. The byte before offset 8 is a backslash, not a NUL, so this is
    // one path and not a folder followed by names.
    const std::string single("C:\\Data\\beta.txt\0\0", 18);
    fake::answer_dialogs({picked(single, 8)});
    char buffer[64];
    CHECK_EQ(open(multi, 0, buffer, sizeof buffer), 1);
    CHECK_EQ(list(buffer, 18), single);
}

TEST_CASE("commdlg_open: a multi-selection that does not end inside the buffer fails as too small") {
    // What Wine returns, with TRUE, when three names do not fit: the list cut
    // at the buffer's end; below the folder's length it writes the first
    // name's start with a name offset of 0. When the names fit but their
    // folder does not, it writes the whole list from 0, ended inside.
    struct row {
        std::string written;
        WORD name_offset;
        unsigned int size;
    };
    // The sizes cut three_names at telling places: 8 bytes hold just the folder and its NUL, 20
    // end inside the second name, and 37 miss only the closing NUL. The 13-byte list fits its 15
    // bytes but has name offset 0, so its folder is missing.
    const row rows[] = {
        {"notes.txt", 0, 1}, {"notes.txt", 0, 5}, {"notes.txt", 0, 7},
        {std::string("a.txt\0b.txt\0\0", 13), 0, 15},
        {three_names, 8, 8}, {three_names, 8, 9}, {three_names, 8, 20}, {three_names, 8, 37},
        {three_names, 200, 38},  // a name offset past the buffer
    };
    for (const row& r : rows) {
        // Order 2 is included because the length check must not depend on sorting being asked for.
        for (int sort_order : {0, 1, 2}) {
            ROW("%u-byte buffer, name offset %u, sort order %d", r.size, r.name_offset, sort_order);
            fresh_process();
            fake::answer_dialogs({picked(r.written, r.name_offset)});
            // Larger than every size passed, so the filler behind the stated end is still inside
            // the array and can be checked for stray writes.
            char buffer[64];
            memset(buffer, 'G', sizeof buffer);
            CHECK_EQ(open(multi, sort_order, buffer, r.size), 0);
            CHECK_EQ(buffer[0], '\0');
            CHECK_EQ(list(buffer + r.size, 8), "GGGGGGGG");
            // The fake dialog answered TRUE with extended error 0, so the export supplies this
            // code itself, the same one a dialog failing with 0x3003 would show.
            one_box_with("CommDlgExtendedError() returned err code 12291");
            CHECK(only_kept_state_held());
        }
    }
    // The same three names in a buffer that just holds them.
    fresh_process();
    fake::answer_dialogs({picked(three_names, 8)});
    char buffer[38];
    // Order 2 keeps sorting out of it: with the closing NUL in the last byte, the list counts as
    // complete. One byte less is the 37-byte row above, which fails.
    CHECK_EQ(open(multi, 2, buffer, sizeof buffer), 1);
    CHECK_EQ(list(buffer, 38), three_names);
    CHECK(fake::boxes().empty());
}

TEST_CASE("commdlg_open: a choice that is one text comes back as the dialog wrote it") {
    // The old-style multi-selection (no OFN_EXPLORER) is one text, the names
    // separated by spaces; a single path in multi-selection mode has its name
    // after a backslash. Neither is sorted, and what follows its NUL is the
    // caller's own.
    const std::string old_style = "C:\\Data\\notes.txt Alpha.txt beta.txt";
    struct row {
        unsigned int flags;
        std::string text;
        std::string after;  // the caller's bytes after the text's NUL
    };
    // The bytes '0', NUL, NUL make the buffer look like a list: the text, a name "0" and a closing
    // NUL. A call that only searched for two NULs would sort or change them. The rows of 'Z' have
    // no such end, and must not be reported as too small either.
    const row rows[] = {
        {OFN_ALLOWMULTISELECT, old_style, std::string(20, 'Z')},
        {OFN_ALLOWMULTISELECT, old_style, std::string("0\0\0", 3)},
        {multi, "C:\\Data\\beta.txt", std::string("0\0\0", 3)},
        {multi, "C:\\Data\\beta.txt", std::string(20, 'Z')},
    };
    for (const row& r : rows) {
        for (int sort_order : {0, 1, 2}) {
            ROW("flags 0x%x, text %s, sort order %d", r.flags, r.text.c_str(), sort_order);
            fresh_process();
            // The fake writes the text and one NUL only. Offset 8 follows a backslash in both
            // texts, which tells one path from a list, where a NUL stands before the first name.
            fake::answer_dialogs({picked(r.text + '\0', 8)});
            char buffer[100];
            memset(buffer, 'Y', sizeof buffer);
            // Puts the caller's bytes in place before the call, starting just after the spot where
            // the text's NUL will land.
            memcpy(buffer + r.text.size() + 1, r.after.data(), r.after.size());
            CHECK_EQ(open(r.flags, sort_order, buffer, sizeof buffer), 1);
            CHECK_EQ(list(buffer, r.text.size() + 1 + r.after.size()), r.text + '\0' + r.after);
            CHECK(fake::boxes().empty());
            CHECK(only_kept_state_held());
        }
    }
}

TEST_CASE("commdlg_open: the sort running out of memory: 0, no box, the dialog's order") {
    // 300 names exceed the 256 entries the name list first has room for, so the sort has to grow
    // it once.
    const std::string written = make_selection_list("C:\\Data", scrambled_names(300)).bytes;
    // Allocations after the filter list: the name list, 256 copies, the
    // growth to 512 entries, then the remaining 44 copies.
    struct row {
        fake::call_id failing;
        // Counted separately for each call, so the growth is number 1 although 258 plain
        // allocations come before it. For heap_alloc, 1 is the filter list, 2 the name list, 3 to
        // 258 the first 256 copies and 259 to 302 the other 44.
        int nth;
        const char* what;
    };
    const row rows[] = {
        {fake::heap_alloc, 2, "the name list"},
        {fake::heap_alloc, 3, "the first copy"},
        {fake::heap_alloc, 258, "the 256th copy"},
        {fake::heap_grow, 1, "the growth at the 257th name"},
        {fake::heap_alloc, 259, "the 257th copy"},
        {fake::heap_alloc, 302, "the last copy"},
    };
    for (const row& r : rows) {
        ROW("failing %s", r.what);
        fresh_process();
        fake::answer_dialogs({picked(written, 8)});
        fake::fail(r.failing, r.nth);
        static char buffer[8192];
        // The result is 0, but unlike the other failures the buffer keeps the dialog's full list.
        // The names must therefore not be written back until the sort has all the memory it needs.
        CHECK_EQ(open(multi, 0, buffer, sizeof buffer), 0);
        CHECK_EQ(list(buffer, written.size()), written);
        CHECK(fake::boxes().empty());
        CHECK(only_kept_state_held());
    }
    // Without a failure the same list sorts, with one growth.
    fresh_process();
    fake::answer_dialogs({picked(written, 8)});
    static char buffer[8192];
    CHECK_EQ(open(multi, 0, buffer, sizeof buffer), 1);
    // One growth to 512 entries covers all 300 names.
    CHECK_EQ(fake::calls(fake::heap_grow), 1);
    // The filter list, the name list and one copy for each name: 302, matching the last failing
    // row above. The growth is counted under heap_grow and not here.
    CHECK_EQ(fake::calls(fake::heap_alloc), 1 + 1 + 300);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_window); }
