// Numeric settings beside the string settings that Visual Basic keeps for the
// application "kiv", section "Settings": 8-byte REG_BINARY doubles, reached
// by names of either width.
#include "common/text.h"
#include "exports/dozova.h"
#include "platform/guards.h"
#include "platform/text_calls.h"

namespace {

template <typename C>
constexpr auto settings_key = widen_ascii<C>("SOFTWARE\\VB and VBA Program Settings\\kiv\\Settings");

// The registry's limit for a value name, in characters as it counts them:
// UTF-16 units. A longer name never reaches the value it spells: Windows
// refuses it, and Wine wraps a name of 65,536 characters round to the key's
// unnamed value.
constexpr size_t longest_value_name = 16383;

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

template <typename C>
int put_setting(const C* value_name, double value) {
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

extern "C" int DOZOVA_CALL put_kiv_settings_double(const char* value_name, double value) {
    return put_setting(value_name, value);
}

extern "C" double DOZOVA_CALL get_kiv_settings_double_w(const wchar_t* value_name, double default_value) {
    return get_setting(value_name, default_value);
}

extern "C" int DOZOVA_CALL put_kiv_settings_double_w(const wchar_t* value_name, double value) {
    return put_setting(value_name, value);
}
