// The text core in its UTF-16 width: for ASCII and the values 0x80-0xFF it
// answers as the ANSI width does, unit for byte; past them, units are numbers
// of their own, and only A-Z fold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counting_heap.h"
#include "dialogs/file_selection.h"
#include "dialogs/filter_list.h"
#include "platform/heap.h"
#include "queries/path_text.h"

namespace {

// Each byte as the unit of the same value: Latin-1, as UTF-16 has it.
std::u16string widened(const std::string& bytes) {
    std::u16string units;
    for (char b : bytes) units += static_cast<char16_t>(static_cast<unsigned char>(b));
    return units;
}

int sign(int v) { return (v > 0) - (v < 0); }

std::u16string filter_list_of(const std::u16string& filter) {
    char16_t* list = make_filter_list(filter.c_str());
    EXPECT_NE(list, nullptr);
    if (!list) return {};
    std::u16string units(list, filter.size() + 2);
    platform::heap_free(list);
    return units;
}

std::string filter_list_of(const std::string& filter) {
    char* list = make_filter_list(filter.c_str());
    if (!list) return {};
    std::string bytes(list, filter.size() + 2);
    platform::heap_free(list);
    return bytes;
}

// The whole buffer after sorting the names from offset on, ascending (+1)
// or descending (-1).
std::u16string sorted(std::u16string buffer, unsigned short offset, int direction) {
    EXPECT_EQ(sort_file_selection(&buffer[0], static_cast<unsigned>(buffer.size()), offset,
                                  direction > 0 ? sort_direction::ascending : sort_direction::descending),
              1);
    return buffer;
}

const std::string ansi_texts[] = {
    "Text files|*.txt|All files|*.*", "", "|", "a||b|", "C:\\", "\\", "C:", "C:\\Data\\", "\\\\server\\share",
    "\\\\server\\share\\", "\\\\s\\", "/////", "a?b", "*", "x.", "\xC9t\xE9|\xE9", "_x", "A.txt", "a2.txt", "[z]",
};

}  // namespace

TEST(Utf16, AnsiTextsGiveTheAnsiAnswersUnitForByte) {
    for (const std::string& a : ansi_texts) {
        SCOPED_TRACE(testing::Message() << "text \"" << a << "\"");
        const std::u16string w = widened(a);
        EXPECT_EQ(filter_list_of(w), widened(filter_list_of(a)));
        EXPECT_EQ(drops_trailing_separator(w.c_str(), w.size()), drops_trailing_separator(a.c_str(), a.size()));
        EXPECT_EQ(has_wildcard(w.c_str()), has_wildcard(a.c_str()));
        EXPECT_EQ(is_bare_drive(w.c_str()), is_bare_drive(a.c_str()));
        EXPECT_EQ(may_name_root(w.c_str()), may_name_root(a.c_str()));
        EXPECT_EQ(is_share_root(w.c_str()), is_share_root(a.c_str()));
        EXPECT_EQ(rest_names_root(w.c_str()), rest_names_root(a.c_str()));
        for (const std::string& b : ansi_texts) {
            for (int direction : {1, -1}) {
                const sort_direction order = direction > 0 ? sort_direction::ascending : sort_direction::descending;
                int ansi = sign(file_name_order<char>(order)(a.c_str(), b.c_str()));
                int wide = sign(file_name_order<char16_t>(order)(widened(a).c_str(), widened(b).c_str()));
                EXPECT_EQ(wide, ansi) << "against \"" << b << "\", direction " << direction;
            }
        }
    }
}

TEST(Utf16, UnitsPastTheByteRangeAreTheirOwn) {
    // Only U+007C is a bar: not U+017C, whose low byte is 0x7C, nor the
    // fullwidth bar U+FF5C.
    EXPECT_EQ(filter_list_of(u"\u017C|\uFF5C"), std::u16string(u"\u017C\0\uFF5C\0\0", 5));
    // A fullwidth question mark or asterisk is no wildcard; a letter past
    // ASCII is no drive letter, so its root's backslash is dropped.
    EXPECT_FALSE(has_wildcard(u"C:\\\uFF1F\uFF0A"));
    EXPECT_TRUE(drops_trailing_separator(u"\u0143:\\", 3));
    EXPECT_FALSE(drops_trailing_separator(u"Z:\\", 3));
    EXPECT_TRUE(is_share_root(u"\\\\\u30B5\u30FC\u30D0\\\u5171\u6709"));
    // A macron A is neither A nor a, and the pair of units of an emoji
    // compares by the units' values.
    EXPECT_GT(compare_file_names(u"\u0100bc.txt", u"Abc.txt"), 0);
    EXPECT_GT(compare_file_names(u"\u0100bc.txt", u"abc.txt"), 0);
    EXPECT_LT(compare_file_names(u"Abc.txt", u"\u0100bc.txt"), 0);
    EXPECT_GT(compare_file_names(u"\U0001F600", u"\u65E5"), 0);
    EXPECT_EQ(compare_file_names(u"\u65E5\u672C.TXT", u"\u65E5\u672C.txt"), 0);
    // Where the two widths order differently: code page 1252's euro sign is
    // the byte 0x80, below 0xFF; in UTF-16 it is U+20AC, above U+00FF.
    EXPECT_LT(compare_file_names("\x80", "\xFF"), 0);
    EXPECT_GT(compare_file_names(u"\u20AC", u"\u00FF"), 0);
}

TEST(Utf16, ASelectionOfNamesFromEveryScriptSortsByUnits) {
    const std::u16string folder(u"C:\\ug", 6);  // with its NUL
    const std::u16string names[] = {u"\u0100bc.txt", u"Abc.txt", u"\u65E5\u672C\u8A9E.txt", u"emoji\U0001F600.txt",
                                    u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC.txt"};
    auto list = [&](std::initializer_list<int> order) {
        std::u16string l = folder;
        for (int i : order) l += names[i] + u'\0';
        return l + u'\0';
    };
    const std::u16string dialog = list({0, 1, 2, 3, 4});
    EXPECT_EQ(sorted(dialog, 6, 1), list({1, 3, 0, 4, 2}));
    EXPECT_EQ(sorted(dialog, 6, -1), list({2, 4, 0, 3, 1}));
    EXPECT_EQ(selection_shape_of(dialog.c_str(), static_cast<unsigned>(dialog.size()), 6), selection_shape::name_list);
}

TEST(Utf16, SelectionShapesAreTheAnsiOnes) {
    const std::string three("C:\\Data\0notes.txt\0Alpha.txt\0beta.txt\0\0", 38);
    struct row {
        std::string bytes;
        unsigned short name_offset;
    };
    const row rows[] = {
        {three, 8}, {three.substr(0, 20), 8}, {three, 38}, {std::string("a.txt\0b.txt\0\0", 13), 0},
        {std::string("C:\\Data\\beta.txt\0\0", 18), 8}, {"C:\\Data\\beta.txt", 8}, {"notes", 0},
    };
    for (const row& r : rows) {
        const std::u16string w = widened(r.bytes);
        // Exact heap blocks: AddressSanitizer sees any read past them.
        std::vector<char> a(r.bytes.begin(), r.bytes.end());
        std::vector<char16_t> u(w.begin(), w.end());
        EXPECT_EQ(selection_shape_of(u.data(), static_cast<unsigned>(u.size()), r.name_offset),
                  selection_shape_of(a.data(), static_cast<unsigned>(a.size()), r.name_offset))
            << r.bytes.size() << "-unit buffer, name offset " << r.name_offset;
    }
}

TEST(Utf16, EveryAllocationThatFailsLeavesTheBufferAndNoBlock) {
    std::u16string original(u"C:\\ug", 6);
    for (int i = 0; i < 300; ++i) original += u"\u65E5" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u'\0';
    original += u'\0';
    counting_heap::reset();
    std::u16string copy = original;
    ASSERT_EQ(sort_file_selection(&copy[0], static_cast<unsigned>(copy.size()), 6, sort_direction::ascending), 1);
    const long total = counting_heap::allocations();
    ASSERT_GT(total, 300);  // the list, its growth and a copy per name
    for (long nth : {1L, 2L, 150L, 257L, total}) {
        SCOPED_TRACE(testing::Message() << "allocation " << nth << " failing");
        std::u16string bytes = original;
        long live = counting_heap::live_blocks();
        counting_heap::reset();
        counting_heap::fail_allocation(nth);
        EXPECT_EQ(sort_file_selection(&bytes[0], static_cast<unsigned>(bytes.size()), 6, sort_direction::ascending), 0);
        EXPECT_EQ(bytes, original);
        EXPECT_EQ(counting_heap::live_blocks(), live);
    }
    counting_heap::reset();
}
