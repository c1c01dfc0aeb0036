#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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

TEST(CompareFileNames, EveryByteHasItsPlaceInTheOrder) {
    // Every byte but NUL as a one-character name, place by place in
    // ascending order; the names of one place are equal.
    std::vector<std::string> places;
    for (int c = 0x01; c <= 0x40; ++c) places.push_back(std::string(1, static_cast<char>(c)));
    // The six characters between 'Z' and 'a' come before every letter.
    for (char c : std::string("[\\]^_`")) places.push_back(std::string(1, c));
    const std::string small = "abcdefghijklmnopqrstuvwxyz";
    const std::string capital = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (size_t i = 0; i < small.size(); ++i) places.push_back({small[i], capital[i]});
    // '{' to DEL, then every byte above 0x7F by its unsigned value, none folded.
    for (int c = 0x7B; c <= 0xFF; ++c) places.push_back(std::string(1, static_cast<char>(c)));
    std::string every_byte;
    for (const std::string& place : places) every_byte += place;
    std::sort(every_byte.begin(), every_byte.end());
    ASSERT_EQ(every_byte.size(), 255u);
    ASSERT_EQ(std::unique(every_byte.begin(), every_byte.end()), every_byte.end());

    for (size_t i = 0; i < places.size(); ++i) {
        for (size_t j = 0; j < places.size(); ++j) {
            const int expected = sign_of(static_cast<int>(i) - static_cast<int>(j));
            for (char x : places[i]) {
                for (char y : places[j]) {
                    const std::string a(1, x), b(1, y);
                    ASSERT_EQ(sign_of(compare(a, b, 1)), expected) << int(static_cast<unsigned char>(x)) << " "
                                                                   << int(static_cast<unsigned char>(y));
                    ASSERT_EQ(sign_of(compare(a, b, -1)), -expected) << int(static_cast<unsigned char>(x)) << " "
                                                                     << int(static_cast<unsigned char>(y));
                }
            }
        }
    }
}
