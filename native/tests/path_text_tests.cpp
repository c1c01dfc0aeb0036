/*
 * Tables of paths with the answer expected from each path function, which gets nothing but the
 * text. Rows with forward slashes, doubled separators and drives that aren't letters mark where
 * the functions differ in strictness. Some tests widen the same rows to UTF-16 and expect the same
 * answer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "queries/path_text.h"

TEST(PathText, WhichTrailingSeparatorIsDropped) {
    // A forward slash is treated as a backslash is: Windows takes both.
    const std::pair<const char*, bool> rows[] = {
        {"", false},           {"\\", false},        {"\\\\", false},
        {"\\x", false},        {"C:\\", false},      {"z:\\", false},
        {"1:\\", true},        {"\xC9:\\", true},    {"@:\\", true},
        {"C:\\Windows\\", true}, {"C:\\Windows\\\\", true},
        {"C:\\Windows", false}, {"ab\\", true},
        {"a\\", true},         {"C\\\\", true},      {"\x81\\", true},
        {"/", false},          {"//", false},        {"\\/", false},        {"/\\", false},
        {"/x", false},         {"C:/", false},       {"z:/", false},        {"1:/", true},
        {"C:/Windows/", true}, {"C:\\Windows/", true}, {"C:/Windows\\", true}, {"C:/Windows//", true},
        {"C:/Windows", false}, {"a/", true},         {"C/\\", true},        {"\x81/", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(drops_trailing_separator(row.first, strlen(row.first)), row.second) << row.first;
        // Where char is signed, a byte such as 0xC9 widens to 0xFFC9, not 0x00C9; neither is a
        // drive letter, so the expected answer holds.
        std::u16string wide(row.first, row.first + strlen(row.first));
        EXPECT_EQ(drops_trailing_separator(wide.c_str(), wide.size()), row.second) << row.first << " in UTF-16";
    }
}

// is_bare_drive wants exactly two characters, the second a colon. The first needn't be a letter,
// so 1: passes.
TEST(PathText, WildcardsAndBareDrives) {
    EXPECT_TRUE(has_wildcard("C:\\*.txt"));
    EXPECT_TRUE(has_wildcard("a?"));
    EXPECT_FALSE(has_wildcard("C:\\a.txt"));
    EXPECT_FALSE(has_wildcard(""));
    EXPECT_TRUE(is_bare_drive("C:"));
    EXPECT_TRUE(is_bare_drive("1:"));
    EXPECT_FALSE(is_bare_drive("C:\\"));
    EXPECT_FALSE(is_bare_drive(":"));
    EXPECT_FALSE(is_bare_drive(""));
    EXPECT_FALSE(is_bare_drive("C"));
}

// A yes is only a maybe: a/b passes though it names no root. A no rules the path out, as for C:
// with neither stop nor separator.
TEST(PathText, OnlyPathsWithAStopOrSeparatorMayNameARoot) {
    EXPECT_TRUE(may_name_root("."));
    EXPECT_TRUE(may_name_root("a/b"));
    EXPECT_TRUE(may_name_root("\\"));
    EXPECT_FALSE(may_name_root("C:"));
    EXPECT_FALSE(may_name_root("name"));
    EXPECT_FALSE(may_name_root(""));
}

TEST(PathText, ShareRoots) {
    const std::pair<const char*, bool> rows[] = {
        {"\\\\server\\share", true},   {"\\\\server\\share\\", true},
        {"//server/share", true},      {"\\/server/share/", true},
        {"\\\\server\\share\\dir", false}, {"\\\\server\\share\\\\", false},
        {"\\\\server", false},         {"\\\\server\\", false},
        {"\\\\\\\\\\", true},          // five separators: S is the fourth, T the last
        {"\\\\\\\\", false},           // four: too short
        {"\\\\a\\b", true},            // five characters
        {"\\\\\\ab", false},           // the third is not examined; no S after it
        {"\\\\x\\y", true},
        {"C:\\share\\x", false},       {"\\a\\b\\c", false},
        {"\\\\s\\\\", true},           // an empty share name passes; the drive type judges it
    };
    for (const auto& row : rows) EXPECT_EQ(is_share_root(row.first), row.second) << row.first;
}

TEST(PathText, TheRestAfterADriveNamesARoot) {
    const std::pair<const char*, bool> rows[] = {
        {"C:", true},    {"C:\\", true},   {"C:/", true},    {"?:", true},
        {"\\", true},    {"/", true},      {"", true},       {"C:\\x", false},
        {"C:\\\\", false}, {"x", false},   {"\\\\", false},  {"ab", false},
    };
    for (const auto& row : rows) EXPECT_EQ(rest_names_root(row.first), row.second) << row.first;
}

TEST(PathText, WhatFollowsALongPathPrefix) {
    const std::pair<const char*, size_t> rows[] = {
        {"\\\\?\\C:\\a", 4}, {"\\\\?\\UNC\\s\\x", 4}, {"\\\\?\\", 4}, {"\\\\?", 0}, {"\\\\.\\C:", 0},
        {"\\\\server\\share", 0}, {"C:\\a", 0}, {"", 0}, {"?\\\\\\", 0},
    };
    for (const auto& row : rows) {
        // For const char* EXPECT_EQ compares addresses, so this checks that the result points into
        // the argument itself, 4 characters on or at its start.
        EXPECT_EQ(long_path_rest(row.first), row.first + row.second) << row.first;
        std::u16string wide(row.first, row.first + strlen(row.first));
        EXPECT_EQ(long_path_rest(wide.c_str()), wide.c_str() + row.second) << row.first;
    }
}

// Stricter than the trailing separator test: only a backslash will do, so C:/ is refused.
TEST(PathText, DriveRoots) {
    for (const char* root : {"C:\\", "z:\\"}) EXPECT_TRUE(is_drive_root(root)) << root;
    for (const char* other : {"C:", "C:\\a", "C:/", "1:\\", "\\\\?\\C:\\", "", "CC:\\"})
        EXPECT_FALSE(is_drive_root(other)) << other;
    EXPECT_TRUE(is_drive_root(u"C:\\"));
    EXPECT_FALSE(is_drive_root(u"\u0100:\\"));
}
