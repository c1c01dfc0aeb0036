#include "windows_driver.h"

#include <string.h>

namespace {

struct window_search {
    const char* window_class;
    const char* title;
    HWND found;
};

BOOL CALLBACK match_window(HWND window, LPARAM parameter) {
    window_search* search = reinterpret_cast<window_search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    char name[256];
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, search->window_class) != 0) return TRUE;
    if (search->title != nullptr) {
        char title[512];
        GetWindowTextA(window, title, sizeof title);
        if (strcmp(title, search->title) != 0) return TRUE;
    }
    search->found = window;
    return FALSE;
}

HWND find_window(const char* window_class, const char* title) {
    window_search search{window_class, title, nullptr};
    EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

HWND wait_for_window(const char* window_class, const char* title, int timeout_ms) {
    for (int waited = 0; waited <= timeout_ms; waited += 50) {
        if (HWND window = find_window(window_class, title)) return window;
        Sleep(50);
    }
    return nullptr;
}

bool no_window_appears(const char* window_class, const char* title, int wait_ms) {
    return wait_for_window(window_class, title, wait_ms) == nullptr;
}

message_box_seen answer_message_box(const char* caption, int timeout_ms) {
    message_box_seen seen{};
    HWND box = wait_for_window("#32770", caption, timeout_ms);
    if (box == nullptr) return seen;
    Sleep(200);
    seen.found = true;
    GetDlgItemTextA(box, 0xFFFF, seen.text, sizeof seen.text);
    seen.owner = GetWindow(box, GW_OWNER);
    HWND icon = GetDlgItem(box, 1088);
    seen.error_icon = icon != nullptr &&
                      reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0)) ==
                          LoadIconA(nullptr, IDI_ERROR);
    seen.single_ok = GetDlgItem(box, IDOK) != nullptr && GetDlgItem(box, IDCANCEL) == nullptr &&
                     GetDlgItem(box, IDYES) == nullptr && GetDlgItem(box, IDNO) == nullptr;
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return seen;
}

void press_button(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, id, 0); }

void beside_thread::join() {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
}
