/*
 * Turns an outcome into at most one message box and a 1 or 0 for the caller: report_outcome picks
 * the box by the kind the outcome carries, and dialog_outcome makes such an outcome from the
 * common dialog's extended error.
 */
#include "errors/error_boxes.h"

#include "errors/dialog_error_text.h"
#include "platform/guards.h"
#include "platform/text_calls.h"

template <typename C>
void show_error_box(HWND owner, const C* caption, DWORD code) {
    // Read before the calls below, which could replace the thread's last error.
    if (code == 0) code = platform::GetLastError();
    local_text_guard<C> message{nullptr};
    // The system allocates the text and stores its address in message.text, hence the cast;
    // inserts such as %1 stay as written, since no arguments are passed.
    DWORD length = text_calls<C>::FormatMessage(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<C*>(&message.text), 0, nullptr);
    // A number without system text allocates nothing: the box then has no text.
    if (length == 0) message.text = nullptr;
    text_calls<C>::MessageBox(owner, message.text, caption, MB_ICONERROR);
}

template <typename C>
void show_dialog_error(HWND owner, const C* caption, DWORD code) {
    C text[dialog_error_text_size];
    // Codes from 0x80000000 up show as negative: 0xFFFFFFFF as -1.
    format_dialog_error_text(text, static_cast<int>(code));
    text_calls<C>::MessageBox(owner, text, caption, MB_ICONERROR);
}

template <typename C>
int report_outcome(HWND owner, const C* caption, const outcome& result) {
    if (result.shown == outcome::box::system_text) show_error_box(owner, caption, result.code);
    if (result.shown == outcome::box::dialog_error) show_dialog_error(owner, caption, result.code);
    return result.succeeded ? 1 : 0;
}

outcome dialog_outcome() {
    DWORD code = platform::CommDlgExtendedError();
    return code != 0 ? failed_with_dialog_error(code) : failed_silently();
}

#define ERROR_BOXES_FOR(C)                                                 \
    template void show_error_box<C>(HWND, const C*, DWORD);                \
    template void show_dialog_error<C>(HWND, const C*, DWORD);             \
    template int report_outcome<C>(HWND, const C*, const outcome&);
ERROR_BOXES_FOR(char)
ERROR_BOXES_FOR(wchar_t)
#undef ERROR_BOXES_FOR
