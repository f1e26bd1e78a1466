// The drawing size of a page's canvas from its laid-out size and the screen's density.
#include "platform/render/CanvasSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Points are the layout size rounded. Pixels come from the unrounded layout times the ratio:
// 303.75 * 3 = 911.25 gives 911, where the rounded 304 would give 912.
struct SizeCase {
    const char* name;
    double cssWidth, cssHeight, ratio;
    int pointsWidth, pointsHeight, pixelWidth, pixelHeight;
};

TEST(CanvasSizeTest, FollowsTheLayoutTimesTheDensity) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A ratio of zero or NaN counts as 1, and a 0.6 side rounds up to 1 rather than vanishing.
    const SizeCase cases[] = {
        {"desktop window", 540, 960, 1, 540, 960, 540, 960},
        {"phone, dense screen", 393, 698.67, 2.75, 393, 699, 1081, 1921},
        {"turned phone letterboxed", 303.75, 540, 3, 304, 540, 911, 1620},
        {"zoomed out", 540, 960, 0.5, 540, 960, 270, 480},
        {"density unknown", 540, 960, 0, 540, 960, 540, 960},
        {"density not a number", 540, 960, nan, 540, 960, 540, 960},
        {"tiny but laid out", 0.6, 0.6, 1, 1, 1, 1, 1},
    };
    for (const SizeCase& c : cases) {
        auto size = platform::CanvasSizeFor(c.cssWidth, c.cssHeight, c.ratio);
        // Stops the test before an empty result is dereferenced below.
        ASSERT_TRUE(size) << c.name;
        EXPECT_EQ(size->pointsWidth, c.pointsWidth) << c.name;
        EXPECT_EQ(size->pointsHeight, c.pointsHeight) << c.name;
        EXPECT_EQ(size->pixelWidth, c.pixelWidth) << c.name;
        EXPECT_EQ(size->pixelHeight, c.pixelHeight) << c.name;
    }
}

TEST(CanvasSizeTest, ACanvasWithoutAreaKeepsTheLastSize) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bad side is enough for an empty result, be it zero, negative, NaN or infinite. The ratio
    // is a valid 2, so the refusal comes from the size alone.
    const double sizes[][2] = {{0, 0}, {540, 0}, {0, 960}, {-1, 960}, {nan, 960}, {inf, 960}};
    for (const auto& s : sizes) EXPECT_FALSE(platform::CanvasSizeFor(s[0], s[1], 2)) << s[0] << "x" << s[1];
}

}  // namespace
