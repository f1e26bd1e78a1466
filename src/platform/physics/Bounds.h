/*
 * Stores a box as center and half size, so both tests compare center distances with extents on
 * each axis; touching faces count as inside or overlapping.
 */
#pragma once
// An axis-aligned box in world space.
#include <glm/common.hpp>

#include "platform/core/Math.h"

namespace platform {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        // Corners (0,0,0) and (2,4,6) give center and extents (1,2,3). A min above max gives a
        // negative extent, and Contains then rejects every point.
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 d = glm::abs(o.center - center);
        Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
};

}  // namespace platform
