/*
 * Checks the angle and easing functions of MathUtils against small tables of known values. The
 * angle test compares directions on a circle, and the easing test runs each curve through the same
 * four checks by function pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "utilities/MathUtils.h"

namespace {

struct AngleCase {
    float x, y, degrees;
};

TEST(MathUtils, Vector2ToAngleMeasuresCounterClockwiseFromUp) {
    const AngleCase cases[] = {
        {0, 1, 0}, {-1, 0, 90}, {0, -1, 180}, {1, 0, 270}, {-1, 1, 45}, {1, 1, 315}, {1, -1, 225}, {0, 5, 0},
    };
    for (const AngleCase& c : cases) {
        float angle = MathUtils::Vector2ToAngle(c.x, c.y);
        // Up may come out a hair below 360 instead of 0; both point the same way.
        float diff = std::fmod(angle - c.degrees + 360.0f, 360.0f);
        // Takes the shorter way round: an angle of 359.9995 for an expected 0 gives 359.9995 one
        // way and 0.0005 the other, so it passes.
        EXPECT_LT(std::min(diff, 360.0f - diff), 1e-3f) << "(" << c.x << ", " << c.y << ") gave " << angle;
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
}

using Ease = float (*)(float, float, float, float);

struct EaseCase {
    const char* name;
    Ease ease;
    float halfway;  // value at t = d/2 for b = 0, c = 1
};

TEST(MathUtils, EasingCurvesRunFromStartToEndWithTheirShape) {
    const EaseCase cases[] = {
        {"QuadraticEaseIn", &MathUtils::QuadraticEaseIn, 0.25f},
        {"QuadraticEaseOut", &MathUtils::QuadraticEaseOut, 0.75f},
        {"CubicEaseOut", &MathUtils::CubicEaseOut, 0.875f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.ease(0, 1.5f, 4.5f, 180), 1.5f);
        // The third argument is the change, not the end value: 1.5 + 4.5 = 6.
        EXPECT_FLOAT_EQ(c.ease(180, 1.5f, 4.5f, 180), 6.0f);
        EXPECT_FLOAT_EQ(c.ease(1, 0, 1, 2), c.halfway);
        EXPECT_FLOAT_EQ(c.ease(1, 10, -4, 2), 10 - 4 * c.halfway) << "a negative change eases downwards";
    }
}

}  // namespace
