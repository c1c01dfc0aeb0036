#include "errors/error_boxes.h"

#include "errors/dialog_error_text.h"
#include "platform/guards.h"

void show_error_box(HWND owner, const char* caption, DWORD code) {
    if (code == 0) code = platform::GetLastError();
    local_text_guard message{nullptr};
    DWORD length = platform::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<LPSTR>(&message.text), 0, nullptr);
    // A number without system text allocates nothing: the box then has no text.
    if (length == 0) message.text = nullptr;
    platform::MessageBoxA(owner, message.text, caption, MB_ICONERROR);
}

int show_out_of_memory_box(HWND owner, const char* caption) {
    show_error_box(owner, caption, ERROR_NOT_ENOUGH_MEMORY);
    return 0;
}

void show_dialog_error(HWND owner, const char* caption, DWORD code) {
    char text[dialog_error_text_size];
    format_dialog_error_text(text, static_cast<int>(code));
    platform::MessageBoxA(owner, text, caption, MB_ICONERROR);
}

DWORD report_dialog_error(HWND owner, const char* caption) {
    DWORD code = platform::CommDlgExtendedError();
    if (code != 0) show_dialog_error(owner, caption, code);
    return code;
}
