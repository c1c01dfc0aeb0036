// The settings store for real under Wine, in both widths: the prefix's
// registry.
#include <windows.h>

#include <float.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "check.h"
#include "host_buffer.h"
#include "library.h"

namespace {

const char settings_key[] = DOZOVA_SETTINGS_KEY;
// The empty wide literal joined to the macro makes the whole string wide, so both constants come
// from one spelling of the key.
const wchar_t wide_settings_key[] = L"" DOZOVA_SETTINGS_KEY;

// The result is ignored, because a key that is not there is just what is wanted. The case that
// calls this checks for itself that the key is gone.
void delete_settings_key() {
    RegDeleteKeyA(HKEY_CURRENT_USER, settings_key);
}

std::string bytes_of(double v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); }

}  // namespace

TEST_CASE("settings: the default before the key exists, then the key made on first write") {
    delete_settings_key();
    HKEY key;
    // If the key were still there, the default read next would say nothing about a missing key.
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, settings_key, 0, KEY_READ, &key) != ERROR_SUCCESS);
    CHECK_EQ(dozova().get_kiv_settings_double("Ratio", 2.5), 2.5);
    // put answers -1 when the value was stored; the cases on overlong names show 0 for one it
    // refuses.
    CHECK_EQ(dozova().put_kiv_settings_double("Ratio", 1.5), -1);
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, settings_key, 0, KEY_READ, &key) == ERROR_SUCCESS);
    DWORD type = 0;
    // Larger than the 8 bytes expected, so that a longer value would show in size instead of only
    // failing the query.
    unsigned char data[16];
    DWORD size = sizeof data;
    CHECK_EQ(RegQueryValueExA(key, "Ratio", nullptr, &type, data, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    CHECK_EQ(type, static_cast<DWORD>(REG_BINARY));
    CHECK_EQ(size, 8u);
    // 1.5 is 0x3FF8000000000000, here with its lowest byte first as x86 keeps it in memory.
    const unsigned char one_and_a_half[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    CHECK(memcmp(data, one_and_a_half, 8) == 0);
    CHECK_EQ(dozova().get_kiv_settings_double("Ratio", 2.5), 1.5);
    // Now the key exists and only the value is missing, which must give the default as well.
    CHECK_EQ(dozova().get_kiv_settings_double("Never written", -7.0), -7.0);
}

TEST_CASE("settings: round trips keep all 8 bytes") {
    const double values[] = {0.0, -0.0, 1.0, -1.5, HUGE_VAL, -HUGE_VAL, NAN, DBL_MAX, -DBL_MAX,
                             DBL_MIN, 4.9406564584124654e-324, 0.1, 1e300, -1e-300};
    for (double v : values) {
        ROW("value %.17g", v);
        CHECK_EQ(dozova().put_kiv_settings_double("Round trip", v), -1);
        // 42.0 is not among the values, so a read that fell back on the default cannot pass for a
        // round trip.
        double back = dozova().get_kiv_settings_double("Round trip", 42.0);
        CHECK_EQ(bytes_of(back), bytes_of(v));
    }
}

// The eight bytes a host passes are the eight bytes stored, a signalling
// NaN's too (a host may keep a 64-bit pattern in a double). On x86 the call
// passes them as two integers, so that no x87 load of this program's own
// quiets them on the way.
TEST_CASE("settings: put stores the host's eight bytes as they are, a signalling NaN's too") {
    // Each has all exponent bits set, a fraction that is not zero, and bit 51, the quiet bit,
    // clear. Quieting would set that bit and turn 0x7ff0000000000001 into 0x7ff8000000000001.
    const uint64_t patterns[] = {0x7ff0000000000001ull, 0xfff7ffffffffffffull, 0x7ff4000000000000ull,
                                 0xfff0000000000001ull};
    for (bool wide : {false, true}) {
        for (uint64_t bits : patterns) {
            // Printed in two halves, because unsigned long has 32 bits on Windows.
            ROW("%s, %08lx%08lx", wide ? "put_kiv_settings_double_w" : "put_kiv_settings_double",
                static_cast<unsigned long>(bits >> 32), static_cast<unsigned long>(bits));
#ifdef _WIN64
            double value;
            // Copies the pattern; a conversion from the integer would give a double of about that
            // number instead.
            memcpy(&value, &bits, 8);
            int result = wide ? dozova().put_kiv_settings_double_w(L"Pattern", value)
                              : dozova().put_kiv_settings_double("Pattern", value);
#else
            using put_a = int(__stdcall*)(const char*, uint32_t, uint32_t);
            using put_w = int(__stdcall*)(const wchar_t*, uint32_t, uint32_t);
            // __stdcall puts the later argument at the higher address, so low followed by high
            // lies on the stack just as a double would. 0x7ff4000000000000 goes as 0 and
            // 0x7ff40000.
            const uint32_t low = static_cast<uint32_t>(bits), high = static_cast<uint32_t>(bits >> 32);
            // Found by name, as a host that declares the bytes so would.
            int result = wide ? reinterpret_cast<put_w>(reinterpret_cast<void*>(GetProcAddress(
                                    dozova().module, "put_kiv_settings_double_w")))(L"Pattern", low, high)
                              : reinterpret_cast<put_a>(reinterpret_cast<void*>(GetProcAddress(
                                    dozova().module, "put_kiv_settings_double")))("Pattern", low, high);
#endif
            CHECK_EQ(result, -1);
            HKEY key;
            REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, settings_key, 0, KEY_READ, &key) == ERROR_SUCCESS);
            // Read straight from the registry into an integer: on x86 a double returned by the get
            // function would come through an x87 register, which can quiet the NaN before it is
            // compared.
            uint64_t stored = 0;
            DWORD size = 8;
            CHECK_EQ(RegQueryValueExA(key, "Pattern", nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size),
                     ERROR_SUCCESS);
            RegCloseKey(key);
            CHECK_EQ(stored, bits);
        }
    }
}

TEST_CASE("settings: a null and an empty name are the key's unnamed value") {
    // Written by the null name and read by the empty one, then the other way round with another
    // number, so each spelling is shown to reach the same value for writing and for reading.
    CHECK_EQ(dozova().put_kiv_settings_double(nullptr, 3.25), -1);
    CHECK_EQ(dozova().get_kiv_settings_double("", 0.0), 3.25);
    CHECK_EQ(dozova().put_kiv_settings_double("", -6.5), -1);
    CHECK_EQ(dozova().get_kiv_settings_double(nullptr, 0.0), -6.5);
    HKEY key;
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, settings_key, 0, KEY_READ, &key) == ERROR_SUCCESS);
    double stored = 0;
    DWORD size = 8;
    // To the registry itself a null name is the unnamed value, which confirms where the number was
    // put.
    CHECK_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    CHECK_EQ(stored, -6.5);
}

TEST_CASE("settings: data other than 8 bytes reads as the default") {
    HKEY key;
    // Opens the key or makes it if it is missing, so this case does not depend on an earlier one.
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, settings_key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    // 10 bytes are nine digits and the NUL; the next value has the nine alone. Both are longer
    // than a double and must not be cut down to their first 8 bytes.
    RegSetValueExA(key, "Long text", 0, REG_SZ, reinterpret_cast<const BYTE*>("123456789"), 10);
    RegSetValueExA(key, "Nine bytes", 0, REG_BINARY, reinterpret_cast<const BYTE*>("123456789"), 9);
    // These are the bytes of 1.5 as a float, which must not be taken for a number either.
    const unsigned char four[4] = {0, 0, 0xC0, 0x3F};
    RegSetValueExA(key, "Short", 0, REG_BINARY, four, 4);
    // The length 0 stores a value that exists but holds nothing; the pointer's bytes are not used.
    RegSetValueExA(key, "Empty", 0, REG_BINARY, four, 0);
    RegCloseKey(key);
    CHECK_EQ(dozova().get_kiv_settings_double("Long text", 9.5), 9.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Nine bytes", 9.5), 9.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Short", 9.5), 9.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Empty", 9.5), 9.5);
}

TEST_CASE("settings: the type is not examined: any 8 bytes the read gives are a double") {
    HKEY key;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, settings_key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    // Differs from the default 9.5 used below, so a match proves that the stored bytes were read.
    const double stored = -2.75;
    struct row {
        const char* name;
        DWORD type;
    };
    const row rows[] = {{"As qword", REG_QWORD}, {"As binary", REG_BINARY}, {"As none", REG_NONE}};
    for (const row& r : rows)
        RegSetValueExA(key, r.name, 0, r.type, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
    RegCloseKey(key);
    for (const row& r : rows) {
        ROW("%s", r.name);
        CHECK_EQ(dozova().get_kiv_settings_double(r.name, 9.5), stored);
    }
    // A text value's bytes are text to the system: written as UTF-16, its
    // ANSI read gives them converted to the code page, as Windows does.
    const row texts[] = {{"As text", REG_SZ}, {"As expandable text", REG_EXPAND_SZ}, {"As texts", REG_MULTI_SZ}};
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, settings_key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    for (const row& r : texts) {
        wchar_t name[32];
        MultiByteToWideChar(CP_ACP, 0, r.name, -1, name, 32);
        // Written through the wide function so that the 8 bytes go in unconverted. Those of -2.75
        // make the four UTF-16 units 0, 0, 0 and 0xC006; in a single-byte code page the ANSI read
        // gives four bytes for them, not 8, and so the default.
        RegSetValueExW(key, name, 0, r.type, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
    }
    RegCloseKey(key);
    for (const row& r : texts) {
        ROW("%s", r.name);
        CHECK_EQ(dozova().get_kiv_settings_double(r.name, 9.5), 9.5);
    }
}

TEST_CASE("settings: a name outside the code page is its own value, its best-fit neighbour another") {
    // In code page 1252 the nearest letter to U+0100 is A. A name forced into the code page would
    // become Alpha, and the put of 2.5 below would overwrite the 1.5.
    const std::wstring macron_name = L"\u0100lpha";
    CHECK_EQ(dozova().put_kiv_settings_double_w(macron_name.c_str(), 1.5), -1);
    CHECK_EQ(dozova().put_kiv_settings_double("Alpha", 2.5), -1);
    CHECK_EQ(dozova().get_kiv_settings_double_w(macron_name.c_str(), 0.0), 1.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Alpha", 0.0), 2.5);
    // A name the code page has is the same value through both.
    CHECK_EQ(dozova().get_kiv_settings_double_w(L"Alpha", 0.0), 2.5);
    // Two more names that 1252 would bring down to a and A. The registry ignores case in names, so
    // they would end up as one value and the first read would give 4.5.
    CHECK_EQ(dozova().put_kiv_settings_double_w(L"\u0101", 3.5), -1);
    CHECK_EQ(dozova().put_kiv_settings_double_w(L"\u0102", 4.5), -1);
    CHECK_EQ(dozova().get_kiv_settings_double_w(L"\u0101", 0.0), 3.5);
    CHECK_EQ(dozova().get_kiv_settings_double_w(L"\u0102", 0.0), 4.5);

    HKEY key;
    REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, wide_settings_key, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS);
    double stored = 0;
    DWORD type = 0, size = sizeof stored;
    // Looks the value up under its Unicode name without the library, to show that it is stored
    // under exactly that name.
    CHECK_EQ(RegQueryValueExW(key, macron_name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size),
             ERROR_SUCCESS);
    CHECK_EQ(type, static_cast<DWORD>(REG_BINARY));
    CHECK_EQ(size, 8u);
    CHECK_EQ(stored, 1.5);
    // Takes the four names out again, so that no later case or run finds them.
    for (const wchar_t* name : {macron_name.c_str(), L"Alpha", L"\u0101", L"\u0102"}) RegDeleteValueW(key, name);
    RegCloseKey(key);
}

TEST_CASE("settings: a value name past the registry's limit leaves every value alone, in both widths") {
    // Wine wraps a name of 65,536 characters round to the unnamed value.
    for (width w : {width::ansi, width::wide}) {
        ROW("%s", name_of(w));
        // The name of length characters, in a letter of the code page in A and one outside it in W.
        auto name = [&](size_t length) { return std::wstring(length, w == width::ansi ? L'n' : L'\u0100'); };
        // put and get take the name in UTF-16 for both widths and turn it into code page text only
        // for the ANSI functions, so the checks below are written once.
        auto put = [&](const std::wstring& value_name, double value) {
            return w == width::ansi
                       ? dozova().put_kiv_settings_double(code_page_text(value_name.c_str()).c_str(), value)
                       : dozova().put_kiv_settings_double_w(value_name.c_str(), value);
        };
        auto get = [&](const std::wstring& value_name, double default_value) {
            return w == width::ansi
                       ? dozova().get_kiv_settings_double(code_page_text(value_name.c_str()).c_str(), default_value)
                       : dozova().get_kiv_settings_double_w(value_name.c_str(), default_value);
        };
        // The unnamed value, by a null name and by an empty one.
        CHECK_EQ(w == width::ansi ? dozova().put_kiv_settings_double(nullptr, 4.5)
                                  : dozova().put_kiv_settings_double_w(L"", 4.5),
                 -1);
        // The longest name allowed has to work, or the refusals below could come from a limit set
        // too low.
        const std::wstring longest = name(DOZOVA_SETTINGS_NAME_MAX);
        CHECK_EQ(put(longest, 1.25), -1);
        CHECK_EQ(get(longest, 9.5), 1.25);
        // One past the limit, then longer ones that a 16-bit count would get wrong: 65,536 comes
        // round to 0, the unnamed value, and 65,537 to 1, a name of one character.
        for (size_t length : {size_t{DOZOVA_SETTINGS_NAME_MAX} + 1, size_t{32767}, size_t{65536}, size_t{65537}}) {
            ROW("a name of %u", static_cast<unsigned>(length));
            const std::wstring too_long = name(length);
            // Refused with 0, and -8.0 must not turn up anywhere: the name itself still reads as
            // the default, and the unnamed value keeps the 4.5 written before the loop.
            CHECK_EQ(put(too_long, -8.0), 0);
            CHECK_EQ(get(too_long, 9.5), 9.5);
            CHECK_EQ(w == width::ansi ? dozova().get_kiv_settings_double(nullptr, 0.0)
                                      : dozova().get_kiv_settings_double_w(nullptr, 0.0),
                     4.5);
        }
        HKEY key;
        REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, wide_settings_key, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS);
        // The same letters name the value in both widths, so the wide function removes it in the
        // ANSI round too.
        RegDeleteValueW(key, longest.c_str());
        RegCloseKey(key);
    }
}

TEST_CASE("settings: in a double-byte code page the limit counts characters, not bytes") {
    // Run with a Japanese locale (code page 932) to mean anything; elsewhere
    // 0x82 is no lead byte.
    if (const char* wanted = getenv("DOZOVA_EXPECT_CODE_PAGE")) REQUIRE(CHECK_EQ(GetACP(), strtoul(wanted, nullptr, 10)));
    // Without double-byte characters the case ends here and passes with only a note.
    // DOZOVA_EXPECT_CODE_PAGE is there to make a run in the wrong locale fail above instead.
    if (!IsDBCSLeadByte(0x82)) {
        printf("    code page %u has no double-byte characters: nothing to check\n", GetACP());
        return;
    }
    const std::string a = "\x82\xa0";  // U+3042, two bytes in code page 932
    // Counts whole characters and adds both bytes of each, so a name is never cut between a lead
    // byte and its trail byte.
    auto repeated = [&](size_t characters) {
        std::string name;
        for (size_t i = 0; i < characters; ++i) name += a;
        return name;
    };
    // The unnamed value stands guard as in the case before: each row checks that neither a stored
    // name nor a refused one has touched it.
    CHECK_EQ(dozova().put_kiv_settings_double(nullptr, 4.5), -1);
    const size_t max = DOZOVA_SETTINGS_NAME_MAX;
    struct row {
        std::string name;
        size_t characters;
        bool fits;
    };
    // The limit is 16,383 characters. The third row has 16,384 bytes, one more than that number,
    // yet only 8,192 characters, so a limit on bytes would wrongly refuse it. The fifth is one
    // character too long through a single-byte n, at 32,767 bytes.
    const row rows[] = {
        {repeated(max), max, true},            // 32,766 bytes
        {repeated(max - 1) + "n", max, true},  // 32,765 bytes
        {repeated(8192), 8192, true},          // 16,384 bytes
        {repeated(max + 1), max + 1, false},
        {repeated(max) + "n", max + 1, false},
    };
    for (const row& r : rows) {
        ROW("%u characters in %u bytes", static_cast<unsigned>(r.characters), static_cast<unsigned>(r.name.size()));
        CHECK_EQ(dozova().put_kiv_settings_double(r.name.c_str(), 1.25), r.fits ? -1 : 0);
        CHECK_EQ(dozova().get_kiv_settings_double(r.name.c_str(), 9.5), r.fits ? 1.25 : 9.5);
        CHECK_EQ(dozova().get_kiv_settings_double(nullptr, 0.0), 4.5);
        // A refused name was never stored, so there is nothing to look up in the registry.
        if (!r.fits) continue;
        // The value the registry holds under the same name in Unicode.
        std::wstring wide(r.characters, L'\x3042');
        // The last byte decides: the two-byte character ends in 0xA0, so an n there can only be
        // the letter added to the row.
        if (r.name.back() == 'n') wide.back() = L'n';
        HKEY key;
        REQUIRE(RegOpenKeyExW(HKEY_CURRENT_USER, wide_settings_key, 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS);
        double stored = 0;
        DWORD size = sizeof stored;
        // Finding 1.25 under the Unicode name shows that the whole name was converted and stored,
        // not a shortened one that get would shorten in the same way.
        CHECK_EQ(RegQueryValueExW(key, wide.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size),
                 ERROR_SUCCESS);
        RegCloseKey(key);
        CHECK_EQ(stored, 1.25);
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_host); }
