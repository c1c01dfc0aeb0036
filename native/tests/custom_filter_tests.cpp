/*
 * Checks that a custom filter buffer ends up holding one pattern twice, first as its own label and
 * then as the pattern. Each row gives the units already held and the host's filter list;
 * pair_buffer lays the units out at full size, complete_custom_filter works on them in place, and
 * the whole buffer is compared afterwards. A usable stored pattern wins over the host's first one,
 * which steps in when the stored pair is empty or incomplete.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/custom_filter.h"

namespace {

using std::string;

// The pair as the dialog finds it: the given units, then NULs.
struct pair_buffer {
    char units[custom_filter_size];
    // Copies exactly custom_filter_size units and adds no terminator, so a row that fills the
    // buffer really has no NUL at its end.
    explicit pair_buffer(const string& held) {
        string padded = held;
        padded.resize(custom_filter_size, '\0');
        padded.copy(units, custom_filter_size);
    }
    string text() const { return string(units, custom_filter_size); }
};

string padded(const string& units) {
    string full = units;
    full.resize(custom_filter_size, '\0');
    return full;
}

// The length is passed because the text holds NULs: 11 + 6 + 10 + 4 units and the closing NUL make
// 32.
const string text_files("Text files\0*.txt\0All files\0*.*\0\0", 32);

}  // namespace

TEST(CustomFilter, TheDialogGetsOnlyCompletePairsEachLabelledWithItsPattern) {
    // Two copies with their NULs take 2 * 256 = 512 units; one unit more per pattern takes 2 * 257
    // = 514.
    const string long_pattern(255, 'p');   // fits twice with both NULs
    const string longer_pattern(256, 'p');  // does not
    struct row {
        const char* what;
        string held;
        string filter_list;
        // Independent of whether the buffer changes: a pair already labelled with its pattern
        // gives true and stays as it was.
        bool complete;
        string after;  // the whole buffer; empty: as it was
    };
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
        {"a pattern not ended in the buffer", "a" + string(1, '\0') + string(custom_filter_size - 2, 'x'),
         text_files, true, string("*.txt\0*.txt\0", 12)},
        {"the longest pattern that fits twice", "a" + string(1, '\0') + long_pattern, text_files, true,
         long_pattern + string(1, '\0') + long_pattern},
        {"a stored pattern too long to fit twice: kept as the dialog left it",
         "a" + string(1, '\0') + longer_pattern, text_files, true, ""},
        {"an empty filter list", "", string("\0\0", 2), false, ""},
        {"a first file type without a pattern", "", string("Text\0\0\0", 7), false, ""},
        {"a first pattern too long to fit twice", "", "a" + string(1, '\0') + longer_pattern + string(2, '\0'),
         false, ""},
        {"the first pattern, not a later one", "", string("A\0*.a\0B\0*.b\0\0", 14), true, string("*.a\0*.a\0", 8)},
    };
    for (const row& r : rows) {
        pair_buffer pair(r.held);
        const string before = pair.text();
        EXPECT_EQ(complete_custom_filter(pair.units, r.filter_list.c_str()), r.complete) << r.what;
        // Compares past the second NUL too, so a leftover unit of a longer old pattern fails the
        // row.
        EXPECT_EQ(pair.text(), r.after.empty() ? before : padded(r.after)) << r.what;
    }
}
