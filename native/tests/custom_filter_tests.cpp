/*
 * Fills a fixed-size buffer with a label and a pattern, each ended by a NUL, has
 * complete_custom_filter work on it in place, then checks the return value and the whole buffer. A
 * row holds the starting text, the filter list to fall back on and the expected result.
 * pair_buffer and padded fill both texts up with NULs in the same way, so they compare over the
 * full size.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/custom_filter.h"

namespace {

using std::string;

// The pair as the dialog finds it: the given units, then NULs.
struct pair_buffer {
    char units[custom_filter_size];
    explicit pair_buffer(const string& held) {
        string padded = held;
        padded.resize(custom_filter_size, '\0');
        // copy adds no NUL of its own, so a held text of the full size leaves the array without
        // one, as the rows with an unended label or pattern need.
        padded.copy(units, custom_filter_size);
    }
    string text() const { return string(units, custom_filter_size); }
};

// Rows leave out the closing NULs; with them added, a leftover of a longer old pattern, such as
// the g after *.c, fails the comparison.
string padded(const string& units) {
    string full = units;
    full.resize(custom_filter_size, '\0');
    return full;
}

// The length is given because a string made from the bare literal would end at the first NUL: 11 +
// 6 + 10 + 4 units and the last NUL make 32.
const string text_files("Text files\0*.txt\0All files\0*.*\0\0", 32);

// A pattern of n units, none like its neighbours: a copy that moves a unit
// to the wrong place shows.
string pattern(size_t n) {
    string units = "*.";
    // The letters repeat every 23 units. A shorter pattern is the start of a longer one, so the
    // first 254 units of p256 also begin p255.
    for (size_t i = 2; i < n; ++i) units += static_cast<char>('a' + i % 23);
    return units.substr(0, n);
}

const string nul(1, '\0');

}  // namespace

TEST(CustomFilter, TheDialogGetsOnlyCompletePairsEachLabelledWithItsPattern) {
    // 255 units fit twice with both NULs; a longer pattern is labelled with
    // as much of its start as fits beside it, and 509 units are the most
    // that fit with a label of one unit.
    const string p255 = pattern(255), p256 = pattern(256), p509 = pattern(509), p510 = pattern(510);
    struct row {
        const char* what;
        string held;
        string filter_list;
        bool complete;
        string after;  // the whole buffer; empty: as it was
    };
    // The sizes at the limit fill 512 units: 255 + 1 + 255 + 1, 254 + 1 + 256 + 1 and 1 + 1 + 509
    // + 1. A pattern of 510 and two NULs leave no unit for a label, so the call returns false and
    // changes nothing.
    const row rows[] = {
        {"nothing stored yet: the host's first pattern", "", text_files, true, string("*.txt\0*.txt\0", 12)},
        {"the pattern the dialog stored, relabelled", string("*.txt\0*.log\0", 12), text_files, true,
         string("*.log\0*.log\0", 12)},
        {"a stored pattern already labelled with itself", string("*.log\0*.log\0", 12), text_files, true, ""},
        {"a shorter stored pattern: nothing of the old one is left", string("*.txt\0*.c\0g\0", 12), text_files,
         true, string("*.c\0*.c\0", 8)},
        {"a label without a pattern", string("label\0", 6), text_files, true, string("*.txt\0*.txt\0", 12)},
        {"a pattern without a label", string("\0*.log\0", 7), text_files, true, string("*.txt\0*.txt\0", 12)},
        {"a label not ended in the buffer", string(custom_filter_size, 'x'), text_files, true,
         string("*.txt\0*.txt\0", 12)},
        {"a pattern not ended in the buffer", "a" + nul + string(custom_filter_size - 2, 'x'), text_files, true,
         string("*.txt\0*.txt\0", 12)},
        {"a stored pattern of 255, the longest that fits twice", "a" + nul + p255, text_files, true,
         p255 + nul + p255},
        {"a stored pattern of 256, named by its first 254 units", "a" + nul + p256, text_files, true,
         p256.substr(0, 254) + nul + p256},
        {"a stored pattern of 255 after the label of a longer one", p256.substr(0, 254) + nul + p255, text_files,
         true, p255 + nul + p255},
        {"a stored pattern of 509, the longest that fits, named by its first unit", "a" + nul + p509,
         text_files, true, p509.substr(0, 1) + nul + p509},
        {"a long pattern already named by its start", p256.substr(0, 254) + nul + p256, text_files, true, ""},
        {"a short pattern after a long label", p256.substr(0, 254) + nul + "*.c", text_files, true,
         string("*.c\0*.c\0", 8)},
        {"an empty filter list", "", string("\0\0", 2), false, ""},
        {"a first file type without a pattern", "", string("Text\0\0\0", 7), false, ""},
        {"a first pattern of 255", "", "a" + nul + p255 + nul + nul, true, p255 + nul + p255},
        {"a first pattern of 256, named by its first 254 units", "", "a" + nul + p256 + nul + nul, true,
         p256.substr(0, 254) + nul + p256},
        {"a first pattern of 509, named by its first unit", "", "a" + nul + p509 + nul + nul, true,
         p509.substr(0, 1) + nul + p509},
        {"a first pattern of 510, too long for any label", "", "a" + nul + p510 + nul + nul, false, ""},
        {"the first pattern, not a later one", "", string("A\0*.a\0B\0*.b\0\0", 14), true, string("*.a\0*.a\0", 8)},
    };
    for (const row& r : rows) {
        pair_buffer pair(r.held);
        const string before = pair.text();
        EXPECT_EQ(complete_custom_filter(pair.units, r.filter_list.c_str()), r.complete) << r.what;
        EXPECT_EQ(pair.text(), r.after.empty() ? before : padded(r.after)) << r.what;
    }
}
