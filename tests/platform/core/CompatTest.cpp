/*
 * Holds the platform's number parsing against the standard library's from_chars. A template helper
 * runs both parsers over the same text and compares error code, end position and value; one test
 * feeds it ordinary, malformed, special and out-of-range texts as float and as double. A second
 * test covers an integer in base 16.
 */
#include "platform/core/Compat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// The stand-in must read exactly what the standard's from_chars reads: same error, same end, same value.
template <class T>
void ExpectSameAsStandard(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // Both start from 7, so a value left alone on failure compares equal and one overwritten by a
    // single parser does not.
    T standard = T(7), ours = T(7);
    std::from_chars_result want = std::from_chars(first, last, standard);
    std::from_chars_result got = platform::compat::ParseFloat(first, last, ours);
    EXPECT_EQ(static_cast<int>(got.ec), static_cast<int>(want.ec)) << '"' << text << '"';
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
    if (std::isnan(standard)) {
        EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
    } else {
        // Compared as bytes because == would take -0 and 0 for the same.
        EXPECT_EQ(std::memcmp(&ours, &standard, sizeof(T)), 0)
            << '"' << text << "\": " << ours << " vs " << standard;
    }
}

TEST(CompatFromChars, FloatingPointReadsWhatTheStandardReads) {
    // 1e39 is too big for a float but fits a double.
    const char* cases[] = {
        "1.5", "-2.25", "0",   "-0",  ".5",    "5.",    "1e5",    "1E-3",   "12.5e+2", "3.14159265358979",
        "",    "-",     "abc", "  1", "\t1",   "+1",    "1.5xyz", "1e",     "1e+",     "2.5.1",
        "inf", "-inf",  "nan", "INF", "0x1p3", "-0x10", "1e400",  "-1e400", "1e39",    "0.1",
    };
    for (const char* text : cases) {
        ExpectSameAsStandard<float>(text);
        ExpectSameAsStandard<double>(text);
    }
}

TEST(CompatFromChars, IntegersGoToTheStandard) {
    const std::string text = "ff!";
    int value = 0;
    std::from_chars_result result = platform::FromChars(text.data(), text.data() + text.size(), value, 16);
    EXPECT_EQ(result.ec, std::errc());
    EXPECT_EQ(value, 255);
    EXPECT_EQ(result.ptr, text.data() + 2);
}

}  // namespace
