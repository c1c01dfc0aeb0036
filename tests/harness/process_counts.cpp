#include "process_counts.h"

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

namespace {

// A handle takes the lowest free value, so a long run of values that are no
// handle lies past the last one. Nothing here asks about other processes:
// Wine's server can crash walking the handle table of a process being
// created.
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

}  // namespace

DWORD handles() {
    DWORD count = 0;
    GetProcessHandleCount(GetCurrentProcess(), &count);
    return count != 0 ? count : own_handles_by_value();
}

bool grows_with_calls(long growth, long calls) { return growth > calls / 20; }

bool grows_in_both_halves(long first_growth, long second_growth, long calls_per_half) {
    return grows_with_calls(first_growth, calls_per_half) && grows_with_calls(second_growth, calls_per_half);
}

dialog_canceller::dialog_canceller() : thread_(run_beside([this] { run(); })) {}

dialog_canceller::~dialog_canceller() { stop(); }

void dialog_canceller::run() {
    while (!stop_) {
        holding_ = hold_;
        if (hold_) {
            Sleep(10);
            continue;
        }
        if (HWND dialog = wait_for_any_dialog(200)) {
            press_button(dialog, IDCANCEL);
            InterlockedIncrement(&cancelled_);
            // Counted once: a loaded machine may show it a while longer.
            wait_until(deadline(10000), [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
        }
    }
}

void dialog_canceller::count(DWORD* handle_count, int* block_count) {
    hold_ = true;
    while (!holding_) Sleep(10);
    *handle_count = handles();
    *block_count = heap_blocks();
    hold_ = false;
    while (holding_) Sleep(10);
}

void dialog_canceller::stop() {
    if (stopped_) return;
    stop_ = true;
    thread_.join();
    stopped_ = true;
}
