#include "exports/dozova.h"
#include "platform/platform.h"

extern "C" int DOZOVA_CALL decimal_pt(char* buffer, int buffer_size) {
    // A null buffer has nowhere for the separator to go.
    if (buffer == nullptr) return 0;
    buffer[0] = '\0';
    int written = platform::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, buffer_size);
    // A buffer too small may hold part of the separator without a terminator
    // (Wine writes the first character); the caller is given an empty text.
    if (written == 0) buffer[0] = '\0';
    return written;
}
