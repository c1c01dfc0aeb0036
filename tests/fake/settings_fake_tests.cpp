// The settings through the fake platform layer: every failing registry call
// gives the documented result, and every key is closed.
#include <windows.h>

#include <string>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "windows_driver.h"

TEST_CASE("settings: each failing registry call gives the documented result, keys closed") {
    fake::reset();
    // Stores a real value first, so that a read giving the default -3.0 below can only mean that
    // the failure was noticed. A successful put returns -1, a failed one 0.
    REQUIRE(put_kiv_settings_double("Fake value", 4.0) == -1);
    struct row {
        fake::call_id failing;
        bool reading;
    };
    const row rows[] = {{fake::RegOpenKeyExA, true}, {fake::RegQueryValueExA, true},
                        {fake::RegCreateKeyExA, false}, {fake::RegSetValueExA, false}};
    for (const row& r : rows) {
        ROW("%s failing", fake::call_name(r.failing));
        fake::reset();
        fake::fail(r.failing);
        if (r.reading) CHECK_EQ(get_kiv_settings_double("Fake value", -3.0), -3.0);
        else CHECK_EQ(put_kiv_settings_double("Fake value", 8.0), 0);
        // Opening or creating the key comes first, so a key exists to be closed only when the
        // later query or set is what fails. When RegOpenKeyExA or RegCreateKeyExA fails, closing
        // anything would be a mistake.
        bool opened = r.failing == fake::RegQueryValueExA || r.failing == fake::RegSetValueExA;
        CHECK_EQ(fake::calls(fake::RegCloseKey), opened ? 1 : 0);
        CHECK(fake::nothing_held());
    }
    fake::reset();
    // The value is still 4.0: it outlives fake::reset, and the failed attempts to write 8.0 left
    // nothing behind.
    CHECK_EQ(get_kiv_settings_double("Fake value", -3.0), 4.0);
    CHECK_EQ(fake::calls(fake::RegCloseKey), 1);
    CHECK(fake::nothing_held());
}

namespace {

// Adds up the calls of both widths that open, create, read or write. A test expecting 0 thereby
// rules out an ANSI export reaching the registry through the W functions as well.
int registry_calls() {
    return fake::calls(fake::RegOpenKeyExA) + fake::calls(fake::RegQueryValueExA) +
           fake::calls(fake::RegCreateKeyExA) + fake::calls(fake::RegSetValueExA) +
           fake::calls(fake::RegOpenKeyExW) + fake::calls(fake::RegQueryValueExW) +
           fake::calls(fake::RegCreateKeyExW) + fake::calls(fake::RegSetValueExW);
}

}  // namespace

TEST_CASE("settings: a value name past the registry's limit reaches no registry call") {
    // One past the limit of 16,383, two past it, and 65,536, whose low sixteen bits are all zero,
    // so a length cut to 16 bits would pass as an empty name.
    for (size_t length : {16384u, 16385u, 65536u}) {
        ROW("%u-byte name", static_cast<unsigned>(length));
        const std::string name(length, 'n');
        fake::reset();
        CHECK_EQ(get_kiv_settings_double(name.c_str(), -3.0), -3.0);
        CHECK_EQ(put_kiv_settings_double(name.c_str(), 8.0), 0);
        CHECK_EQ(registry_calls(), 0);
    }
    const std::string longest(16383, 'n');
    fake::reset();
    // The longest accepted name makes the round trip: put reports -1 and get reads the 8.0 back,
    // so the limit itself is inside the range.
    CHECK_EQ(put_kiv_settings_double(longest.c_str(), 8.0), -1);
    CHECK_EQ(get_kiv_settings_double(longest.c_str(), -3.0), 8.0);
    // A name within the limit in bytes is within it in characters: not counted.
    CHECK_EQ(fake::calls(fake::MultiByteToWideChar), 0);
    CHECK(fake::nothing_held());
}

TEST_CASE("settings: a long name whose characters cannot be counted reaches no registry call") {
    // One byte over the limit may still be few enough characters in a multibyte code page, so the
    // name has to be counted before it is refused. If the count fails, the name is treated as too
    // long.
    const std::string name(16384, 'n');
    fake::reset();
    fake::fail(fake::MultiByteToWideChar, 1, 2);
    CHECK_EQ(get_kiv_settings_double(name.c_str(), -3.0), -3.0);
    CHECK_EQ(put_kiv_settings_double(name.c_str(), 8.0), 0);
    // One attempt to count for the get and one for the put.
    CHECK_EQ(fake::calls(fake::MultiByteToWideChar), 2);
    CHECK_EQ(registry_calls(), 0);
    CHECK(fake::nothing_held());
}

TEST_CASE("settings: a UTF-16 name of more than 16,383 units reaches no registry call, uncounted") {
    for (size_t length : {16384u, 65536u}) {
        ROW("%u-unit name", static_cast<unsigned>(length));
        // Each of these characters is a single UTF-16 unit, so the string length is already the
        // figure that the limit applies to and no conversion is needed.
        const std::wstring name(length, L'\u0100');
        fake::reset();
        CHECK_EQ(get_kiv_settings_double_w(name.c_str(), -3.0), -3.0);
        CHECK_EQ(put_kiv_settings_double_w(name.c_str(), 8.0), 0);
        CHECK_EQ(registry_calls(), 0);
        CHECK_EQ(fake::calls(fake::MultiByteToWideChar), 0);
    }
    const std::wstring longest(16383, L'\u0100');
    fake::reset();
    CHECK_EQ(put_kiv_settings_double_w(longest.c_str(), 8.0), -1);
    CHECK_EQ(get_kiv_settings_double_w(longest.c_str(), -3.0), 8.0);
    // The name must go through the W function: an ANSI code page need not have this character.
    CHECK_EQ(fake::calls(fake::RegSetValueExW), 1);
    CHECK_EQ(fake::calls(fake::RegSetValueExA), 0);
    CHECK(fake::nothing_held());
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
