/*
 * Checks the order given to file names: ASCII capitals fold to lower case, then bytes compare as
 * unsigned values. A table pins chosen cases, and two loops run through the characters between the
 * two letter ranges and each pair of single non-NUL bytes. The checks go through compare and look
 * at the sign of the result alone, so the size of the number returned does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/file_selection.h"

namespace {

int sign_of(int v) { return (v > 0) - (v < 0); }

int compare(const std::string& a, const std::string& b, int sign) {
    return sign > 0 ? compare_file_names(a.c_str(), b.c_str()) : compare_file_names_descending(a.c_str(), b.c_str());
}

}  // namespace

TEST(CompareFileNames, CaseFoldsToLowerAndBytesCompareUnsigned) {
    struct row {
        std::string a, b;
        int ascending;
    };
    const row rows[] = {
        {"Alpha.txt", "beta.txt", -1},
        {"beta.txt", "notes.txt", -1},
        {"A.txt", "a2.txt", -1},      // A and a fold together; '.' < '2'
        {"_x.txt", "A.txt", -1},      // '_' sorts before every letter
        {"abc", "ABC", 0},
        {"abc", "abcd", -1},          // a prefix comes first
        {"", "a", -1},
        {"", "", 0},
        {"Z", "[", 1},                // 'Z' folds to 'z' (0x7A), after '[' (0x5B)
        {"z", "[", 1},
        {"a", "{", -1},               // '{' (0x7B) stays after the letters
        {"\xC9", "\xE9", -1},         // accented letters never fold
        {"\xE9", "f", 1},             // 0x80-0xFF compare as unsigned
        {"\x7F", "\x80", -1},
        {"\xFF", "\xFE", 1},
    };
    // A row serves three checks: a against b, b against a with the sign reversed, and the
    // descending order, reversed as well. An expected 0 stays 0 in all three.
    for (const row& r : rows) {
        EXPECT_EQ(sign_of(compare(r.a, r.b, 1)), r.ascending) << r.a << " vs " << r.b;
        EXPECT_EQ(sign_of(compare(r.b, r.a, 1)), -r.ascending) << r.b << " vs " << r.a;
        EXPECT_EQ(sign_of(compare(r.a, r.b, -1)), -r.ascending) << r.a << " vs " << r.b << " descending";
    }
}

TEST(CompareFileNames, TheSixCharactersBetweenZAndSmallASortBeforeEveryLetter) {
    for (char c : std::string("[\\]^_`")) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            EXPECT_LT(compare(std::string(1, c), std::string(1, letter), 1), 0) << c << letter;
            EXPECT_LT(compare(std::string(1, c), std::string(1, letter + 0x20), 1), 0) << c << letter;
        }
    }
}

TEST(CompareFileNames, EveryBytePairAgreesWithFoldedUnsignedOrder) {
    auto fold = [](int c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; };
    // Starts at 1, since a 0 byte would end the C string and leave an empty name. Example: 0x5A
    // ('Z') folds to 0x7A and 0x5B ('[') stays, so the difference is positive and 1 is expected.
    for (int x = 1; x < 256; ++x) {
        for (int y = 1; y < 256; ++y) {
            std::string a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
            int expected = sign_of(fold(x) - fold(y));
            ASSERT_EQ(sign_of(compare(a, b, 1)), expected) << x << " " << y;
            ASSERT_EQ(sign_of(compare(a, b, -1)), -expected) << x << " " << y;
        }
    }
}
