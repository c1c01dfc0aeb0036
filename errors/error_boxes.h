// The error boxes of the dialog exports: owned by the caller's window, titled
// with the caller's caption, with an error icon and one OK button. Each is
// given for char (the A box) and wchar_t (the W box, whose caption is shown
// whole).
#pragma once
#include <windows.h>

// The system's text for code; a code of 0 stands for the thread's last error.
template <typename C>
void show_error_box(HWND owner, const C* caption, DWORD code);

// The system's text for ERROR_NOT_ENOUGH_MEMORY; gives 0, the caller's result.
template <typename C>
int show_out_of_memory_box(HWND owner, const C* caption);

// "CommDlgExtendedError() returned err code <code>", the code as a signed
// decimal number.
template <typename C>
void show_dialog_error(HWND owner, const C* caption, DWORD code);

// After a failed common dialog (the file-open and save dialogs, the colour
// chooser): shows its extended error when there is one
// (0 means the user cancelled) and gives that code.
template <typename C>
DWORD report_dialog_error(HWND owner, const C* caption);
