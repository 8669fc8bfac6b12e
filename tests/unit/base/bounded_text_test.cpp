#include "base/bounded_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A record's field may come from a damaged file without its NUL: the copy
// stops at the field's width - 1, and at the buffer's size - 1.
TEST(BoundedText, FieldCopiesStopAtTheFieldAndTheBuffer) {
    const char unterminated[5] = {'a', 'b', 'c', 'd', 'e'};
    const char shortText[5] = "ab";

    char wide[16];
    EXPECT_EQ(CopyBoundedField(wide, unterminated), 4u);
    EXPECT_STREQ(wide, "abcd");
    EXPECT_EQ(CopyBoundedField(wide, shortText), 2u);
    EXPECT_STREQ(wide, "ab");
    // A width given by the caller may take the whole field.
    EXPECT_EQ(CopyBoundedField(wide, sizeof wide, unterminated, sizeof unterminated), 5u);
    EXPECT_STREQ(wide, "abcde");

    char narrow[3];
    EXPECT_EQ(CopyBoundedField(narrow, unterminated), 2u);
    EXPECT_STREQ(narrow, "ab");
}

TEST(BoundedText, CopyAndAppendCutAndTellSo) {
    struct Case {
        const char* start;
        const char* added;
        const char* expected;
        bool whole;
    };
    const Case cases[] = {
        {"", "abc", "abc", true},       {"", "abcdef", "abcde", false}, {"ab", "cd", "abcd", true},
        {"abc", "def", "abcde", false}, {"abcde", "", "abcde", true},
    };
    for (const Case& c : cases) {
        char out[6];
        ASSERT_TRUE(CopyBounded(out, c.start));
        EXPECT_EQ(AppendBounded(out, c.added), c.whole) << c.start << "+" << c.added;
        EXPECT_STREQ(out, c.expected) << c.start << "+" << c.added;
    }
    char out[4];
    EXPECT_FALSE(CopyBounded(out, "abcd"));
    EXPECT_STREQ(out, "abc");
    EXPECT_TRUE(CopyBounded(out, nullptr));
    EXPECT_STREQ(out, "");
}

}  // namespace
