/* Finding a dialog as a person sees it, for the C programs built the MSVC
   way: a visible window of the dialog class, of this process (and of the
   given thread, unless it is 0), that ready says is ready and that answers
   messages, within timeout_ms; null when none comes. */
#ifndef DIALOG_SEARCH_H
#define DIALOG_SEARCH_H
#include <windows.h>
#include <string.h>

#include "dialog_controls.h"

typedef struct {
    DWORD thread;
    int (*ready)(HWND);
    HWND found;
} dialog_search;

static BOOL CALLBACK match_dialog(HWND window, LPARAM parameter) {
    dialog_search* s = (dialog_search*)parameter;
    DWORD process = 0;
    DWORD thread = GetWindowThreadProcessId(window, &process);
    char name[32];
    if (process != GetCurrentProcessId() || (s->thread && thread != s->thread) || !IsWindowVisible(window))
        return TRUE;
    GetClassNameA(window, name, sizeof name);
    if (strcmp(name, "#32770") != 0 || !s->ready(window)) return TRUE;
    s->found = window;
    return FALSE;
}

static HWND wait_for_dialog(DWORD thread, int (*ready)(HWND), int timeout_ms) {
    int waited;
    for (waited = 0; waited < timeout_ms; waited += 50) {
        dialog_search s = {thread, ready, NULL};
        DWORD_PTR answer;
        EnumWindows(match_dialog, (LPARAM)&s);
        if (s.found && SendMessageTimeoutA(s.found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 100, &answer)) return s.found;
        Sleep(50);
    }
    return NULL;
}

/* The file dialog's name box (cmb13) and its view of the folder (lst2), filled. */
static int file_dialog_ready(HWND dialog) {
    HWND view = GetDlgItem(dialog, lst2);
    return GetDlgItem(dialog, cmb13) && view && FindWindowExA(view, NULL, "SysListView32", NULL);
}
#endif
