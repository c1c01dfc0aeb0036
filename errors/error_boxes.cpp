/*
 * Shows failures in message boxes of either text width. System codes get the text that
 * FormatMessage finds, while common-dialog codes are shown as a number. The templates are defined
 * here, so the explicit instantiations at the end provide the char and wchar_t versions that other
 * files link to.
 */
#include "errors/error_boxes.h"

#include "errors/dialog_error_text.h"
#include "platform/guards.h"
#include "platform/text_calls.h"

template <typename C>
void show_error_box(HWND owner, const C* caption, DWORD code) {
    // A caller that passes 0 must do so before another call changes the thread's last error.
    if (code == 0) code = platform::GetLastError();
    local_text_guard<C> message{nullptr};
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the call stores a block's address in message.text, hence
    // the cast of the pointer's own address.
    DWORD length = text_calls<C>::FormatMessage(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<C*>(&message.text), 0, nullptr);
    // A number without system text allocates nothing: the box then has no text.
    if (length == 0) message.text = nullptr;
    text_calls<C>::MessageBox(owner, message.text, caption, MB_ICONERROR);
}

template <typename C>
int show_out_of_memory_box(HWND owner, const C* caption) {
    show_error_box(owner, caption, ERROR_NOT_ENOUGH_MEMORY);
    // The constant 0 lets a caller return this call directly as its own failure result.
    return 0;
}

template <typename C>
void show_dialog_error(HWND owner, const C* caption, DWORD code) {
    C text[dialog_error_text_size];
    // The cast makes codes from 0x80000000 up print as negative: 0xFFFFFFFF shows as -1.
    format_dialog_error_text(text, static_cast<int>(code));
    text_calls<C>::MessageBox(owner, text, caption, MB_ICONERROR);
}

template <typename C>
DWORD report_dialog_error(HWND owner, const C* caption) {
    // Zero means no dialog error, as after a cancel, so no box appears.
    DWORD code = platform::CommDlgExtendedError();
    if (code != 0) show_dialog_error(owner, caption, code);
    return code;
}

#define ERROR_BOXES_FOR(C)                                                 \
    template void show_error_box<C>(HWND, const C*, DWORD);                \
    template int show_out_of_memory_box<C>(HWND, const C*);                \
    template void show_dialog_error<C>(HWND, const C*, DWORD);             \
    template DWORD report_dialog_error<C>(HWND, const C*);
ERROR_BOXES_FOR(char)
ERROR_BOXES_FOR(wchar_t)
#undef ERROR_BOXES_FOR
