#pragma once
// The ground covered by a set of boxes, seen from above on a coarse map of
// 64 x 64 cells over the set's bounds. A box whose shadow falls on no marked
// cell meets none of the set: most moving pieces are nowhere near a resting
// one, and this answers them without walking any grid.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/TriggerGrid.h"

namespace platform {

class CoverageMap {
  public:
    // Items lying within [min, max].
    void Build(const std::vector<TriggerGrid::Item>& items, const Vector3& min, const Vector3& max);
    // False only where no item's bounds overlap [min, max] on the ground plane.
    bool MayMeet(const Vector3& min, const Vector3& max) const {
        return Any(Cell(min.x, _x0, _invX), Cell(max.x, _x0, _invX), Cell(min.z, _z0, _invZ),
                   Cell(max.z, _z0, _invZ));
    }

  private:
    static constexpr int kCells = 64;
    // Never decreasing in v, whatever the bounds (infinite or empty ones put
    // everything in cell 0): a point shared by two boxes lies in a cell of both.
    static int Cell(float v, float origin, float inv) {
        const float c = (v - origin) * inv;
        return c >= 1 ? (c < kCells - 1 ? static_cast<int>(c) : kCells - 1) : 0;
    }
    static uint64_t Columns(int za, int zb) {
        const int z0 = std::min(za, zb), z1 = std::max(za, zb);
        return (~uint64_t(0) >> (kCells - 1 - (z1 - z0))) << z0;
    }
    // Ends given either way round: a box turned inside out still overlaps what
    // lies around its span in the plain bounds test.
    bool Any(int xa, int xb, int za, int zb) const {
        const int x0 = std::min(xa, xb), x1 = std::max(xa, xb);
        const uint64_t columns = Columns(za, zb);
        for (int x = x0; x <= x1; ++x)
            if (_rows[x] & columns) return true;
        return false;
    }

    float _x0 = 0, _z0 = 0, _invX = 0, _invZ = 0;
    uint64_t _rows[kCells] = {};
};

}  // namespace platform
