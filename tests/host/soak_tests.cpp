// Many calls in one process: handle and heap block counts do not grow with
// the calls.
#include <windows.h>
#include <commdlg.h>

#include "check.h"
#include "library.h"
#include "windows_driver.h"

namespace {

int heap_blocks() {
    HANDLE heap = GetProcessHeap();
    int busy = 0;
    PROCESS_HEAP_ENTRY entry{};
    HeapLock(heap);
    while (HeapWalk(heap, &entry))
        if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ++busy;
    HeapUnlock(heap);
    return busy;
}

// The process's own handles, found by asking about each handle value in
// turn, for when GetProcessHandleCount reports none (Wine gives 0). A handle
// takes the lowest free value, so a long run of values that are no handle
// lies past the last one. Nothing here asks about other processes: Wine's
// server can crash walking the handle table of a process being created.
DWORD own_handles_by_value() {
    const DWORD run_past_the_last = 4096;
    DWORD count = 0;
    DWORD misses = 0;
    for (UINT_PTR value = 4; misses < run_past_the_last; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) {
            ++count;
            misses = 0;
        } else {
            ++misses;
        }
    }
    return count;
}

DWORD handles() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count != 0 ? count : own_handles_by_value();
}

void non_dialog_round() {
    const library& d = dozova();
    char buffer[MAX_PATH];
    char dir[] = "C:\\windows\\";
    d.dozova_version(buffer, 8);
    d.favorites_path(nullptr, "Soak", buffer);
    d.is_a_directory(dir);
    d.is_a_file("C:\\windows\\win.ini");
    d.is_uppercase('A');
    d.is_lowercase('a');
    d.is_mixed_case('a', 'B');
    d.decimal_pt(buffer, 8);
    d.put_kiv_settings_double("Soak", 1.25);
    d.get_kiv_settings_double("Soak", 0.0);
    wchar_t wide[MAX_PATH];
    d.favorites_path_w(nullptr, L"Soak", wide);
    d.is_a_directory_w(L"C:\\windows\\");
    d.is_a_file_w(L"\\\\?\\C:\\windows\\win.ini");
    d.decimal_pt_w(wide, 8);
    d.put_kiv_settings_double_w(L"Soak \u0100", 1.25);
    d.get_kiv_settings_double_w(L"Soak \u0100", 0.0);
}

const int dialog_cycles = 100;
const long dialogs_per_cycle = 5;

// Cancels every dialog of this process until stop is set, and counts them.
// While hold is set it only sleeps, and says so in holding: its search for
// windows takes heap blocks of its own, which a count must not meet.
volatile bool stop_cancelling;
volatile bool hold;
volatile bool holding;
volatile LONG dialogs_cancelled;

void cancel_dialogs() {
    while (!stop_cancelling) {
        holding = hold;
        if (hold) {
            Sleep(10);
            continue;
        }
        if (HWND dialog = wait_for_any_dialog(200)) {
            press_button(dialog, IDCANCEL);
            InterlockedIncrement(&dialogs_cancelled);
            // Counted once: a loaded machine may show it a while longer.
            wait_until(deadline(10000), [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
        }
    }
}

// The process's handles and heap blocks, with the cancelling thread held still.
void count_held(DWORD* handle_count, int* block_count) {
    hold = true;
    while (!holding) Sleep(10);
    *handle_count = handles();
    *block_count = heap_blocks();
    hold = false;
    while (holding) Sleep(10);
}

// A leak grows with the calls; Wine takes a few blocks of its own now and
// then, more on a loaded machine, however many calls are made. A count may
// grow by one for every 20 calls; a block or handle lost per call is 20 times
// that.
bool grows_with_calls(long growth, long calls) { return growth > calls / 20; }

}  // namespace

TEST_CASE("soak: rounds of calls of each non-dialog export, nothing grows with the calls") {
    const int rounds = 4;
    const int calls_per_round = 300;
    non_dialog_round();
    const int first_blocks = heap_blocks();
    const DWORD first_handles = handles();
    CHECK(first_handles > 0);
    int blocks = first_blocks;
    DWORD handle_count = first_handles;
    for (int round = 1; round <= rounds; ++round) {
        for (int i = 0; i < calls_per_round; ++i) non_dialog_round();
        blocks = heap_blocks();
        handle_count = handles();
        printf("    after round %d (%d calls of each): %lu handles, %d heap blocks\n", round,
               round * calls_per_round, handle_count, blocks);
    }
    const long calls = static_cast<long>(rounds) * calls_per_round;
    const long handle_growth = static_cast<long>(handle_count) - static_cast<long>(first_handles);
    printf("    from the first call: %+ld handles, %+d heap blocks in %ld calls of each\n", handle_growth,
           blocks - first_blocks, calls);
    CHECK(!grows_with_calls(handle_growth, calls));
    CHECK(!grows_with_calls(blocks - first_blocks, calls));
}

TEST_CASE("soak: open and cancel cycles of each dialog, nothing grows with the cycles") {
    stop_cancelling = false;
    dialogs_cancelled = 0;
    beside_thread person = run_beside(cancel_dialogs);
    static char files[4096];
    char path[MAX_PATH];
    HWND owner = test_owner_window();
    auto cycle = [&] {
        dozova().commdlg_open(owner, "Soak", OFN_EXPLORER | OFN_ALLOWMULTISELECT, "All|*.*", 0, "C:\\",
                              sizeof files, files, 0);
        strcpy(files, "soak");
        dozova().commdlg_save(owner, "Soak", OFN_EXPLORER, "All|*.*", 0, "C:\\", "txt", sizeof files, files);
        COLORREF color = RGB(1, 2, 3);
        dozova().choose_color(owner, "Soak", 0, &color);
        dozova().browse_folder(owner, "Soak", path);
        dozova().pick_folder(owner, "Soak", "C:\\windows", path, sizeof path);
    };
    // Two warm-up cycles: the shell loads and caches what it needs on first use.
    cycle();
    cycle();
    // Counted after the warm-up, half-way and at the end, while the cancelling
    // thread still lives, as at the first count.
    int blocks[3];
    DWORD handle_counts[3];
    count_held(&handle_counts[0], &blocks[0]);
    ULONGLONG start = GetTickCount64();
    const int half_way = 2 + (dialog_cycles - 2) / 2;
    for (int i = 2; i < half_way; ++i) cycle();
    count_held(&handle_counts[1], &blocks[1]);
    for (int i = half_way; i < dialog_cycles; ++i) cycle();
    count_held(&handle_counts[2], &blocks[2]);
    printf("    cycles 3 to %d in %llu ms\n", dialog_cycles, GetTickCount64() - start);
    stop_cancelling = true;
    person.join();
    printf("    handles and heap blocks after the warm-up: %lu, %d; half-way: %lu, %d; after the last cycle: %lu, %d\n",
           handle_counts[0], blocks[0], handle_counts[1], blocks[1], handle_counts[2], blocks[2]);
    CHECK_EQ(dialogs_cancelled, dialogs_per_cycle * dialog_cycles);
    CHECK(handle_counts[0] > 0);
    // A leak grows both halves alike. Wine, on a loaded machine, now and then
    // fills a cache of its own after the warm-up: once, in one half.
    const long half_dialogs = dialogs_per_cycle * (half_way - 2);
    auto grows_in_both_halves = [&](long first, long second) {
        return grows_with_calls(first, half_dialogs) && grows_with_calls(second, half_dialogs);
    };
    CHECK(!grows_in_both_halves(static_cast<long>(handle_counts[1]) - static_cast<long>(handle_counts[0]),
                                static_cast<long>(handle_counts[2]) - static_cast<long>(handle_counts[1])));
    CHECK(!grows_in_both_halves(blocks[1] - blocks[0], blocks[2] - blocks[1]));
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
