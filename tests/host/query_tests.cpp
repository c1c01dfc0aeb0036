// The queries and the settings store for real under Wine: the prefix's file
// system, locale and registry.
#include <windows.h>

#include <float.h>
#include <math.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "check.h"
#include "library.h"

namespace {

void make_file(const char* path) { CloseHandle(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)); }

struct probe_answer {
    int directory;
    int file;
    bool unchanged;  // the text and the guard bytes after it
};

probe_answer probe(const std::string& path) {
    std::vector<char> text(path.begin(), path.end());
    text.push_back('\0');
    text.insert(text.end(), 8, 'G');
    const std::vector<char> before = text;
    probe_answer a{};
    a.directory = dozova().is_a_directory(text.data());
    bool same_after_directory = text == before;
    a.file = dozova().is_a_file(text.data());
    a.unchanged = same_after_directory && text == before;
    return a;
}

const char settings_key[] = "SOFTWARE\\VB and VBA Program Settings\\kiv\\Settings";

void delete_settings_key() {
    RegDeleteKeyA(HKEY_CURRENT_USER, settings_key);
}

std::vector<unsigned char> bytes_of(double v) {
    std::vector<unsigned char> b(8);
    memcpy(b.data(), &v, 8);
    return b;
}

}  // namespace

TEST_CASE("probes: the prefix's real file system") {
    CreateDirectoryA("C:\\Probe", nullptr);
    CreateDirectoryA("C:\\Probe\\dir", nullptr);
    make_file("C:\\Probe\\file.txt");
    make_file("C:\\Probe\\other.txt");
    REQUIRE(SetCurrentDirectoryA("C:\\Probe"));
    std::string long_path = "C:\\Probe\\" + std::string(300, 'a');
    struct row {
        std::string path;
        int directory;
        int file;
    };
    const row rows[] = {
        {"C:\\", 1, 0},                  // a drive root, found by the root rule
        {"c:\\", 1, 0},
        {"\\", 1, 0},                    // the current drive's root
        {"C:", 0, 0},                    // a bare drive is neither
        {"C:\\Probe", 1, 0},
        {"C:\\Probe\\", 1, 0},           // one trailing backslash is dropped
        {"C:\\Probe\\\\", 0, 0},         // only one is
        {"C:/Probe", 1, 0},
        {"C:/Probe/dir", 1, 0},
        {"C:\\Probe\\dir", 1, 0},
        {"C:\\Probe\\file.txt", 0, 1},
        {"C:\\Probe\\file.txt\\", 0, 0}, // a file with a trailing backslash is not a file
        {"C:/Probe/file.txt", 0, 1},
        {"file.txt", 0, 1},              // relative to the current directory
        {"C:\\Probe\\*.txt", 0, 0},      // wildcards, though matches exist
        {"C:\\Probe\\file.tx?", 0, 0},
        {"*", 0, 0},
        {"", 0, 0},
        {"C:\\Probe\\missing", 0, 0},
        {"Q:\\", 0, 0},                  // no such drive
        {"Q:\\Probe", 0, 0},
        {"\\\\server\\share\\", 0, 0},   // a share root that does not exist
        {long_path, 0, 0},
        {long_path + "\\", 0, 0},
    };
    for (const row& r : rows) {
        probe_answer a = probe(r.path);
        bool ok = CHECK_EQ(a.directory, r.directory);
        ok = CHECK_EQ(a.file, r.file) && ok;
        ok = CHECK(a.unchanged) && ok;
        if (!ok) printf("      path \"%s\"\n", r.path.substr(0, 60).c_str());
    }
}

TEST_CASE("probes: a null path is neither") {
    CHECK_EQ(dozova().is_a_directory(nullptr), 0);
    CHECK_EQ(dozova().is_a_file(nullptr), 0);
}

TEST_CASE("character tests: the 52 letters only, over -1..256 and the extremes") {
    std::vector<int> codes;
    for (int c = -1; c <= 256; ++c) codes.push_back(c);
    for (int c : {INT_MIN, INT_MIN + 1, -256, -191, 0x141, 0x161, 0x10041, INT_MAX}) codes.push_back(c);
    for (int c : codes) {
        int upper = c >= 'A' && c <= 'Z';
        int lower = c >= 'a' && c <= 'z';
        if (!CHECK_EQ(dozova().is_uppercase(c), upper)) printf("      code %d\n", c);
        if (!CHECK_EQ(dozova().is_lowercase(c), lower)) printf("      code %d\n", c);
    }
    for (int a : codes) {
        for (int b : {static_cast<int>('A'), static_cast<int>('z'), static_cast<int>('m'), static_cast<int>('Q'), 0xC9, 0xE9, -1, 256, a}) {
            int expected = ((a >= 'A' && a <= 'Z') && (b >= 'a' && b <= 'z')) ||
                           ((a >= 'a' && a <= 'z') && (b >= 'A' && b <= 'Z'));
            if (!CHECK_EQ(dozova().is_mixed_case(a, b), expected)) printf("      %d, %d\n", a, b);
            if (!CHECK_EQ(dozova().is_mixed_case(b, a), expected)) printf("      %d, %d\n", b, a);
        }
    }
}

TEST_CASE("decimal_pt: the user's separator, the zero-size call, a null buffer") {
    const char* expected_text = getenv("DOZOVA_EXPECT_DECIMAL");
    std::string expected = expected_text ? expected_text : ".";
    char buffer[8];
    memset(buffer, 'G', sizeof buffer);
    int result = dozova().decimal_pt(buffer, sizeof buffer);
    CHECK_EQ(result, static_cast<int>(expected.size() + 1));
    CHECK_EQ(static_cast<const char*>(buffer), expected.c_str());
    for (size_t i = expected.size() + 1; i < sizeof buffer; ++i) CHECK_EQ(buffer[i], 'G');

    memset(buffer, 'G', sizeof buffer);
    CHECK_EQ(dozova().decimal_pt(buffer, 0), static_cast<int>(expected.size() + 1));
    CHECK_EQ(buffer[0], '\0');
    CHECK_EQ(buffer[1], 'G');

    CHECK_EQ(dozova().decimal_pt(nullptr, 8), 0);
}

TEST_CASE("settings: the default before the key exists, then the key made on first write") {
    delete_settings_key();
    HKEY key;
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, settings_key, 0, KEY_READ, &key) != ERROR_SUCCESS);
    CHECK_EQ(dozova().get_kiv_settings_double("Ratio", 2.5), 2.5);
    CHECK_EQ(dozova().put_kiv_settings_double("Ratio", 1.5), -1);
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, settings_key, 0, KEY_READ, &key) == ERROR_SUCCESS);
    DWORD type = 0;
    unsigned char data[16];
    DWORD size = sizeof data;
    CHECK_EQ(RegQueryValueExA(key, "Ratio", nullptr, &type, data, &size), ERROR_SUCCESS);
    RegCloseKey(key);
    CHECK_EQ(type, static_cast<DWORD>(REG_BINARY));
    CHECK_EQ(size, 8u);
    const unsigned char one_and_a_half[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
    CHECK(memcmp(data, one_and_a_half, 8) == 0);
    CHECK_EQ(dozova().get_kiv_settings_double("Ratio", 2.5), 1.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Never written", -7.0), -7.0);
}

TEST_CASE("settings: round trips keep all 8 bytes") {
    const double values[] = {0.0, -0.0, 1.0, -1.5, HUGE_VAL, -HUGE_VAL, NAN, DBL_MAX, -DBL_MAX,
                             DBL_MIN, 4.9406564584124654e-324, 0.1, 1e300, -1e-300};
    for (double v : values) {
        CHECK_EQ(dozova().put_kiv_settings_double("Round trip", v), -1);
        double back = dozova().get_kiv_settings_double("Round trip", 42.0);
        if (!CHECK(bytes_of(back) == bytes_of(v))) printf("      value %.17g\n", v);
    }
}

TEST_CASE("settings: a null and an empty name are the key's unnamed value") {
    CHECK_EQ(dozova().put_kiv_settings_double(nullptr, 3.25), -1);
    CHECK_EQ(dozova().get_kiv_settings_double("", 0.0), 3.25);
    CHECK_EQ(dozova().put_kiv_settings_double("", -6.5), -1);
    CHECK_EQ(dozova().get_kiv_settings_double(nullptr, 0.0), -6.5);
    HKEY key;
    REQUIRE(RegOpenKeyExA(HKEY_CURRENT_USER, settings_key, 0, KEY_READ, &key) == ERROR_SUCCESS);
    double stored = 0;
    DWORD size = 8;
    CHECK_EQ(RegQueryValueExA(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(&stored), &size), ERROR_SUCCESS);
    RegCloseKey(key);
    CHECK_EQ(stored, -6.5);
}

TEST_CASE("settings: data other than 8 bytes reads as the default") {
    HKEY key;
    REQUIRE(RegCreateKeyExA(HKEY_CURRENT_USER, settings_key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) == ERROR_SUCCESS);
    RegSetValueExA(key, "Long text", 0, REG_SZ, reinterpret_cast<const BYTE*>("123456789"), 10);
    RegSetValueExA(key, "Nine bytes", 0, REG_BINARY, reinterpret_cast<const BYTE*>("123456789"), 9);
    const unsigned char four[4] = {0, 0, 0xC0, 0x3F};
    RegSetValueExA(key, "Short", 0, REG_BINARY, four, 4);
    RegSetValueExA(key, "Empty", 0, REG_BINARY, four, 0);
    RegCloseKey(key);
    CHECK_EQ(dozova().get_kiv_settings_double("Long text", 9.5), 9.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Nine bytes", 9.5), 9.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Short", 9.5), 9.5);
    CHECK_EQ(dozova().get_kiv_settings_double("Empty", 9.5), 9.5);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120); }
