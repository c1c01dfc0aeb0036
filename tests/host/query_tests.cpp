// The queries for real under Wine: the prefix's file system and locale.
#include <windows.h>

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

}  // namespace

TEST_CASE("probes: the prefix's real file system, in both widths") {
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
        {"C:/Probe/", 1, 0},             // a forward slash is a separator too
        {"C:\\Probe/", 1, 0},
        {"C:/Probe//", 0, 0},
        {"C:/Probe/\\", 0, 0},
        {"C:/", 1, 0},
        {"/", 1, 0},
        {"C:/Probe", 1, 0},
        {"C:/Probe/dir", 1, 0},
        {"C:\\Probe\\dir", 1, 0},
        {"C:\\Probe\\file.txt", 0, 1},
        {"C:\\Probe\\file.txt\\", 0, 0}, // a file with a trailing backslash is not a file
        {"C:\\Probe\\file.txt/", 0, 0},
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
        ROW("path \"%s\"", r.path.substr(0, 60).c_str());
        probe_answer a = probe(r.path);
        CHECK_EQ(a.directory, r.directory);
        CHECK_EQ(a.file, r.file);
        CHECK(a.unchanged);
        const std::wstring wide(r.path.begin(), r.path.end());
        CHECK_EQ(dozova().is_a_directory_w(wide.c_str()), r.directory);
        CHECK_EQ(dozova().is_a_file_w(wide.c_str()), r.file);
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
        ROW("code %d", c);
        int upper = c >= 'A' && c <= 'Z';
        int lower = c >= 'a' && c <= 'z';
        CHECK_EQ(dozova().is_uppercase(c), upper);
        CHECK_EQ(dozova().is_lowercase(c), lower);
    }
    for (int a : codes) {
        for (int b : {static_cast<int>('A'), static_cast<int>('z'), static_cast<int>('m'), static_cast<int>('Q'), 0xC9, 0xE9, -1, 256, a}) {
            ROW("codes %d and %d, in both orders", a, b);
            int expected = ((a >= 'A' && a <= 'Z') && (b >= 'a' && b <= 'z')) ||
                           ((a >= 'a' && a <= 'z') && (b >= 'A' && b <= 'Z'));
            CHECK_EQ(dozova().is_mixed_case(a, b), expected);
            CHECK_EQ(dozova().is_mixed_case(b, a), expected);
        }
    }
}

TEST_CASE("decimal_pt: the user's separator, the zero-size call, too small a buffer, a null buffer") {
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

    // Too small for the separator and its terminator: Wine writes the
    // separator alone and fails; the caller gets an empty text.
    memset(buffer, 'G', sizeof buffer);
    CHECK_EQ(dozova().decimal_pt(buffer, 1), 0);
    CHECK_EQ(buffer[0], '\0');
    CHECK_EQ(buffer[1], 'G');

    CHECK_EQ(dozova().decimal_pt(nullptr, 8), 0);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_host); }
