#pragma once
#include <windows.h>
#include <commdlg.h>

// The dialog record kept for the life of the process, so that what the dialog
// stores in it (the filter index, a typed pattern) reaches the next call.
extern OPENFILENAME_NT4A open_dialog_record;
// Set once custom_filter_buffer exists and the record's size is set.
extern bool open_dialog_ready;
constexpr DWORD custom_filter_size = 512;
extern char* custom_filter_buffer;
