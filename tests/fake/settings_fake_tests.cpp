// The settings through the fake platform layer: names past the registry's
// limit reach no registry call. How each failing registry call ends is the
// fault sweep's (fault_coverage_tests.cpp).
#include <windows.h>

#include <string>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "windows_driver.h"

namespace {

// Counts both widths, so that a call which turned to the other width's functions would be noticed
// as well. Closing a key is not counted, since a key must first be opened or created.
int registry_calls() {
    return fake::calls(fake::RegOpenKeyExA) + fake::calls(fake::RegQueryValueExA) +
           fake::calls(fake::RegCreateKeyExA) + fake::calls(fake::RegSetValueExA) +
           fake::calls(fake::RegOpenKeyExW) + fake::calls(fake::RegQueryValueExW) +
           fake::calls(fake::RegCreateKeyExW) + fake::calls(fake::RegSetValueExW);
}

}  // namespace

TEST_CASE("settings: a value name past the registry's limit reaches no registry call") {
    // Besides the first lengths past the limit, 65536 is tried because a 16-bit count would wrap
    // it to 0 and let the name through as an empty one.
    for (size_t length : {DOZOVA_SETTINGS_NAME_MAX + 1, DOZOVA_SETTINGS_NAME_MAX + 2, 65536}) {
        ROW("%u-byte name", static_cast<unsigned>(length));
        const std::string name(length, 'n');
        fake::reset();
        // A refused read gives back the caller's default, and a refused write gives 0; a write
        // that succeeds gives -1, as the longest name shows below.
        CHECK_EQ(get_kiv_settings_double(name.c_str(), -3.0), -3.0);
        CHECK_EQ(put_kiv_settings_double(name.c_str(), 8.0), 0);
        CHECK_EQ(registry_calls(), 0);
    }
    // A name of exactly the limit must still work: the value is written and then read back, so the
    // read's default of -3.0 must not appear.
    const std::string longest(DOZOVA_SETTINGS_NAME_MAX, 'n');
    fake::reset();
    CHECK_EQ(put_kiv_settings_double(longest.c_str(), 8.0), -1);
    CHECK_EQ(get_kiv_settings_double(longest.c_str(), -3.0), 8.0);
    CHECK(fake::nothing_held());
}

TEST_CASE("settings: a long name whose characters cannot be counted reaches no registry call") {
    const std::string name(DOZOVA_SETTINGS_NAME_MAX + 1, 'n');
    fake::reset();
    // The get and the put below make two conversions between them, and both fail. A name that
    // cannot be measured is refused rather than passed on in the hope that it fits.
    fake::fail(fake::MultiByteToWideChar, 1, 2);
    CHECK_EQ(get_kiv_settings_double(name.c_str(), -3.0), -3.0);
    CHECK_EQ(put_kiv_settings_double(name.c_str(), 8.0), 0);
    CHECK_EQ(fake::calls(fake::MultiByteToWideChar), 2);
    CHECK_EQ(registry_calls(), 0);
    CHECK(fake::nothing_held());
}

TEST_CASE("settings: a UTF-16 name past the limit reaches no registry call") {
    for (size_t length : {DOZOVA_SETTINGS_NAME_MAX + 1, 65536}) {
        ROW("%u-unit name", static_cast<unsigned>(length));
        // U+0100 takes one UTF-16 unit but two bytes in UTF-8, so a limit applied to bytes would
        // refuse the longest name below.
        const std::wstring name(length, L'\u0100');
        fake::reset();
        CHECK_EQ(get_kiv_settings_double_w(name.c_str(), -3.0), -3.0);
        CHECK_EQ(put_kiv_settings_double_w(name.c_str(), 8.0), 0);
        CHECK_EQ(registry_calls(), 0);
    }
    const std::wstring longest(DOZOVA_SETTINGS_NAME_MAX, L'\u0100');
    fake::reset();
    CHECK_EQ(put_kiv_settings_double_w(longest.c_str(), 8.0), -1);
    CHECK_EQ(get_kiv_settings_double_w(longest.c_str(), -3.0), 8.0);
    // The write has to go through the wide function alone, with the name not narrowed to the code
    // page on its way.
    CHECK_EQ(fake::calls(fake::RegSetValueExW), 1);
    CHECK_EQ(fake::calls(fake::RegSetValueExA), 0);
    CHECK(fake::nothing_held());
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
