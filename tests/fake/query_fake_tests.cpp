// The path probes through the fake platform layer: answers the real system
// rarely gives, and every search handle released. How each failing platform
// call ends is the fault sweep's (fault_coverage_tests.cpp).
#include <windows.h>

#include <string>

#include "check.h"
#include "exports/dozova.h"
#include "fake_platform.h"
#include "windows_driver.h"

namespace {

// GetFullPathNameA and W give result and write as much of text as their
// buffer holds. A text that does not fit leaves the buffer's units undefined;
// here they are as much of it as fits, so that code which trusts them anyway
// takes a wrong root.
template <typename C>
DWORD full_path(DWORD result, const std::basic_string<C>& text, DWORD size, C* buffer) {
    std::basic_string<C> cut = text.substr(0, size ? size - 1 : 0);
    if (size > 0) memcpy(buffer, cut.c_str(), (cut.size() + 1) * sizeof(C));
    return result;
}
void full_path_is(DWORD result, const std::string& text) {
    fake::current.GetFullPathNameA = [=](LPCSTR, DWORD size, LPSTR buffer, LPSTR*) {
        return full_path(result, text, size, buffer);
    };
    fake::current.GetFullPathNameW = [=](LPCWSTR, DWORD size, LPWSTR buffer, LPWSTR*) {
        return full_path(result, fake::utf16(text), size, buffer);
    };
}

void drive_type_is(UINT type) {
    fake::current.GetDriveTypeA = [=](LPCSTR) { return type; };
    fake::current.GetDriveTypeW = [=](LPCWSTR) { return type; };
}

// is_a_directory takes a writable char pointer, so the path goes in as a private copy, never as
// the literal itself.
int directory(const std::string& path) {
    std::string text = path;
    return is_a_directory(&text[0]);
}

// Builds an entry whose attributes say plain file and whose last write time is set. The access and
// creation times stay zero unless asked for, which is how a test picks how many times the probe
// has to convert.
WIN32_FIND_DATAA entry_with_times(bool access, bool creation) {
    WIN32_FIND_DATAA entry{};
    entry.dwFileAttributes = FILE_ATTRIBUTE_ARCHIVE;
    entry.ftLastWriteTime = {0x12345678, 0x01D00000};
    if (access) entry.ftLastAccessTime = {0x12345678, 0x01D00000};
    if (creation) entry.ftCreationTime = {0x12345678, 0x01D00000};
    strcpy(entry.cFileName, "entry.txt");
    return entry;
}

}  // namespace

TEST_CASE("probes: a zero access or creation time needs no conversion") {
    // Were a zero time converted, and its conversion to fail, the entry
    // would count as not found.
    for (int mask = 0; mask < 4; ++mask) {
        ROW("access time %s, creation time %s", mask & 1 ? "set" : "zero", mask & 2 ? "set" : "zero");
        fake::reset();
        fake::every_lookup_finds(entry_with_times(mask & 1, mask & 2));
        fake::current.FileTimeToLocalFileTime = [](const FILETIME* time, FILETIME* local) {
            if (time->dwLowDateTime == 0 && time->dwHighDateTime == 0) return FALSE;
            return fake::defaults().FileTimeToLocalFileTime(time, local);
        };
        CHECK_EQ(is_a_file("C:\\entry.txt"), 1);
        CHECK(fake::nothing_held());
    }
}

TEST_CASE("probes: a found entry with a root-like rest is a directory") {
    // The entry's attributes say file; the rest after the drive says root.
    for (const char* path : {"X:\\", "X:/", "\\", "/"}) {
        ROW("path %s", path);
        fake::reset();
        fake::every_lookup_finds(entry_with_times(false, false));
        CHECK_EQ(is_a_file(path), 0);
        CHECK(fake::nothing_held());
    }
    fake::reset();
    fake::every_lookup_finds(entry_with_times(false, false));
    CHECK_EQ(directory("X:\\"), 1);
    CHECK_EQ(directory("\\"), 1);
    CHECK_EQ(directory("X:\\entry.txt"), 0);
}

TEST_CASE("probes: the root rule's full path: 0, 259 and 260 characters") {
    std::string share_259 = "\\\\server\\" + std::string(250, 's');
    REQUIRE(share_259.size() == 259);
    struct row {
        DWORD result;
        std::string text;
        int expected;
    };
    const row rows[] = {
        {0, "", 0},
        {3, "C:\\", 1},
        {259, share_259, 1},
        {260, share_259 + "x", 0},
        {300, "", 0},
    };
    for (const row& r : rows) {
        ROW("full path result %lu", r.result);
        fake::reset();
        full_path_is(r.result, r.text);
        drive_type_is(DRIVE_REMOTE);
        CHECK_EQ(directory("\\\\server\\share"), r.expected);
        CHECK(fake::nothing_held());
    }
}

TEST_CASE("probes: a share root, and a \\\\?\\ drive root, is judged by its drive type") {
    struct row {
        UINT type;
        int expected;
    };
    const row rows[] = {{DRIVE_UNKNOWN, 0}, {DRIVE_NO_ROOT_DIR, 0}, {DRIVE_REMOVABLE, 1},
                        {DRIVE_FIXED, 1}, {DRIVE_REMOTE, 1}, {DRIVE_CDROM, 1}, {DRIVE_RAMDISK, 1}};
    for (const row& r : rows) {
        ROW("drive type %u", r.type);
        fake::reset();
        full_path_is(15, "\\\\server\\share\\");
        drive_type_is(r.type);
        CHECK_EQ(directory("\\\\server\\share\\"), r.expected);
        CHECK_EQ(is_a_file("\\\\server\\share\\"), 0);
        // No entry is found for a root: its drive type alone decides.
        CHECK_EQ(is_a_directory_w(L"\\\\?\\Q:\\"), r.expected);
        CHECK_EQ(fake::calls(fake::FindFirstFileW), 1);
    }
}

TEST_CASE("probes: the share-root test's odd forms reach the drive type") {
    struct row {
        std::string full;
        int expected;
    };
    const row rows[] = {
        {"\\\\\\\\\\", 1},          // five separators
        {"//a/b", 1},
        {"\\\\server\\share\\dir", 0},
        {"\\\\server", 0},
        {"C:\\dir", 0},             // neither three characters nor a share
    };
    for (const row& r : rows) {
        ROW("full path %s", r.full.c_str());
        fake::reset();
        full_path_is(static_cast<DWORD>(r.full.size()), r.full);
        drive_type_is(DRIVE_REMOTE);
        CHECK_EQ(directory("\\\\x"), r.expected);
        CHECK_EQ(fake::calls(fake::GetDriveTypeA), r.expected);
    }
}

TEST_CASE("probes: a wildcard or a bare drive is no entry, whatever a lookup would find") {
    // A lookup of a pattern finds the first entry that matches it, and one
    // of "C:" the current directory of C:.
    WIN32_FIND_DATAA folder = entry_with_times(false, false);
    folder.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    for (const char* path : {"C:\\*.txt", "a?b", "C:"}) {
        ROW("path %s", path);
        fake::reset();
        fake::every_lookup_finds(entry_with_times(false, false));
        CHECK_EQ(is_a_file(path), 0);
        fake::every_lookup_finds(folder);
        CHECK_EQ(directory(path), 0);
        CHECK(fake::nothing_held());
    }
}

int main(int argc, char** argv) { return check::run_all(argc, argv, 60, prepare_window); }
