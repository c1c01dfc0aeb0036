// How a step of an export ended, and what the user is to be told of a
// failure: nothing (a cancel, a sort that ran out of memory), the system's
// text for a code, or the file dialog's extended error. The steps give it
// back; the export shows its box once, at its end (report_outcome).
#pragma once
#include <windows.h>

struct outcome {
    enum class box : unsigned char { none, system_text, dialog_error };
    bool succeeded;
    box shown;
    DWORD code;  // an error number or status, or the extended error
};

constexpr outcome succeeded() { return {true, outcome::box::none, 0}; }
constexpr outcome failed_silently() { return {false, outcome::box::none, 0}; }
constexpr outcome failed_with_system_text(DWORD code) { return {false, outcome::box::system_text, code}; }
constexpr outcome failed_with_dialog_error(DWORD code) { return {false, outcome::box::dialog_error, code}; }
constexpr outcome out_of_memory() { return failed_with_system_text(ERROR_NOT_ENOUGH_MEMORY); }
// A failed OLE or shell call's status, passed on unchanged as the message number.
constexpr outcome failed_with_status(HRESULT status) { return failed_with_system_text(static_cast<DWORD>(status)); }
