/*
 * Marks the cells under each box, one row per x cell and one bit per z cell, so MayMeet can test a
 * whole z span of a row with one AND.
 */
#include "platform/physics/CoverageMap.h"

#include <algorithm>

namespace platform {

void CoverageMap::Build(const std::vector<TriggerGrid::Item>& items, const Vector3& min, const Vector3& max) {
    std::fill(std::begin(_rows), std::end(_rows), 0);
    _x0 = min.x;
    _z0 = min.z;
    // A set with no extent, or an unbounded one, puts everything in cell 0.
    const float w = max.x - min.x, d = max.z - min.z;
    _invX = w > 0 && w < 1e30f ? kCells / w : 0;
    _invZ = d > 0 && d < 1e30f ? kCells / d : 0;
    for (const TriggerGrid::Item& item : items) {
        const int xa = Cell(item.min.x, _x0, _invX), xb = Cell(item.max.x, _x0, _invX);
        // Z cells 2 to 4 give the mask 0b11100, shared by each row the box spans.
        const uint64_t columns = Columns(Cell(item.min.z, _z0, _invZ), Cell(item.max.z, _z0, _invZ));
        for (int x = std::min(xa, xb); x <= std::max(xa, xb); ++x) _rows[x] |= columns;
    }
}

}  // namespace platform
