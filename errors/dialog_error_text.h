// The text of the dialog's extended-error box, in either width (C is char or
// utf16_unit).
#pragma once
#include "common/text.h"

constexpr int dialog_error_text_size = 512;

// "CommDlgExtendedError() returned err code <code>", code as signed decimal.
template <typename C>
void format_dialog_error_text(C (&text)[dialog_error_text_size], int code) {
    constexpr auto prefix = widen_ascii<C>("CommDlgExtendedError() returned err code ");
    int n = static_cast<int>(text_copy(text, prefix.units)) - 1;
    // Work on the magnitude as unsigned so that the most negative code prints too.
    unsigned int magnitude = code < 0 ? 0u - static_cast<unsigned int>(code) : static_cast<unsigned int>(code);
    if (code < 0) text[n++] = C('-');
    C digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<C>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) text[n++] = digits[--count];
    text[n] = C(0);
}
