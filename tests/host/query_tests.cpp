// The queries for real under Wine, in both widths: the prefix's file system
// and locale. "queries:" cases share the suite's prefix; the "queries own
// separator:" case sets the user's decimal separator and runs in a prefix
// of its own.
#include <windows.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "check.h"
#include "fixtures.h"
#include "host_buffer.h"
#include "library.h"

namespace {

// CREATE_ALWAYS empties a file left by an earlier run, so the cases can be repeated in the same
// prefix. The handle is closed at once because only the file's existence matters to the probes.
void make_file(const char* path) { CloseHandle(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)); }

struct probe_answer {
    int directory;
    int file;
    bool unchanged;  // the text and the guard bytes after it
};

// Runs both narrow probes on one writable copy of the path and compares the whole copy after each
// call. The result after the first call is kept apart, since a change that the second call
// happened to undo would not show in a single comparison at the end.
probe_answer probe(const std::string& path) {
    std::vector<char> text(path.begin(), path.end());
    text.push_back('\0');
    // The guard starts right after the terminator, so a probe that lengthened the text in place
    // would overwrite a 'G'. For "C:\" the copy is 3 + 1 + 8 = 12 bytes.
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

TEST_CASE("queries: probes of the prefix's real file system, in both widths") {
    // Parent before child: CreateDirectoryA makes only the last folder of a path. The results go
    // unchecked because the folders may exist already.
    CreateDirectoryA("C:\\Probe", nullptr);
    CreateDirectoryA("C:\\Probe\\dir", nullptr);
    make_file("C:\\Probe\\file.txt");
    make_file("C:\\Probe\\other.txt");
    // The rows "file.txt", "*", "\" and "/" are resolved against this directory or its drive, so
    // their answers depend on this call.
    REQUIRE(SetCurrentDirectoryA("C:\\Probe"));
    // 9 + 300 = 309 characters, past MAX_PATH (260), and nothing of that name is created, so both
    // probes must answer 0.
    std::string long_path = "C:\\Probe\\" + std::string(300, 'a');
    struct row {
        std::string path;
        int directory;
        int file;
    };
    // No row expects 1 from both probes: a path is a directory, a file or neither.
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
        // Widening unit by unit is right only while the rows stay plain ASCII; other text belongs
        // in the wide-only case below.
        const std::wstring wide(r.path.begin(), r.path.end());
        CHECK_EQ(dozova().is_a_directory_w(wide.c_str()), r.directory);
        CHECK_EQ(dozova().is_a_file_w(wide.c_str()), r.file);
    }
}

TEST_CASE("queries: probes of names outside the code page, of paths past 260 units and of the \\\\?\\ form") {
    const std::wstring katakana_folder = L"C:\\\u30D5\u30A9\u30EB\u30C0";
    make_files(katakana_folder, {L"\u65E5\u672C\u8A9E.txt"});
    // C:\LongPaths, five folders of 50 units, then a file: 313 units.
    std::wstring folder = L"C:\\LongPaths";
    // Each turn adds a separator and 50 equal letters, 'a' to 'e'. The folder alone comes to 12 +
    // 5 * 51 = 267 units, so the rows that name it are past 260 too, while each single name stays
    // short enough for the file system.
    for (int i = 0; i < 5; ++i) folder += L"\\" + std::wstring(50, static_cast<wchar_t>(L'a' + i));
    make_folders(folder);
    const std::wstring file = folder + L"\\" + std::wstring(40, L'f') + L".txt";
    CloseHandle(CreateFileW((L"\\\\?\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    REQUIRE(file.size() >= 300);
    // As long as the existing file's path and in the same folder, so only the name can account for
    // the different answers.
    const std::wstring missing = folder + L"\\" + std::wstring(40, L'm') + L".txt";
    struct row {
        std::wstring path;
        int directory, regular_file;
    };
    const row rows[] = {
        {katakana_folder + L"\\\u65E5\u672C\u8A9E.txt", 0, 1},
        {katakana_folder, 1, 0},
        {katakana_folder + L"\\", 1, 0},
        {katakana_folder + L"/", 1, 0},
        {file, 0, 1},
        {L"\\\\?\\" + file, 0, 1},
        {folder, 1, 0},
        {folder + L"\\", 1, 0},
        {folder + L"/", 1, 0},
        {L"\\\\?\\" + folder, 1, 0},
        {L"\\\\?\\" + folder + L"\\", 1, 0},
        {missing, 0, 0},
        {L"\\\\?\\" + missing, 0, 0},
        {L"\\\\?\\C:\\", 1, 0},
        {L"\\\\?\\C:", 0, 0},
        {L"\\\\?\\C:\\*", 0, 0},
        {folder + L"\\*", 0, 0},
        {L"C:\\", 1, 0},
    };
    for (const row& r : rows) {
        // The long rows look alike once cut to 40 units; the size in the label helps to tell them
        // apart.
        ROW("%s (%u units)", check::utf8(r.path.substr(0, 40)).c_str(), static_cast<unsigned>(r.path.size()));
        // The probes take const text and leave it as it was.
        const std::wstring before = r.path;
        CHECK_EQ(dozova().is_a_directory_w(r.path.c_str()), r.directory);
        CHECK_EQ(dozova().is_a_file_w(r.path.c_str()), r.regular_file);
        CHECK_EQ(r.path, before);
    }
}

TEST_CASE("queries: a null path is neither, in both widths") {
    CHECK_EQ(dozova().is_a_directory(nullptr), 0);
    CHECK_EQ(dozova().is_a_file(nullptr), 0);
    CHECK_EQ(dozova().is_a_directory_w(nullptr), 0);
    CHECK_EQ(dozova().is_a_file_w(nullptr), 0);
}

TEST_CASE("queries: character tests, the 52 letters only, over -1..256 and the extremes") {
    std::vector<int> codes;
    for (int c = -1; c <= 256; ++c) codes.push_back(c);
    // -191, 0x141 and 0x10041 all have the low byte 0x41, 'A', and 0x161 has that of 'a'. A test
    // that cut its argument to a byte would take them for letters; the expected answer is 0.
    for (int c : {INT_MIN, INT_MIN + 1, -256, -191, 0x141, 0x161, 0x10041, INT_MAX}) codes.push_back(c);
    for (int c : codes) {
        ROW("code %d", c);
        int upper = c >= 'A' && c <= 'Z';
        int lower = c >= 'a' && c <= 'z';
        CHECK_EQ(dozova().is_uppercase(c), upper);
        CHECK_EQ(dozova().is_lowercase(c), lower);
    }
    for (int a : codes) {
        // 0xC9 and 0xE9 are a capital and small pair in Latin-1, yet count as no letters here. The
        // last partner, a itself, covers equal codes, which are never mixed.
        for (int b : {static_cast<int>('A'), static_cast<int>('z'), static_cast<int>('m'), static_cast<int>('Q'), 0xC9, 0xE9, -1, 256, a}) {
            ROW("codes %d and %d, in both orders", a, b);
            // The two letters need not be the same one: 'A' with 'z' gives 1, 'A' with 'Q' gives
            // 0.
            int expected = ((a >= 'A' && a <= 'Z') && (b >= 'a' && b <= 'z')) ||
                           ((a >= 'a' && a <= 'z') && (b >= 'A' && b <= 'Z'));
            CHECK_EQ(dozova().is_mixed_case(a, b), expected);
            CHECK_EQ(dozova().is_mixed_case(b, a), expected);
        }
    }
}

TEST_CASE("queries: decimal_pt and decimal_pt_w: the user's separator, the zero-size call, too small a buffer, a null buffer") {
    const char* expected_text = getenv("DOZOVA_EXPECT_DECIMAL");
    const std::string narrow = expected_text ? expected_text : ".";
    const std::wstring expected(narrow.begin(), narrow.end());
    // The returned count includes the terminator: for "." it is 2.
    const int needed = static_cast<int>(expected.size() + 1);
    for (width w : {width::ansi, width::wide}) {
        ROW("%s", name_of(w));
        // Takes the size apart from the buffer, so a call can claim less room than the 8 units
        // that are there, or pass null with a nonzero size.
        auto decimal_pt = [&](host_buffer* buffer, int size) {
            if (w == width::ansi) return dozova().decimal_pt(buffer ? buffer->ansi() : nullptr, size);
            return dozova().decimal_pt_w(buffer ? buffer->wide() : nullptr, size);
        };
        host_buffer buffer(w, 8, L'G');
        CHECK_EQ(decimal_pt(&buffer, 8), needed);
        CHECK_EQ(buffer.text(), expected);
        // Units past the terminator must be untouched: with "." that leaves 8 - 1 - 1 = 6 of 'G'.
        CHECK_EQ(buffer.units(expected.size() + 1), std::wstring(8 - expected.size() - 1, L'G'));

        host_buffer zero(w, 8, L'G');
        CHECK_EQ(decimal_pt(&zero, 0), needed);
        // A size of zero still puts a terminator in the first unit, so a caller passing a non-null
        // pointer needs room for one unit even then.
        CHECK_EQ(zero.units(0, 2), std::wstring(L"\0G", 2));

        // Too small for the separator and its terminator: Wine writes the
        // separator alone and fails; the caller gets an empty text.
        host_buffer one(w, 8, L'G');
        CHECK_EQ(decimal_pt(&one, 1), 0);
        CHECK_EQ(one.units(0, 2), std::wstring(L"\0G", 2));

        // Null with a nonzero size fails with 0 rather than giving the needed count.
        CHECK_EQ(decimal_pt(nullptr, 8), 0);
    }
}

TEST_CASE("queries own separator: decimal_pt_w gives the user's own separator U+066B, outside the code page") {
    REQUIRE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L"\u066B"));
    wchar_t buffer[8];
    wmemset(buffer, L'G', 8);
    CHECK_EQ(dozova().decimal_pt_w(buffer, 8), 2);
    // The length 3 is given explicitly, because the text holds a terminator in the middle and
    // would otherwise be compared only up to it.
    CHECK_EQ(std::wstring(buffer, 3), std::wstring(L"\u066B\0G", 3));
    CHECK_EQ(dozova().decimal_pt_w(buffer, 0), 2);
    // Filled again so that the checks below see what the one-unit call writes, not what the
    // earlier calls left.
    wmemset(buffer, L'G', 8);
    CHECK_EQ(dozova().decimal_pt_w(buffer, 1), 0);
    CHECK_EQ(buffer[0], L'\0');
    CHECK_EQ(buffer[1], L'G');
    CHECK_EQ(dozova().decimal_pt_w(nullptr, 8), 0);
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 120, prepare_host); }
