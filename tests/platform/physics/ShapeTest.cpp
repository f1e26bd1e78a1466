/*
 * Checks the overlap test for boxes and spheres against cases whose answers were worked out by
 * hand, and the bounds a box shape carries once it is turned. Each case runs with its two shapes
 * in both orders, because mixed pairs must give the same answer whichever comes first. Touching
 * counts as overlapping throughout.
 */
#include <gtest/gtest.h>

#include "platform/physics/WorldShape.h"

using namespace platform;

namespace {

// The name labels failures and also becomes the test's suffix, so names must still differ once
// their punctuation is replaced.
struct OverlapCase {
    const char* name;
    WorldShape a, b;
    bool overlap;
};

Quaternion Yaw(float degrees) {
    return math::AngleAxis(degrees, Vector3(0, 1, 0));
}

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, MatchesGeometryBothWays) {
    const OverlapCase& c = GetParam();
    EXPECT_EQ(shapes::Overlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(shapes::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
}

const Vector3 kHalf(0.5f);

// Near misses are kept small. A unit cube turned 45 degrees reaches 0.707 along x, so from 1.1 its
// corner comes to 0.393, inside the other's 0.5. The sphere at (0.9, 0.9) is 0.566 from the box
// edge at (0.5, 0.5), just over its radius.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"boxes apart", WorldShape::Box({0, 0, 0}, Yaw(0), kHalf),
                    WorldShape::Box({1.1f, 0, 0}, Yaw(0), kHalf), false},
        OverlapCase{"boxes touching faces", WorldShape::Box({0, 0, 0}, Yaw(0), kHalf),
                    WorldShape::Box({1, 0, 0}, Yaw(0), kHalf), true},
        // Bounds overlap, but a 45-degree box's corner stops short of the other box.
        OverlapCase{"rotated box, bounds overlap only", WorldShape::Box({0, 0, 0}, Yaw(0), kHalf),
                    WorldShape::Box({1.15f, 0, 1.15f}, Yaw(45), kHalf), false},
        OverlapCase{"rotated box corner inside", WorldShape::Box({0, 0, 0}, Yaw(0), kHalf),
                    WorldShape::Box({1.1f, 0, 0}, Yaw(45), kHalf), true},
        OverlapCase{"crossed sticks apart in height", WorldShape::Box({0, 0, 0}, Yaw(0), {2, 0.05f, 0.05f}),
                    WorldShape::Box({0, 0.11f, 0}, Yaw(90), {2, 0.05f, 0.05f}), false},
        OverlapCase{"crossed sticks touching", WorldShape::Box({0, 0, 0}, Yaw(0), {2, 0.05f, 0.05f}),
                    WorldShape::Box({0, 0.09f, 0}, Yaw(90), {2, 0.05f, 0.05f}), true},
        OverlapCase{"sphere near box corner, outside", WorldShape::Box({0, 0, 0}, Yaw(0), kHalf),
                    WorldShape::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        OverlapCase{"sphere touching box face", WorldShape::Box({0, 0, 0}, Yaw(0), kHalf),
                    WorldShape::Sphere({1.0f, 0, 0}, 0.5f), true},
        OverlapCase{"sphere inside box", WorldShape::Box({0, 0, 0}, Yaw(30), {2, 2, 2}),
                    WorldShape::Sphere({0.2f, 0.1f, 0}, 0.1f), true},
        OverlapCase{"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1),
                    false},
        OverlapCase{"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({0, 2, 0}, 1),
                    true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) {
        // gtest accepts only letters, digits and underscores here, so "boxes apart" becomes
        // "boxes_apart".
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(WorldShapeBounds, RotatedBoxBoundsEncloseCorners) {
    WorldShape b = WorldShape::Box({1, 2, 3}, Yaw(45), {1, 0.5f, 1});
    // At 45 degrees both half sizes of 1 add cos 45 to each ground axis: 0.707 + 0.707. Height is
    // untouched by yaw.
    const float reach = std::sqrt(2.0f);
    EXPECT_NEAR(b.aabbMax.x, 1 + reach, 1e-5f);
    EXPECT_NEAR(b.aabbMin.z, 3 - reach, 1e-5f);
    EXPECT_NEAR(b.aabbMax.y, 2.5f, 1e-5f);
}

}  // namespace
