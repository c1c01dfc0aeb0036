/*
 * Checks how a filter text with bars becomes the NUL-separated list a file dialog reads. Each byte
 * gives one byte and two NULs follow, so "a|b|" with 4 bytes gives 6. The caller owns the list and
 * releases it with platform::heap_free, as list_bytes does after copying it.
 */
#include <gtest/gtest.h>

#include <string>

#include "counting_heap.h"
#include "dialogs/filter_list.h"
#include "platform/heap.h"

namespace {

// The list's bytes, n + 2 of them for an n-byte filter.
std::string list_bytes(const char* filter, size_t n) {
    char* list = make_filter_list(filter);
    EXPECT_NE(list, nullptr);
    // EXPECT_NE records the failure but goes on, so the null list must not reach the copy below.
    if (!list) return {};
    // Copied by length, as the list holds NULs where the bars were.
    std::string bytes(list, n + 2);
    platform::heap_free(list);
    return bytes;
}

}  // namespace

TEST(FilterList, BarsBecomeNulsAndTheListEndsInTwo) {
    const std::pair<std::string, std::string> rows[] = {
        {"Text files|*.txt|All files|*.*", std::string("Text files\0*.txt\0All files\0*.*\0\0", 32)},
        {"a|b|", std::string("a\0b\0\0\0", 6)},
        {"", std::string("\0\0", 2)},
        {"|", std::string("\0\0\0", 3)},
        {"||x", std::string("\0\0x\0\0", 5)},
        {"no bars", std::string("no bars\0\0", 9)},
        // Single bytes, whatever the code page: a 0x7C trail byte is a bar too.
        {"\x81|\xFC", std::string("\x81\0\xFC\0\0", 5)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(list_bytes(row.first.c_str(), row.first.size()), row.second) << row.first;
}

TEST(FilterList, NullFilterIsTheEmptyText) {
    EXPECT_EQ(list_bytes(nullptr, 0), std::string("\0\0", 2));
}

TEST(FilterList, HeapFailureGivesNullAndHoldsNothing) {
    long before = counting_heap::live_blocks();
    counting_heap::reset();
    counting_heap::fail_allocation(1);
    EXPECT_EQ(make_filter_list("a|b"), nullptr);
    // A failed call must not leave a block behind, since the caller gets no pointer to free.
    EXPECT_EQ(counting_heap::live_blocks(), before);
    counting_heap::reset();
}
