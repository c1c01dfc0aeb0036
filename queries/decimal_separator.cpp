#include "exports/dozova.h"
#include "platform/platform.h"

extern "C" int __stdcall decimal_pt(char* buffer, int buffer_size) {
    // A null buffer has nowhere for the separator to go.
    if (buffer == nullptr) return 0;
    buffer[0] = '\0';
    return platform::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, buffer_size);
}
