/*
 * Builds boxes and spheres placed in the world and answers whether two of them overlap. Each way
 * of placing a shape sets centre, axes and extents first and derives the bounds from them last, so
 * a field changed by hand leaves the bounds stale. Overlap rejects on those bounds before it picks
 * an exact test by kind, and two upright boxes take a shorter path than the general one.
 */
#include "platform/physics/WorldShape.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace platform {

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape s;
    s.PlaceBox(center, rotation, halfExtents);
    return s;
}

void WorldShape::PlaceBox(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
    WorldShape& s = *this;
    s.kind = Kind::Box;
    s.center = center;
    s.axes = glm::mat3_cast(rotation);
    // A negative half extent would swap the bounds' minimum and maximum and make every overlap
    // test fail.
    s.halfExtents = glm::abs(halfExtents);
    s.FinishBox();
}

void WorldShape::PlaceBoxFrom(const WorldShape& local, const glm::mat3& turn, const Vector3& origin,
                              float scale) {
    // Both must pass: a tilt in either the frame or the local box needs the full matrix product.
    if (TurnedAboutVertical(turn) && TurnedAboutVertical(local.axes)) {
        PlaceFlatBoxFrom(local, turn, origin, scale);
        return;
    }
    kind = Kind::Box;
    // Scale, then turn, then shift: a local centre (1, 0, 0) with scale 2, no turn and origin (5,
    // 0, 0) lands at (7, 0, 0).
    center = turn * (local.center * scale) + origin;
    halfExtents = local.halfExtents * std::fabs(scale);
    axes = turn * local.axes;
    FinishBox();
}

// Checks nothing itself: a tilted frame or box passed here would lose its tilt in the axes and get
// wrong bounds.
void WorldShape::PlaceFlatBoxFrom(const WorldShape& local, const glm::mat3& turn, const Vector3& origin,
                                  float scale) {
    kind = Kind::Box;
    center = turn * (local.center * scale) + origin;
    halfExtents = local.halfExtents * std::fabs(scale);
    const glm::mat3& l = local.axes;
    // A flat piece on a flat ring, the common case: the products of the
    // general case without their terms that are zero, and so the same values.
    axes[0] = {turn[0].x * l[0].x + turn[2].x * l[0].z, 0, turn[0].z * l[0].x + turn[2].z * l[0].z};
    axes[1] = {0, 1, 0};
    axes[2] = {turn[0].x * l[2].x + turn[2].x * l[2].z, 0, turn[0].z * l[2].x + turn[2].z * l[2].z};
    upright = true;
    const Vector3& h = halfExtents;
    // Bounds of the turned rectangle: at 45 degrees, half extents (1, 0.5, 1) give about (1.41,
    // 0.5, 1.41). Height is unaffected by the turn.
    const Vector3 extent{std::fabs(axes[0].x) * h.x + std::fabs(axes[2].x) * h.z, h.y,
                         std::fabs(axes[0].z) * h.x + std::fabs(axes[2].z) * h.z};
    aabbMin = center - extent;
    aabbMax = center + extent;
    radius = 0;
}

bool WorldShape::TurnedAboutVertical(const glm::mat3& m) {
    // The comparison is exact on purpose, since the flat path drops these terms altogether; even a
    // tiny tilt goes the general way.
    return m[1] == Vector3(0, 1, 0) && m[0].y == 0 && m[2].y == 0;
}

void WorldShape::FinishBox() {
    // An up axis of (0, -1, 0) passes too, which is harmless because a box is symmetric about its
    // centre.
    upright = axes[1].x == 0 && axes[1].z == 0;
    // Half size of the bounds along each world axis: |R| * h.
    Vector3 extent{0, 0, 0};
    for (int c = 0; c < 3; ++c) extent += glm::abs(axes[c]) * halfExtents[c];
    aabbMin = center - extent;
    aabbMax = center + extent;
    radius = 0;
}

WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
    WorldShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = std::fabs(radius);
    s.halfExtents = Vector3(s.radius);
    s.aabbMin = center - Vector3(s.radius);
    s.aabbMax = center + Vector3(s.radius);
    return s;
}

namespace shapes {

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (!AabbOverlap(a, b)) return false;
    using K = WorldShape::Kind;
    if (a.kind == K::Box && b.kind == K::Box) return BoxBox(a, b);
    if (a.kind == K::Sphere && b.kind == K::Sphere) return SphereSphere(a, b);
    // Exactly one of the two is a sphere by now, and SphereBox wants it first.
    return a.kind == K::Sphere ? SphereBox(a, b) : SphereBox(b, a);
}

bool SphereSphere(const WorldShape& a, const WorldShape& b) {
    Vector3 d = a.center - b.center;
    float r = a.radius + b.radius;
    // Squared lengths spare the root: radii 1 and 2 with centres 3 apart give 9 <= 9, a hit.
    return glm::dot(d, d) <= r * r;
}

Vector3 ClosestPointOnBox(const WorldShape& box, const Vector3& p) {
    Vector3 d = p - box.center;
    Vector3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        float dist = glm::dot(d, box.axes[i]);
        // Clamps the offset along each box axis: with half extent 1, an offset of 3 becomes 1 and
        // 0.4 stays.
        dist = std::fmax(-box.halfExtents[i], std::fmin(box.halfExtents[i], dist));
        q += dist * box.axes[i];
    }
    return q;
}

bool SphereBox(const WorldShape& sphere, const WorldShape& box) {
    Vector3 d = ClosestPointOnBox(box, sphere.center) - sphere.center;
    // A sphere centre inside the box gives d = 0, so it hits whatever the radius.
    return glm::dot(d, d) <= sphere.radius * sphere.radius;
}

namespace {

// Two boxes sharing the vertical axis: the height intervals and the four
// edge directions in the ground plane are the only separating axes left.
bool UprightBoxBox(const WorldShape& a, const WorldShape& b) {
    // Passes only each box's x axis; FlatBoxes derives the z axis from it, so this holds for
    // upright boxes alone.
    return FlatBoxes(b.center - a.center, a.halfExtents, a.axes[0].x, a.axes[0].z, b.halfExtents, b.axes[0].x,
                     b.axes[0].z);
}

}  // namespace

// Separating axis test over the 15 candidate axes of two oriented boxes.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    if (a.upright && b.upright) return UprightBoxBox(a, b);
    // An epsilon on |R| keeps near-parallel edges from producing a false separating axis.
    constexpr float kEps = 1e-6f;
    float R[3][3], absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(R[i][j]) + kEps;
        }
    Vector3 tw = b.center - a.center;
    // The offset is expressed in a's frame, so its components are already the distances along a's
    // three axes.
    float t[3] = {glm::dot(tw, a.axes[0]), glm::dot(tw, a.axes[1]), glm::dot(tw, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;
    float ra, rb;
    for (int i = 0; i < 3; ++i) {
        ra = ea[i];
        // Reach of b along a's axis i: a unit cube turned 45 degrees about another axis reaches
        // about 0.71 instead of 0.5.
        rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        rb = eb[j];
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb) return false;
    }
    // Cross products of edge directions A_i x B_j.
    for (int i = 0; i < 3; ++i) {
        // The other two axes in cyclic order. The edge direction itself is perpendicular to the
        // cross product and adds no reach. The product is not normalised, but distance and reaches
        // carry the same length factor, so the comparison stands.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

}  // namespace shapes
}  // namespace platform
