// Many calls in one process: handle and heap block counts do not grow with
// the calls.
#include <windows.h>
#include <commdlg.h>

#include "check.h"
#include "library.h"
#include "process_counts.h"
#include "windows_driver.h"

namespace {

// Measures whether repeated library calls leave handles or heap blocks behind, by taking a
// baseline after first use and comparing later counts with it. One test repeats a batch of calls
// that open no dialog and compares the final counts with the baseline. The other opens five
// dialogs per cycle while a helper thread cancels them, and compares growth across two equal
// halves. In both, the first-use calls must come before the baseline, or one-time allocations
// would look like growth.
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
// Must equal the number of dialog calls in the cycle lambda below, since the expected cancel count
// and the growth check are both computed from it.
const long dialogs_per_cycle = 5;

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
        // Overwritten each round, so the checks after the loop see only the last round's counts;
        // the earlier ones are just printed.
        blocks = heap_blocks();
        handle_count = handles();
        printf("    after round %d (%d calls of each): %lu handles, %d heap blocks\n", round,
               round * calls_per_round, handle_count, blocks);
    }
    // 4 * 300 = 1200; the call made before the baseline is left out.
    const long calls = static_cast<long>(rounds) * calls_per_round;
    // Both counts are unsigned, so they are cast before subtracting: a drop in handles gives a
    // negative number instead of wrapping to a huge one.
    const long handle_growth = static_cast<long>(handle_count) - static_cast<long>(first_handles);
    printf("    from the first call: %+ld handles, %+d heap blocks in %ld calls of each\n", handle_growth,
           blocks - first_blocks, calls);
    CHECK(!grows_with_calls(handle_growth, calls));
    CHECK(!grows_with_calls(blocks - first_blocks, calls));
}

TEST_CASE("soak: open and cancel cycles of each dialog, nothing grows with the cycles") {
    dialog_canceller person;
    static char files[4096];
    char path[MAX_PATH];
    HWND owner = test_owner_window();
    auto cycle = [&] {
        dozova().commdlg_open(owner, "Soak", OFN_EXPLORER | OFN_ALLOWMULTISELECT, "All|*.*", 0, "C:\\",
                              sizeof files, files, 0);
        // The save call gets this as its buffer's starting text, whatever the open call left
        // there.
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
    person.count(&handle_counts[0], &blocks[0]);
    ULONGLONG start = GetTickCount64();
    // With 100 cycles this is 2 + 98 / 2 = 51, so each half runs 49 cycles. An odd dialog_cycles
    // would make the second half one cycle longer.
    const int half_way = 2 + (dialog_cycles - 2) / 2;
    for (int i = 2; i < half_way; ++i) cycle();
    person.count(&handle_counts[1], &blocks[1]);
    for (int i = half_way; i < dialog_cycles; ++i) cycle();
    person.count(&handle_counts[2], &blocks[2]);
    printf("    cycles 3 to %d in %llu ms\n", dialog_cycles, GetTickCount64() - start);
    person.stop();
    printf("    handles and heap blocks after the warm-up: %lu, %d; half-way: %lu, %d; after the last cycle: %lu, %d\n",
           handle_counts[0], blocks[0], handle_counts[1], blocks[1], handle_counts[2], blocks[2]);
    // The warm-up cycles count too: 5 * 100 = 500 cancels.
    CHECK_EQ(person.cancelled(), dialogs_per_cycle * dialog_cycles);
    CHECK(handle_counts[0] > 0);
    // Dialogs in one half: 5 * (51 - 2) = 245.
    const long half_dialogs = dialogs_per_cycle * (half_way - 2);
    CHECK(!grows_in_both_halves(static_cast<long>(handle_counts[1]) - static_cast<long>(handle_counts[0]),
                                static_cast<long>(handle_counts[2]) - static_cast<long>(handle_counts[1]),
                                half_dialogs));
    CHECK(!grows_in_both_halves(blocks[1] - blocks[0], blocks[2] - blocks[1], half_dialogs));
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280, prepare_host); }
