// The error boxes of the dialog exports: owned by the caller's window, titled
// with the caller's caption, with an error icon and one OK button. Each is
// given for char (the A box) and wchar_t (the W box, whose caption is shown
// whole).
#pragma once
#include <windows.h>

#include "errors/outcome.h"

// The system's text for code; a code of 0 stands for the thread's last error.
template <typename C>
void show_error_box(HWND owner, const C* caption, DWORD code);

// "CommDlgExtendedError() returned err code <code>", the code as a signed
// decimal number.
template <typename C>
void show_dialog_error(HWND owner, const C* caption, DWORD code);

// Shows the box the outcome asks for, if any: an export's one box. 1 when
// it succeeded, else 0.
template <typename C>
int report_outcome(HWND owner, const C* caption, const outcome& result);

// After a failed common dialog (the file-open and save dialogs, the colour
// chooser): its extended error, to be shown, or a silent failure when there
// is none (the user cancelled).
outcome dialog_outcome();
