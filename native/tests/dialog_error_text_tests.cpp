/*
 * Checks the message made from a dialog error code, in char and in UTF-16 units, with each buffer
 * exactly dialog_error_text_size long.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "errors/dialog_error_text.h"

// The edges of decimal conversion: 0 still needs one digit, 10 is the first code with two, and
// INT_MIN has no positive counterpart in an int, so plain negation would overflow.
TEST(DialogErrorText, SignedDecimalCodes) {
    const std::pair<int, const char*> rows[] = {
        {0x3003, "CommDlgExtendedError() returned err code 12291"},
        {0, "CommDlgExtendedError() returned err code 0"},
        {9, "CommDlgExtendedError() returned err code 9"},
        {10, "CommDlgExtendedError() returned err code 10"},
        {-1, "CommDlgExtendedError() returned err code -1"},
        {INT_MAX, "CommDlgExtendedError() returned err code 2147483647"},
        {INT_MIN, "CommDlgExtendedError() returned err code -2147483648"},
    };
    for (const auto& row : rows) {
        char text[dialog_error_text_size];
        format_dialog_error_text(text, row.first);
        EXPECT_STREQ(text, row.second) << "code " << row.first;
    }
}

TEST(DialogErrorText, SameTextInUtf16Units) {
    for (int code : {0x3003, -1, INT_MIN}) {
        char narrow[dialog_error_text_size];
        utf16_unit wide[dialog_error_text_size];
        format_dialog_error_text(narrow, code);
        format_dialog_error_text(wide, code);
        // Widens unit by unit, which is enough because the message is plain ASCII.
        std::u16string expected(narrow, narrow + strlen(narrow));
        EXPECT_EQ(std::u16string(wide), expected) << "code " << code;
    }
}
