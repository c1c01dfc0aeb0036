/*
 * Finds the windows a call brings up, reads them and answers them, by polling the top-level
 * windows of one process. A dialog's wait ends once a check for its kind finds its controls in
 * place and its thread answering, since input sent earlier could be lost. Because a dialog export
 * blocks its caller, person_beside runs the test's body on a second thread; the caller then calls
 * finish, which tells that thread the call is over and joins it. Waits that fail leave a note for
 * their own thread, reported when the body gives up.
 */
#include "windows_driver.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "check.h"
#include "dialog_controls.h"

namespace {

// The calling thread's last wait that came to nothing, for a person who then
// gives up to say what it was.
thread_local char missed[256];

// A later miss overwrites an earlier one, and person_beside::start empties the text before its
// body runs, so a report names the last wait that failed in that body.
void note_missed(const char* what, const std::wstring& title, int timeout_ms) {
    snprintf(missed, sizeof missed, "no %s titled \"%s\" within %d ms", what, check::utf8(title).c_str(),
             timeout_ms);
}

// Titles are compared in UTF-16, so that a W window's title is matched whole.
// A window found is one that ready (when given) says is ready; seen tells
// whether one of the class and title was there at all.
struct window_search {
    const char* window_class;
    bool any_title;
    std::wstring title;
    bool (*ready)(HWND);
    HWND found;
    bool seen;
};

std::wstring wide_title(const char* title) {
    if (title == nullptr) return L"";
    wchar_t wide[512] = L"";
    MultiByteToWideChar(CP_ACP, 0, title, -1, wide, 512);
    return wide;
}

// Every search and cancel_every_dialog read this on whatever thread they run, so it has to be set
// before such threads start.
DWORD driven_process = 0;  // 0: this one

// The class is compared with its case, as GetClassNameA gives it. "#32770" is the system's dialog
// class, which message boxes share, so the class alone does not tell the two apart.
bool is_own_visible(HWND window, const char* window_class) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != (driven_process ? driven_process : GetCurrentProcessId()) || !IsWindowVisible(window))
        return false;
    char name[256];
    GetClassNameA(window, name, sizeof name);
    return strcmp(name, window_class) == 0;
}

// Returning TRUE goes on to the next window, FALSE ends the enumeration. A window that matches but
// is not ready sets seen and is passed over, so another with the same title can still be found.
BOOL CALLBACK match_window(HWND window, LPARAM parameter) {
    window_search* search = reinterpret_cast<window_search*>(parameter);
    if (!is_own_visible(window, search->window_class)) return TRUE;
    if (!search->any_title) {
        wchar_t title[512];
        GetWindowTextW(window, title, 512);
        if (search->title != title) return TRUE;
    }
    search->seen = true;
    if (search->ready && !search->ready(window)) return TRUE;
    search->found = window;
    return FALSE;
}

// seen is raised here but not lowered, so a caller that polls with the same flag learns whether a
// match was there in any round.
HWND find_window(const char* window_class, bool any_title, const std::wstring& title,
                 bool (*ready)(HWND) = nullptr, bool* seen = nullptr) {
    window_search search{window_class, any_title, title, ready, nullptr, false};
    EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
    if (seen) *seen = *seen || search.seen;
    return search.found;
}

HWND find_window(const char* window_class, const char* title) {
    return find_window(window_class, title == nullptr, wide_title(title));
}

// Posted, not sent, so a dialog whose thread is busy does not hold up the caller or the rest of
// the enumeration.
BOOL CALLBACK cancel_dialog(HWND window, LPARAM) {
    if (is_own_visible(window, "#32770")) PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}

// The window's thread answers messages, which a dialog's does only in its own
// message loop, once its initialisation is over.
bool answering(HWND window) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer) != 0;
}

// GetDlgItem looks at direct children, so an edt1 there is enough; without one, the Explorer-style
// parts must exist, down to the list view inside the folder's view. answering comes last because
// it can take 100 ms.
bool file_dialog_ready(HWND dialog) {
    if (GetDlgItem(dialog, edt1)) return answering(dialog);
    HWND view = GetDlgItem(dialog, lst2);  // the Explorer-style dialog's view of the folder
    return GetDlgItem(dialog, cmb13) != nullptr && view != nullptr &&
           FindWindowExA(view, nullptr, WC_LISTVIEWA, nullptr) != nullptr && answering(dialog);
}

// The root item does the work of answering: a reply shows that the tree's thread takes messages,
// and a root other than 0 that the tree has its first item.
bool folder_browser_ready(HWND browser) {
    HWND tree = FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr);
    DWORD_PTR root = 0;
    return tree != nullptr &&
           SendMessageTimeoutA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0, SMTO_ABORTIFHUNG, 100, &root) != 0 &&
           root != 0;
}

bool color_dialog_ready(HWND dialog) { return GetDlgItem(dialog, COLOR_RED) != nullptr && answering(dialog); }

// name stays empty when the box is missing, so the comparison fails; a control with the same id
// but another class fails it too.
bool folder_picker_ready(HWND dialog) {
    HWND box = GetDlgItem(dialog, picker_path_box);
    char name[16] = "";
    if (box) GetClassNameA(box, name, sizeof name);
    return strcmp(name, "Edit") == 0 && answering(dialog);
}

bool any_dialog_ready(HWND dialog) {
    return file_dialog_ready(dialog) || folder_browser_ready(dialog) || color_dialog_ready(dialog) ||
           folder_picker_ready(dialog);
}

// A visible dialog titled title (any when null), once ready as ready has it,
// all within timeout_ms; null when it did not come or did not get ready.
HWND wait_for_ready(const char* what, const wchar_t* title, int timeout_ms, bool (*ready)(HWND)) {
    // "(any)" is there for the messages: with a null title, any_title is true and the text is not
    // compared.
    const std::wstring named = title ? title : L"(any)";
    check::activity waiting("waiting up to %d ms for a ready %s titled \"%s\"", timeout_ms, what,
                            check::utf8(named).c_str());
    HWND dialog = nullptr;
    bool seen = false;
    if (wait_until(deadline(timeout_ms),
                   [&] { return (dialog = find_window("#32770", title == nullptr, named, ready, &seen)) != nullptr; }))
        return dialog;
    // Tells a dialog that came but did not become ready from one that did not come at all.
    note_missed(seen ? "ready dialog" : what, named, timeout_ms);
    return nullptr;
}

}  // namespace

// The first call makes the window, and a window belongs to the thread that made it; prepare_window
// lets a host settle that before anything else asks for it.
HWND test_owner_window() {
    static HWND window;
    if (window == nullptr) {
        window = CreateWindowExA(0, "STATIC", "dozova test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 10, 10, 300, 200, nullptr, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
    }
    return window;
}

void prepare_window() { test_owner_window(); }

// The condition is tested before the limit, so even a limit already passed gets one test. With a
// quick condition and 50 ms, the tests fall at about 0, 20, 40 and 60 ms.
bool wait_until(const deadline& limit, const std::function<bool()>& condition) {
    for (;;) {
        if (condition()) return true;
        if (limit.passed()) return false;
        Sleep(20);
    }
}

// Gives the window as soon as it is visible, with no check that it is ready;
// read_and_answer_message_box therefore waits for an answer itself.
HWND wait_for_window(const char* window_class, const char* title, int timeout_ms) {
    const char* named = title ? title : "(any)";
    check::activity waiting("waiting up to %d ms for a %s window titled \"%s\"", timeout_ms, window_class, named);
    HWND window = nullptr;
    if (!wait_until(deadline(timeout_ms), [&] { return (window = find_window(window_class, title)) != nullptr; }))
        note_missed(window_class, wide_title(named), timeout_ms);
    return window;
}

bool wait_until_answering(HWND window, int timeout_ms) {
    return wait_until(deadline(timeout_ms), [&] { return answering(window); });
}

// Both file kinds share one check that takes either form, so the kind does not tell an old-style
// dialog from an Explorer-style one.
HWND wait_for_dialog(dialog_kind kind, const wchar_t* title, int timeout_ms) {
    switch (kind) {
        case dialog_kind::file:
        case dialog_kind::old_style_file: return wait_for_ready("file dialog", title, timeout_ms, file_dialog_ready);
        case dialog_kind::picker: return wait_for_ready("folder picker", title, timeout_ms, folder_picker_ready);
        case dialog_kind::browser: return wait_for_ready("folder browser", title, timeout_ms, folder_browser_ready);
        case dialog_kind::color: return wait_for_ready("colour chooser", title, timeout_ms, color_dialog_ready);
    }
    return nullptr;
}

HWND wait_for_any_dialog(int timeout_ms) { return wait_for_ready("dialog", nullptr, timeout_ms, any_dialog_ready); }

message_box_seen read_and_answer_message_box(HWND box) {
    message_box_seen seen{};
    seen.found = true;
    // The box may have been found while still being set up. The result is not looked at: after 10
    // seconds the reading goes on regardless.
    wait_until_answering(box, 10000);
    GetDlgItemTextA(box, message_box_text, seen.text, sizeof seen.text);
    GetDlgItemTextW(box, message_box_text, seen.wide_text, 1024);
    GetWindowTextW(box, seen.title, 256);
    seen.owner = GetWindow(box, GW_OWNER);
    HWND icon = GetDlgItem(box, stc1);
    // LoadIconA with a null instance gives the system's shared icon, so comparing handles is
    // enough.
    seen.error_icon = icon != nullptr &&
                      reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)) ==
                          LoadIconA(nullptr, IDI_ERROR);
    seen.single_ok = GetDlgItem(box, IDOK) != nullptr && GetDlgItem(box, IDCANCEL) == nullptr &&
                     GetDlgItem(box, IDYES) == nullptr && GetDlgItem(box, IDNO) == nullptr;
    // Comes after all the reading, since OK closes the box and its controls go with it. Being
    // posted, it returns before the box is gone, and a search made right after may still find it.
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return seen;
}

message_box_seen answer_message_box(const char* caption, int timeout_ms) {
    HWND box = wait_for_window("#32770", caption, timeout_ms);
    if (box == nullptr) return message_box_seen{};
    return read_and_answer_message_box(box);
}

// Unlike the ANSI form, where null means any title, this one needs a caption: it is made into a
// std::wstring and must match.
message_box_seen answer_message_box(const wchar_t* caption, int timeout_ms) {
    check::activity waiting("waiting up to %d ms for a box titled \"%ls\"", timeout_ms, caption);
    HWND box = nullptr;
    if (!wait_until(deadline(timeout_ms), [&] { return (box = find_window("#32770", false, caption)) != nullptr; }))
        note_missed("box", caption, timeout_ms);
    if (box == nullptr) return message_box_seen{};
    return read_and_answer_message_box(box);
}

void drive_windows_of(DWORD process) { driven_process = process; }

void press_button(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, id, 0); }

void cancel_every_dialog() { EnumWindows(cancel_dialog, 0); }

// The thread starts in the constructor's body, after body_ and call_limit_ms_ are set, and keeps a
// pointer to this object, which must stay in place until finish has joined it.
person_beside::person_beside(body_function body, int call_limit_ms)
    : body_(std::move(body)), call_limit_ms_(call_limit_ms) {
    thread_ = CreateThread(nullptr, 0, &person_beside::start, this, 0, nullptr);
}

// For a test that leaves before finish: the thread still uses the object and has to end first.
person_beside::~person_beside() {
    if (!finished_) finish();
}

// Runs the body, then gives the call call_limit_ms_ to return if the body succeeded. If the call
// is still open after that, or after a failed body, the dialogs are cancelled so that the test's
// thread gets free.
DWORD WINAPI person_beside::start(LPVOID parameter) {
    person_beside* self = static_cast<person_beside*>(parameter);
    check::activity person("the person beside the call");
    missed[0] = 0;
    self->completed_ = self->body_(*self);
    if (!self->completed_) check::note_gave_up(missed[0] ? missed : "the person's body returned false");
    if (self->completed_) {
        check::activity waiting("waiting up to %d ms for the call to return", self->call_limit_ms_);
        if (!wait_until(deadline(self->call_limit_ms_), [&] { return self->call_returned(); }))
            check::note_gave_up("the call did not return once the person was done");
    }
    if (!self->call_returned()) {
        // Whatever is still open keeps the test's call from returning; a call
        // that never returns is the watchdog's.
        check::activity closing("closing every dialog of the process until the call returns");
        self->rescued_ = true;
        // Repeated because cancelling one dialog can bring up another; it ends when finish marks
        // the call as returned.
        while (!self->call_returned()) {
            cancel_every_dialog();
            Sleep(100);
        }
    }
    return 0;
}

// True means that the call returned with no such box found. False means a box came, which is
// answered and copied to seen, or the limit passed, which leaves seen as it was.
bool person_beside::no_box_until_return(const wchar_t* caption, message_box_seen* seen) {
    check::activity watching("watching for a box titled \"%s\" until the call returns, up to %d ms",
                             check::utf8(caption).c_str(), call_limit_ms_);
    deadline limit(call_limit_ms_);
    while (!call_returned()) {
        if (HWND box = find_window("#32770", false, caption)) {
            message_box_seen box_seen = read_and_answer_message_box(box);
            if (seen) *seen = box_seen;
            return false;
        }
        if (limit.passed()) return false;
        Sleep(20);
    }
    return true;
}

// To be called on the test's thread once the export has returned. returned_ is set before the wait
// because the person's thread may be looping until it changes; the other way round, both would
// wait for ever.
bool person_beside::finish() {
    InterlockedExchange(&returned_, 1);
    check::activity waiting("waiting for the person beside the call to finish");
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    finished_ = true;
    // Read after the thread has ended, so its writes to both flags are complete. A call that had
    // to be rescued fails even when the body succeeded.
    return completed_ && !rescued_;
}

// Closes the handle as well, so it is good for one call; dialog_canceller::stop keeps a flag for
// that reason.
void beside_thread::join() {
    check::activity waiting("waiting for the thread beside to end");
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
