/*
 * Checks that copy_version_text fills exactly the size it is given with "1.05", cut or padded with
 * NULs, and leaves the buffer alone when it cannot write.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "exports/version_text.h"

TEST(VersionText, CutAndPaddedToEverySize) {
    const char text[] = "1.05";
    for (int size = 1; size <= 12; ++size) {
        char buffer[16];
        memset(buffer, 0x5A, sizeof buffer);
        EXPECT_EQ(copy_version_text(buffer, size), size);
        for (int i = 0; i < size; ++i) {
            // Size 3 gives "1." and a NUL; size 8 gives four characters and four NULs.
            char expected = i < size - 1 && i < 4 ? text[i] : '\0';
            EXPECT_EQ(buffer[i], expected) << "size " << size << " byte " << i;
        }
        for (int i = size; i < 16; ++i) EXPECT_EQ(buffer[i], 0x5A) << "size " << size;
    }
}

TEST(VersionText, SizeBelowOneOrNullBufferWritesNothing) {
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // The answer 5 is the four characters plus their NUL.
    EXPECT_EQ(copy_version_text(buffer, 0), 5);
    EXPECT_EQ(copy_version_text(buffer, -1), 5);
    EXPECT_EQ(copy_version_text(buffer, -2147483647 - 1), 5);
    EXPECT_EQ(memcmp(buffer, "xxxx", 4), 0);
    EXPECT_EQ(copy_version_text(nullptr, 8), 5);
}
