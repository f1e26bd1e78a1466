/*
 * Checks the UTF-8 helpers on valid and broken byte sequences, and the integer helpers that stop
 * at the limits of int. The validity cases form a table that runs as one named test per row.
 */
#include "utilities/TextChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "utilities/Saturating.h"

namespace {

struct Utf8Case {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string text;
    bool valid;
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, AcceptsOnlyWellFormedText) {
    EXPECT_EQ(TextChecks::IsValidUtf8(GetParam().text), GetParam().valid);
}

// F4 8F BF BF is U+10FFFF, the last code point, and F4 90 80 80 is the one after it. The overlong
// rows spell a slash in more bytes than it needs. The last literal is split because a and b are
// hex digits and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(Texts, Utf8Test,
                         ::testing::Values(Utf8Case{"Empty", "", true}, Utf8Case{"Ascii", "Spinny", true},
                                           Utf8Case{"Chinese", "陀螺侠", true},
                                           Utf8Case{"FourByteEmoji", "\xF0\x9F\x8C\x80", true},
                                           Utf8Case{"LastCodePoint", "\xF4\x8F\xBF\xBF", true},
                                           Utf8Case{"StrayByte", "Bad\xFFName", false},
                                           Utf8Case{"LoneContinuation", "\x80", false},
                                           Utf8Case{"CutShort", "\xE9\x99", false},
                                           Utf8Case{"OverlongSlash", "\xC0\xAF", false},
                                           Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", false},
                                           Utf8Case{"Surrogate", "\xED\xA0\x80", false},
                                           Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80", false},
                                           Utf8Case{"ContinuationMissing",
                                                    "\xE9"
                                                    "ab",
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextChecksTest, CountsAndCutsByCharactersNotBytes) {
    // 1 + 3 + 1 + 3 = 8 bytes for 4 characters, so the first two characters take 4 bytes. Asking
    // for 9 characters gives the whole length.
    const std::string mixed = "a陀b螺";
    EXPECT_EQ(TextChecks::CodePointCount(mixed), 4u);
    EXPECT_EQ(TextChecks::PrefixBytes(mixed, 2), 4u);
    EXPECT_EQ(TextChecks::PrefixBytes(mixed, 4), mixed.size());
    EXPECT_EQ(TextChecks::PrefixBytes(mixed, 9), mixed.size());
    EXPECT_EQ(TextChecks::PrefixBytes(mixed, 0), 0u);
}

TEST(SaturatingTest, CountersStopAtTheEndsInsteadOfWrapping) {
    EXPECT_EQ(SaturatingAdd(INT_MAX, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MAX - 1, 1), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(SaturatingAdd(41, 1), 42);
    EXPECT_EQ(SaturatingMulAdd(INT_MAX, 10, 3), INT_MAX);
    EXPECT_EQ(SaturatingMulAdd(120, 10, INT_MAX), INT_MAX);
    // The first argument is the base and the other two are multiplied: 120 + 10 * 3 = 150. Above,
    // the base alone or the product alone is already enough to reach the limit.
    EXPECT_EQ(SaturatingMulAdd(120, 10, 3), 150);
}

}  // namespace
