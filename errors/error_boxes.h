// The error boxes of the dialog exports: owned by the caller's window, titled
// with the caller's caption, with an error icon and one OK button.
#pragma once
#include <windows.h>

// The system's text for code; a code of 0 stands for the thread's last error.
void show_error_box(HWND owner, const char* caption, DWORD code);

// The system's text for ERROR_NOT_ENOUGH_MEMORY; gives 0, the caller's result.
int show_out_of_memory_box(HWND owner, const char* caption);

// "CommDlgExtendedError() returned err code <code>", the code as a signed
// decimal number.
void show_dialog_error(HWND owner, const char* caption, DWORD code);

// After a failed file-open dialog: shows its extended error when there is one
// (0 means the user cancelled) and gives that code.
DWORD report_dialog_error(HWND owner, const char* caption);
