// Numeric settings beside the string settings that Visual Basic keeps for the
// application "kiv", section "Settings": 8-byte REG_BINARY doubles, reached
// by names of either width.
#include <stdint.h>

#include "common/text.h"
// dozova.h declares the put exports with a double; they are defined below
// with the same bytes in another form, so its declarations of them take
// other names here.
#define put_kiv_settings_double put_kiv_settings_double_as_declared
#define put_kiv_settings_double_w put_kiv_settings_double_w_as_declared
#include "exports/dozova.h"
#undef put_kiv_settings_double
#undef put_kiv_settings_double_w
#include "platform/guards.h"
#include "platform/text_calls.h"

namespace {

template <typename C>
constexpr auto settings_key = widen_ascii<C>(DOZOVA_SETTINGS_KEY);

// The registry's limit for a value name, in characters as it counts them:
// UTF-16 units. A longer name never reaches the value it spells: Windows
// refuses it, and Wine wraps a name of 65,536 characters round to the key's
// unnamed value.
constexpr size_t longest_value_name = DOZOVA_SETTINGS_NAME_MAX;

// Null names the unnamed value, as does the empty text. An ANSI name of more
// bytes than the limit may still be short enough: in a double-byte code page
// two bytes make one character.
template <typename C>
bool names_a_value(const C* value_name) {
    if (value_name == nullptr || !text_longer_than(value_name, longest_value_name)) return true;
    if constexpr (sizeof(C) == 2) {
        return false;
    } else {
        int units = platform::MultiByteToWideChar(CP_ACP, 0, value_name, -1, nullptr, 0);
        // The count includes the terminator.
        return units >= 1 && static_cast<size_t>(units) - 1 <= longest_value_name;
    }
}

template <typename C>
double get_setting(const C* value_name, double default_value) {
    if (!names_a_value(value_name)) return default_value;
    HKEY key;
    if (text_calls<C>::RegOpenKeyEx(HKEY_CURRENT_USER, settings_key<C>.units, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return default_value;
    double value;
    DWORD size = sizeof value;
    LONG status;
    {
        registry_key_guard key_guard{key};
        status = text_calls<C>::RegQueryValueEx(key, value_name, nullptr, nullptr,
                                            reinterpret_cast<BYTE*>(&value), &size);
    }
    // Shorter data is no stored double; longer data does not fit and fails.
    if (status != ERROR_SUCCESS || size != sizeof value) return default_value;
    return value;
}

// The eight bytes of the value to store, as the host passed them. On x86 a
// double argument arrives on the stack and the compiler may copy it through
// the x87, whose load turns a signalling NaN into a quiet one, so there the
// put exports take the same eight bytes as two integers (the same 8 bytes
// of arguments, and dozova.h still declares a double); on x86-64 it arrives
// in an SSE register, whose moves keep every bit.
#if defined(_M_IX86) || defined(__i386__)
struct stored_value {
    uint32_t low, high;
};
#else
using stored_value = double;
#endif
static_assert(sizeof(stored_value) == 8, "the eight bytes of a double");

template <typename C>
int put_setting(const C* value_name, const stored_value& value) {
    if (!names_a_value(value_name)) return 0;
    HKEY key;
    C no_class[] = {C(0)};
    if (text_calls<C>::RegCreateKeyEx(HKEY_CURRENT_USER, settings_key<C>.units, 0, no_class,
                                  REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, &key,
                                  nullptr) != ERROR_SUCCESS)
        return 0;
    registry_key_guard key_guard{key};
    LONG status = text_calls<C>::RegSetValueEx(key, value_name, 0, REG_BINARY,
                                           reinterpret_cast<const BYTE*>(&value), sizeof value);
    return status == ERROR_SUCCESS ? -1 : 0;
}

}  // namespace

extern "C" double DOZOVA_CALL get_kiv_settings_double(const char* value_name, double default_value) {
    return get_setting(value_name, default_value);
}

extern "C" int DOZOVA_CALL put_kiv_settings_double(const char* value_name, stored_value value) {
    return put_setting(value_name, value);
}

extern "C" double DOZOVA_CALL get_kiv_settings_double_w(const wchar_t* value_name, double default_value) {
    return get_setting(value_name, default_value);
}

extern "C" int DOZOVA_CALL put_kiv_settings_double_w(const wchar_t* value_name, stored_value value) {
    return put_setting(value_name, value);
}
