/*
 * Checks the in-place sorting of a multi-selection buffer, laid out as the folder, a NUL, the
 * names each ended by a NUL, and an empty name as the end mark. Most tests build such a buffer,
 * sort it and read the names back, while others compare the raw bytes to show that nothing else
 * moved. The counting heap is state shared by the tests: they reset it, arm a failure where one is
 * wanted, and then compare its counts. The last test covers selection_shape_of, which tells a name
 * list from a single text and from a list that was cut off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "counting_heap.h"
#include "dialogs/file_selection.h"
#include "selection_list.h"

namespace {

using names = std::vector<std::string>;

sort_direction direction(int sign) { return sign > 0 ? sort_direction::ascending : sort_direction::descending; }

// Sorts a fresh list under the folder C:\Data and returns its names in their new order. The two
// checks inside make each caller also verify the success result 1 and that the folder text in
// front of the names is intact.
names sorted_with(const names& input, int sign) {
    selection_list s = make_selection_list("C:\\Data", input);
    // The size counts the bytes of the list itself, not the extra terminator that std::string
    // keeps behind them.
    EXPECT_EQ(sort_file_selection(&s.bytes[0], static_cast<unsigned>(s.bytes.size()), s.name_offset, direction(sign)), 1);
    EXPECT_EQ(std::string(s.bytes.c_str()), "C:\\Data");
    return names_in(s.bytes, s.name_offset);
}

}  // namespace

TEST(SortFileSelection, TheTypicalRequestAscending) {
    EXPECT_EQ(sorted_with({"notes.txt", "Alpha.txt", "beta.txt"}, 1),
              (names{"Alpha.txt", "beta.txt", "notes.txt"}));
}

TEST(SortFileSelection, FoldingRuleAscendingAndDescending) {
    names input{"b.txt", "A.txt", "_x.txt", "a2.txt"};
    EXPECT_EQ(sorted_with(input, 1), (names{"_x.txt", "A.txt", "a2.txt", "b.txt"}));
    EXPECT_EQ(sorted_with(input, -1), (names{"b.txt", "a2.txt", "A.txt", "_x.txt"}));
}

TEST(SortFileSelection, HighBytesSortByRawValue) {
    EXPECT_EQ(sorted_with({"\xE9t\xE9", "\xC9t\xE9", "zoo", "Eve"}, 1),
              (names{"Eve", "zoo", "\xC9t\xE9", "\xE9t\xE9"}));
}

TEST(SortFileSelection, SpanAndBytesAroundTheListStayTheSame) {
    selection_list s = make_selection_list("C:\\Data", {"c", "bb", "A"});
    std::string framed = s.bytes + "tail";
    // The span passed in includes the tail, so the end of the names has to be found by the empty
    // name and not by the size. The list takes 8 + 2 + 3 + 2 + 1 = 16 bytes, and the last 4 must
    // stay.
    ASSERT_EQ(sort_file_selection(&framed[0], static_cast<unsigned>(framed.size()), s.name_offset, sort_direction::ascending), 1);
    EXPECT_EQ(framed, std::string("C:\\Data\0A\0bb\0c\0\0tail", 20));
}

TEST(SortFileSelection, OneNameFollowedByTwoNulsIsUnchanged) {
    // Offset 8 points at one.txt inside the full path: the folder is followed by a backslash here,
    // not by a NUL.
    std::string single("C:\\Data\\one.txt\0\0", 17);
    std::vector<char> bytes(single.begin(), single.end());
    ASSERT_EQ(sort_file_selection(bytes.data(), static_cast<unsigned>(bytes.size()), 8, sort_direction::ascending), 1);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), single);
}

TEST(SortFileSelection, AnEmptyFirstNameIsCollectedAsOne) {
    // Offset 4 is itself a NUL. It counts as a first name of no length, and the NUL at 5 is then
    // the end mark; only after the first name does an empty one end the list.
    std::string only("dir\0\0\0", 6);
    std::vector<char> bytes(only.begin(), only.end());
    ASSERT_EQ(sort_file_selection(bytes.data(), 6, 4, sort_direction::ascending), 1);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), only);

    // An empty first name followed by more names: the empty one sorts first.
    std::string more("d\0\0b\0a\0\0", 9);
    std::vector<char> mixed(more.begin(), more.end());
    ASSERT_EQ(sort_file_selection(mixed.data(), 9, 2, sort_direction::ascending), 1);
    EXPECT_EQ(std::string(mixed.data(), mixed.size()), std::string("d\0\0a\0b\0\0", 9));
}

TEST(SortFileSelection, OneCopyPerNameAndTheListDoublesFrom256) {
    struct row {
        size_t names;
        long grows;
    };
    // Room for 256 names doubles when it runs out: 257 names need one growth to 512, 513 need a
    // second to 1024, and 5000 need five, to 8192.
    for (row r : {row{1, 0}, row{256, 0}, row{257, 1}, row{512, 1}, row{513, 2}, row{5000, 5}}) {
        SCOPED_TRACE(testing::Message() << r.names << " names");
        selection_list s = make_selection_list("C:\\Data", scrambled_names(r.names));
        counting_heap::reset();
        long live = counting_heap::live_blocks();
        ASSERT_EQ(sort_file_selection(&s.bytes[0], static_cast<unsigned>(s.bytes.size()), s.name_offset, sort_direction::ascending), 1);
        EXPECT_EQ(counting_heap::grows(), r.grows);
        // One block for the list, one per name and one per growth: 5000 names give 1 + 5000 + 5 =
        // 5006. The sorting itself must take none.
        EXPECT_EQ(counting_heap::allocations(), 1 + static_cast<long>(r.names) + r.grows);
        EXPECT_EQ(counting_heap::live_blocks(), live);
        names out = names_in(s.bytes, s.name_offset);
        EXPECT_TRUE(std::is_sorted(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            return compare_file_names(a.c_str(), b.c_str()) < 0;
        }));
    }
}

// A trial run counts the allocations, then the sort is repeated with each of them failing in turn.
// The 300 names pass the first 256 places once, hence 1 + 300 + 1 = 302. Since even the last
// failure must leave the buffer as it was, no name may be written back before all allocations are
// done.
TEST(SortFileSelection, EveryAllocationFailureLeavesTheBufferAndFreesAll) {
    selection_list s = make_selection_list("C:\\Data", scrambled_names(300));
    // Copied before the trial run, which sorts s.bytes in place. The failing runs need the
    // unsorted bytes, or an early write could go unseen.
    const std::string original = s.bytes;
    counting_heap::reset();
    ASSERT_EQ(sort_file_selection(&s.bytes[0], static_cast<unsigned>(s.bytes.size()), s.name_offset, sort_direction::ascending), 1);
    long total = counting_heap::allocations();
    ASSERT_EQ(total, 1 + 300 + 1);
    for (long nth = 1; nth <= total; ++nth) {
        SCOPED_TRACE(testing::Message() << "allocation " << nth << " failing");
        std::string bytes = original;
        long live = counting_heap::live_blocks();
        counting_heap::reset();
        counting_heap::fail_allocation(nth);
        EXPECT_EQ(sort_file_selection(&bytes[0], static_cast<unsigned>(bytes.size()), s.name_offset, sort_direction::ascending), 0);
        EXPECT_EQ(bytes, original);
        EXPECT_EQ(counting_heap::live_blocks(), live);
    }
    // The counting heap outlives this test, so its counts and the armed failure are not carried
    // into the next one.
    counting_heap::reset();
}

TEST(SortFileSelection, AListCutOffAtTheBufferEndIsLeftAlone) {
    // As Wine returns a multi-selection that did not fit: no final empty name.
    const std::string cut_offs[] = {
        std::string("C:\\Data\0b.txt\0a.txt\0", 20),  // last name ended, no empty name
        std::string("C:\\Data\0b.txt\0a.t", 17),      // last name cut
        std::string("C:\\Data\0", 8),                 // offset at the end
    };
    for (const std::string& cut : cut_offs) {
        SCOPED_TRACE(testing::Message() << cut.size() << "-byte list");
        std::string bytes = cut;
        long live = counting_heap::live_blocks();
        counting_heap::reset();
        EXPECT_EQ(sort_file_selection(&bytes[0], static_cast<unsigned>(bytes.size()), 8, sort_direction::ascending), 0);
        EXPECT_EQ(bytes, cut);
        // The missing end has to be noticed before the first name is copied, so a refused list
        // costs no allocation.
        EXPECT_EQ(counting_heap::allocations(), 0);
        EXPECT_EQ(counting_heap::live_blocks(), live);
    }
}

TEST(SortFileSelection, AnOffsetPastTheBufferIsLeftAlone) {
    std::vector<char> bytes{'a', '\0', '\0'};
    // Three edges: an offset equal to the size, the largest offset an unsigned short holds, and a
    // buffer of no bytes.
    EXPECT_EQ(sort_file_selection(bytes.data(), 3, 3, sort_direction::ascending), 0);
    EXPECT_EQ(sort_file_selection(bytes.data(), 3, 65535, sort_direction::ascending), 0);
    EXPECT_EQ(sort_file_selection(bytes.data(), 0, 0, sort_direction::ascending), 0);
    EXPECT_EQ(bytes, (std::vector<char>{'a', '\0', '\0'}));
}

TEST(SortFileSelection, MatchesAReferenceSortOnRandomListsBothWays) {
    // A fixed seed gives the same lists on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    const std::string alphabet = "aAbBcC_[.0\xE9\xC9zZ";
    for (int round = 0; round < 200; ++round) {
        names input;
        size_t count = 1 + random() % 60;
        for (size_t i = 0; i < count; ++i) {
            std::string name;
            // At least one character, because an empty name after the first would end the list
            // early.
            size_t length = 1 + random() % 6;
            for (size_t j = 0; j < length; ++j) name += alphabet[random() % alphabet.size()];
            input.push_back(name);
        }
        for (int sign : {1, -1}) {
            names expected = input;
            std::sort(expected.begin(), expected.end(), [sign](const std::string& a, const std::string& b) {
                // The reference takes its order from file_name_order, so this test checks the
                // sorting and not the ordering rule itself.
                return file_name_order<char>(direction(sign))(a.c_str(), b.c_str()) < 0;
            });
            names got = sorted_with(input, sign);
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i) {
                // Equal names may come out in either order: compare by the ordering.
                EXPECT_EQ(compare_file_names(got[i].c_str(), expected[i].c_str()), 0) << round;
            }
            // Comparing by the ordering alone would accept "A" where the input had "a". Sorting
            // both sides by raw bytes shows that the very same names came back.
            std::vector<std::string> a = got, b = input;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b) << "not a permutation, round " << round;
        }
    }
}

// Reversed, sorted and nearly uniform lists are the inputs on which a quicksort with poorly chosen
// pivots slows down or recurses deeply.
TEST(SortFileSelection, LargeListsWithRunsOfEqualAndSortedNames) {
    for (size_t count : {1000u, 20000u}) {
        names sorted_input, equal_input;
        for (size_t i = 0; i < count; ++i) {
            char name[32];
            // Zero padding to eight digits makes the order of the names the order of the numbers;
            // without it n10 would sort before n9.
            snprintf(name, sizeof name, "n%08zu", i);
            sorted_input.push_back(name);
            equal_input.push_back(i % 2 ? "Same" : "same");
        }
        names reversed(sorted_input.rbegin(), sorted_input.rend());
        EXPECT_EQ(sorted_with(reversed, 1), sorted_input);
        EXPECT_EQ(sorted_with(sorted_input, -1), reversed);
        names same = sorted_with(equal_input, 1);
        EXPECT_EQ(same.size(), count);
        // "Same" and "same" compare equal, so their order is left open and only the number is
        // checked. Odd indexes give "Same", which is half of the even counts used here.
        EXPECT_EQ(std::count(same.begin(), same.end(), "Same"), static_cast<long>(count / 2));
    }
}

// In these rows a NUL just before the offset marks a folder with separate names, as at byte 7 for
// offset 8; a backslash there marks one text. A name list also needs its final empty name: the 38
// bytes of three are a list, the first 37 are cut off. Offset 0 leaves no room for a folder and
// gives cut_off even when the names are complete.
TEST(SelectionShape, WhatTheDialogLeftInTheBuffer) {
    const std::string three("C:\\Data\0notes.txt\0Alpha.txt\0beta.txt\0\0", 38);
    struct row {
        std::string bytes;  // the whole buffer
        unsigned short name_offset;
        selection_shape shape;
    };
    const row rows[] = {
        {three, 8, selection_shape::name_list},
        {three + "tail", 8, selection_shape::name_list},
        {std::string("dir\0\0\0", 6), 4, selection_shape::name_list},  // one empty name
        // Wine's cut-off lists, at 1, 5, 7, 8, 9, 20 and 37 bytes.
        {"n", 0, selection_shape::cut_off},
        {"notes", 0, selection_shape::cut_off},
        {"notes.t", 0, selection_shape::cut_off},
        {three.substr(0, 8), 8, selection_shape::cut_off},
        {three.substr(0, 9), 8, selection_shape::cut_off},
        {three.substr(0, 20), 8, selection_shape::cut_off},
        {three.substr(0, 37), 8, selection_shape::cut_off},
        {three, 38, selection_shape::cut_off},   // the offset at the end
        {three, 500, selection_shape::cut_off},  // and past it
        {"", 0, selection_shape::cut_off},
        // The folder did not fit but the names did: Wine writes them from 0.
        {std::string("a.txt\0b.txt\0\0", 13), 0, selection_shape::cut_off},
        {std::string("a.txt\0b.txt\0\0ZZ", 15), 0, selection_shape::cut_off},
        {std::string("notes.txt\0Al", 12), 0, selection_shape::cut_off},
        {std::string("abc\0", 4), 0, selection_shape::cut_off},
        // One text: a single path, the old-style list; the bytes after its NUL do not matter.
        {std::string("C:\\Data\\beta.txt\0\0", 18), 8, selection_shape::one_text},
        {std::string("C:\\Data\\beta.txt\0ZZZZ", 21), 8, selection_shape::one_text},
        {std::string("C:\\Data\\notes.txt Alpha.txt beta.txt\0ZZ", 39), 8, selection_shape::one_text},
        {std::string("C:\\Data\\notes.txt Alpha.txt beta.txt\0" "0\0\0", 40), 8, selection_shape::one_text},
        {std::string("C:\\Data\\notes.txt A\0", 20), 8, selection_shape::one_text},
        {"C:\\Data\\beta.txt", 8, selection_shape::cut_off},  // no NUL at all
    };
    for (const row& r : rows) {
        // An exact heap block: AddressSanitizer sees any read past it.
        std::vector<char> buffer(r.bytes.begin(), r.bytes.end());
        EXPECT_EQ(selection_shape_of(buffer.data(), static_cast<unsigned>(buffer.size()), r.name_offset), r.shape)
            << r.bytes.size() << "-byte buffer, name offset " << r.name_offset;
    }
}
