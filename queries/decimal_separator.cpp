#include "exports/dozova.h"
#include "platform/text_calls.h"

namespace {

template <typename C>
int decimal_separator_in(C* buffer, int buffer_size) {
    // A null buffer has nowhere for the separator to go.
    if (buffer == nullptr) return 0;
    buffer[0] = C(0);
    int written = text_calls<C>::GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, buffer_size);
    // A buffer too small may hold part of the separator without a terminator
    // (Wine writes the first character); the caller is given an empty text.
    if (written == 0) buffer[0] = C(0);
    return written;
}

}  // namespace

extern "C" int DOZOVA_CALL decimal_pt(char* buffer, int buffer_size) {
    return decimal_separator_in(buffer, buffer_size);
}

extern "C" int DOZOVA_CALL decimal_pt_w(wchar_t* buffer, int buffer_size) {
    return decimal_separator_in(buffer, buffer_size);
}
