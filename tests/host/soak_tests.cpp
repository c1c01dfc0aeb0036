// Many calls in one process: handle and heap block counts do not grow.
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

DWORD handles() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count;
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
}

// Open and cancel cycles of each dialog; bounded by the suite's time.
const int dialog_cycles = 12;

// Cancels every dialog of this process until stop is set.
volatile bool stop_cancelling;

void cancel_dialogs() {
    while (!stop_cancelling) {
        if (HWND dialog = wait_for_window("#32770", nullptr, 200)) {
            Sleep(150);
            press_button(dialog, IDCANCEL);
            Sleep(100);
        }
    }
}

}  // namespace

TEST_CASE("soak: 1,000 calls of each non-dialog export, nothing grows") {
    non_dialog_round();
    int blocks = heap_blocks();
    DWORD first_handles = handles();
    for (int i = 1; i < 1000; ++i) non_dialog_round();
    printf("    after the first round: %lu handles, %d heap blocks; after the last: %lu, %d\n",
           first_handles, blocks, handles(), heap_blocks());
    CHECK_EQ(handles(), first_handles);
    CHECK_EQ(heap_blocks(), blocks);
}

TEST_CASE("soak: open and cancel cycles of each dialog, nothing grows") {
    stop_cancelling = false;
    beside_thread person = run_beside(cancel_dialogs);
    static char files[4096];
    char path[MAX_PATH];
    HWND owner = test_owner_window();
    auto cycle = [&] {
        dozova().commdlg_open(owner, "Soak", OFN_EXPLORER | OFN_ALLOWMULTISELECT, "All|*.*", 0, "C:\\",
                              sizeof files, files, 0);
        dozova().browse_folder(owner, "Soak", path);
    };
    // Two warm-up cycles: the shell loads and caches what it needs on first use.
    cycle();
    cycle();
    int blocks = heap_blocks();
    DWORD first_handles = handles();
    DWORD start = GetTickCount();
    for (int i = 2; i < dialog_cycles; ++i) cycle();
    printf("    %d cycles in %lu ms\n", dialog_cycles, GetTickCount() - start);
    stop_cancelling = true;
    person.join();
    printf("    after the warm-up: %lu handles, %d heap blocks; after the last cycle: %lu, %d\n",
           first_handles, blocks, handles(), heap_blocks());
    CHECK_EQ(handles(), first_handles);
    // The shell settles its caches in the first cycles: fewer blocks is no leak.
    CHECK(heap_blocks() <= blocks);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 280); }
