// What a test counts of its own process to see that calls leave nothing
// behind: its heap blocks and handles, and a person who cancels its dialogs
// meanwhile, held still while they are counted.
#pragma once
#include <windows.h>

#include "windows_driver.h"

// The busy blocks of the process heap, walked with HeapWalk.
int heap_blocks();

// The process's own handles: GetProcessHandleCount's, or, when it reports
// none (Wine gives 0), found one handle value at a time.
DWORD handles();

// A leak grows with the calls; Wine takes a few blocks of its own now and
// then, more on a loaded machine, however many calls are made. A count may
// grow by one for every 20 calls; a block or handle lost per call is 20 times
// that.
bool grows_with_calls(long growth, long calls);

// A leak grows both halves of a run alike. Wine, on a loaded machine, now and
// then fills a cache of its own after the warm-up: once, in one half.
bool grows_in_both_halves(long first_growth, long second_growth, long calls_per_half);

// Cancels every dialog of this process, on a thread of its own, from its
// making until stop().
class dialog_canceller {
public:
    dialog_canceller();
    ~dialog_canceller();
    dialog_canceller(const dialog_canceller&) = delete;
    dialog_canceller& operator=(const dialog_canceller&) = delete;

    // The process's handles and heap blocks, counted while the person only
    // sleeps: its search for windows takes heap blocks of its own, which a
    // count must not meet.
    void count(DWORD* handle_count, int* block_count);
    // The dialogs cancelled so far.
    long cancelled() const { return cancelled_; }
    // Waits for the person to end.
    void stop();

private:
    void run();
    volatile bool stop_ = false;
    volatile bool hold_ = false;
    volatile bool holding_ = false;
    volatile LONG cancelled_ = 0;
    bool stopped_ = false;
    beside_thread thread_;  // last: it starts once the rest is set
};
