#include "errors/dialog_error_text.h"

static const char dialog_error_prefix[] = "CommDlgExtendedError() returned err code ";

void format_dialog_error_text(char (&text)[dialog_error_text_size], int code) {
    int n = 0;
    for (const char* p = dialog_error_prefix; *p != '\0'; ++p) text[n++] = *p;
    // Work on the magnitude as unsigned so that the most negative code prints too.
    unsigned int magnitude = code < 0 ? 0u - static_cast<unsigned int>(code) : static_cast<unsigned int>(code);
    if (code < 0) text[n++] = '-';
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) text[n++] = digits[--count];
    text[n] = '\0';
}
