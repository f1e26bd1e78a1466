#pragma once
// A collider's shape placed in the world: an oriented box or a sphere, with
// its axis-aligned bounds. Exact overlap tests work on these.
#include <cmath>

#include <glm/mat3x3.hpp>

#include "platform/core/Math.h"

namespace platform {

struct WorldShape {
    enum class Kind : unsigned char { Box, Sphere };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    glm::mat3 axes{1.0f};  // box axes in world space (columns, unit length)
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    // A box turned about the vertical axis only (pieces lying flat): its
    // overlap tests reduce to a rectangle test and a height test.
    bool upright = false;
    Vector3 aabbMin{0, 0, 0};
    Vector3 aabbMax{0, 0, 0};

    static WorldShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    // Box() made in place: the trigger step remakes thousands of kept shapes.
    void PlaceBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);
    // A box given in a frame placed at `origin`, turned by `turn` and scaled
    // evenly by `scale`: a ring's piece from its ring's pose.
    void PlaceBoxFrom(const WorldShape& local, const glm::mat3& turn, const Vector3& origin, float scale);
    // The same where the frame and the local box are both known to be turned
    // about the vertical only: a ring's flat pieces, placed by the thousand,
    // are not asked one by one.
    void PlaceFlatBoxFrom(const WorldShape& local, const glm::mat3& turn, const Vector3& origin, float scale);
    // Columns of a turn about the vertical axis only (the up axis kept exactly).
    static bool TurnedAboutVertical(const glm::mat3& m);
    static WorldShape Sphere(const Vector3& center, float radius);

  private:
    // Upright flag and bounds of a box whose centre, axes and half extents are set.
    void FinishBox();
};

namespace shapes {

// Two boxes turned about the vertical only: t = centre of b minus centre of a,
// h = half extents, (x, z) = each box's own x axis in the ground plane.
inline bool FlatBoxes(const Vector3& t, const Vector3& ha, float ax, float az, const Vector3& hb, float bx,
                      float bz) {
    // The boxes' z axes are their x axes turned a quarter: (-z, x). Every axis
    // is tested (no early exit): in a crowd the answer is hard to predict.
    const float r00 = std::fabs(ax * bx + az * bz), r02 = std::fabs(az * bx - ax * bz);
    return (std::fabs(t.y) <= ha.y + hb.y) &
           (std::fabs(t.x * ax + t.z * az) <= ha.x + hb.x * r00 + hb.z * r02) &
           (std::fabs(-t.x * az + t.z * ax) <= ha.z + hb.x * r02 + hb.z * r00) &
           (std::fabs(t.x * bx + t.z * bz) <= hb.x + ha.x * r00 + ha.z * r02) &
           (std::fabs(-t.x * bz + t.z * bx) <= hb.z + ha.x * r02 + ha.z * r00);
}

// Touching counts as overlapping.
bool Overlap(const WorldShape& a, const WorldShape& b);
bool BoxBox(const WorldShape& a, const WorldShape& b);
bool SphereBox(const WorldShape& sphere, const WorldShape& box);
bool SphereSphere(const WorldShape& a, const WorldShape& b);
// The point of the box closest to p (p itself when inside).
Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p);
inline bool AabbOverlap(const WorldShape& a, const WorldShape& b) {
    return a.aabbMin.x <= b.aabbMax.x && b.aabbMin.x <= a.aabbMax.x && a.aabbMin.y <= b.aabbMax.y &&
           b.aabbMin.y <= a.aabbMax.y && a.aabbMin.z <= b.aabbMax.z && b.aabbMin.z <= a.aabbMax.z;
}

}  // namespace shapes
}  // namespace platform
