// Driving dialogs and message boxes from a second thread, as a person would:
// find the window, read its controls, press its buttons. Every wait is
// bounded in wall-clock time, so a busy machine makes it no shorter; a person
// who gives up closes what the test opened, so the test fails instead of
// hanging.
#pragma once
#include <windows.h>

#include <functional>

// A visible top-level window of the test to own dialogs and boxes.
HWND test_owner_window();

// What a program that does not load the DLL itself does first, on its main
// thread (check::run_all's prepare): it makes its owner window, so that the
// process's first USER32 call meets no other thread.
void prepare_window();

// A point in wall-clock time some milliseconds from now.
struct deadline {
    ULONGLONG end;
    explicit deadline(int milliseconds) : end(GetTickCount64() + milliseconds) {}
    bool passed() const { return GetTickCount64() >= end; }
};

// Waits, until the deadline, for the condition; true when it held.
bool wait_until(const deadline& limit, const std::function<bool()>& condition);

// A visible top-level window of this process (or of the one drive_windows_of
// names) with this class and title (any title when title is null), waited for
// up to timeout_ms; null if none came.
HWND wait_for_window(const char* window_class, const char* title, int timeout_ms);

// True once the window's thread answers messages, which it does only in the
// dialog's own message loop: its initialisation is over.
bool wait_until_answering(HWND window, int timeout_ms);

// The dialogs of the library, each as a person sees it.
enum class dialog_kind {
    file,            // the Explorer-style open or save dialog
    old_style_file,  // the open dialog for a multi-selection without OFN_EXPLORER
    picker,          // the folder picker, the common item dialog
    browser,         // the folder browser
    color,           // the colour chooser
};

// A dialog of the kind titled title (any title when null) visible, answering
// and ready as a person needs it, waited for up to timeout_ms; null if none
// came: a file dialog with its name box (cmb13, or edt1 in the old style)
// and, Explorer-style, its view of the folder filled; the browser with its
// tree filled; the picker with its path box; the colour chooser with its
// red box.
HWND wait_for_dialog(dialog_kind kind, const wchar_t* title, int timeout_ms);

// Any of these, ready as wait_for_dialog has it.
HWND wait_for_any_dialog(int timeout_ms);

struct message_box_seen {
    bool found;
    char text[1024];
    wchar_t wide_text[1024];
    wchar_t title[256];
    HWND owner;
    bool error_icon;  // the icon is the system's error icon
    bool single_ok;   // an OK button and no other
};

// Reads a message box and presses OK.
message_box_seen read_and_answer_message_box(HWND box);

// Waits for a message box titled caption, reads it and presses OK.
message_box_seen answer_message_box(const char* caption, int timeout_ms);
// The same for a caption in UTF-16, matched whole.
message_box_seen answer_message_box(const wchar_t* caption, int timeout_ms);

// The process whose windows the waits above find and cancel_every_dialog
// closes: another program the test started, or 0 for this one again.
void drive_windows_of(DWORD process);

void press_button(HWND dialog, int id);

// Cancels every visible dialog and message box of this process.
void cancel_every_dialog();

// A person beside the test's call: body runs on a second thread while the call
// runs on this one. The body returns true when it did all it meant to, false
// when it gave up (a window it waited for did not come). Then, and when the
// call has not returned within call_limit_ms of the body's end, every dialog
// and box of this process is cancelled until the call returns. finish(),
// after the call, tells whether none of that was needed.
class person_beside {
public:
    using body_function = std::function<bool(person_beside&)>;
    explicit person_beside(body_function body, int call_limit_ms = 30000);
    ~person_beside();
    person_beside(const person_beside&) = delete;
    person_beside& operator=(const person_beside&) = delete;

    // Set by finish(): the test's call has returned.
    bool call_returned() const { return returned_ != 0; }
    // Waits until the call has returned; a message box titled caption that
    // shows before then is read into seen (when given), answered, and makes
    // it false. This is how a person knows that no box came.
    bool no_box_until_return(const wchar_t* caption, message_box_seen* seen = nullptr);
    // After the call: waits for the person; true when it did all it meant to
    // and nothing had to be closed for it.
    bool finish();

private:
    static DWORD WINAPI start(LPVOID self);
    body_function body_;
    int call_limit_ms_;
    HANDLE thread_;
    volatile LONG returned_ = 0;
    bool completed_ = false;
    bool rescued_ = false;
    bool finished_ = false;
};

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
