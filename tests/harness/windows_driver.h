// Driving dialogs and message boxes from a second thread, as a person would:
// find the window, read its controls, press its buttons.
#pragma once
#include <windows.h>

// A visible top-level window of this process with this class and title (any
// title when title is null), waited for up to timeout_ms; null if none came.
HWND wait_for_window(const char* window_class, const char* title, int timeout_ms);

// True when no such window of this process shows up within wait_ms.
bool no_window_appears(const char* window_class, const char* title, int wait_ms);

struct message_box_seen {
    bool found;
    char text[1024];
    HWND owner;
    bool error_icon;  // the icon is the system's error icon
    bool single_ok;   // an OK button and no other
};

// Waits for a message box titled caption, reads it and presses OK.
message_box_seen answer_message_box(const char* caption, int timeout_ms);

void press_button(HWND dialog, int id);

// Runs body on a thread of its own; join() waits for it.
struct beside_thread {
    HANDLE thread;
    void join();
};

template <typename Body>
beside_thread run_beside(Body body) {
    struct holder {
        Body body;
        static DWORD WINAPI start(LPVOID p) {
            holder* h = static_cast<holder*>(p);
            h->body();
            delete h;
            return 0;
        }
    };
    holder* h = new holder{body};
    return beside_thread{CreateThread(nullptr, 0, &holder::start, h, 0, nullptr)};
}
