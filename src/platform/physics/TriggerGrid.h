#pragma once
// Uniform-grid broadphase for trigger volumes: thousands of small moving boxes
// rebuilt from scratch every step. Items that lie close together (an arena's
// worth) find their cells in a flat array over the cells they span; scattered
// ones in a hash table, so the world has no fixed extent. Items that share a group key never pair (the
// members of one weapon ring, say); items that span too many cells are kept aside and tested one by one.
//
// The caller passes items sorted by group key; members of a group then form one
// run per cell and the pair loop skips whole runs.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class TriggerGrid {
  public:
    struct Item {
        Vector3 min, max;
        uint32_t group;
    };

    // What the exact test needs of an item, for ForEachExactPair. A flat item
    // is a box turned about the vertical only; two flat items pair when their
    // bodies differ, the first one's layer meets the second's and the boxes
    // overlap.
    struct Exact {
        Vector3 center, half;
        float ax, az;  // the box's x axis in the ground plane
        uint32_t order, bodyOrder;
        uint32_t meets, layerBit;  // the layers its layer collides with; its own layer's bit
        bool flat;
    };

    // Cells an item may cover before it is kept aside.
    static constexpr int kMaxCellsPerItem = 64;

    void Build(const std::vector<Item>& items, float cellSize);
    // The same, keeping `exact` (one per item) beside the bounds for ForEachExactPair.
    void Build(const std::vector<Item>& items, float cellSize, const std::vector<Exact>& exact);
    // Storage for builds of up to `items` items (a few cells each), so that
    // building allocates nothing while the item count stays within it.
    void Reserve(size_t items);
    float cellSize() const { return _cellSize; }
    size_t cellCount() const { return _cells.size(); }
    size_t oversizedCount() const { return _oversized.size(); }
    // Whether the last build found its cells in the flat array.
    bool flat() const { return _flat; }

    // f(a, b) once for every pair with overlapping bounds and different groups, a < b.
    template <class F>
    void ForEachPair(F&& f);
    // Of the pairs ForEachPair reports: flat(a, b) for the pairs of two flat
    // items that pass the exact test, other(a, b) for those where either is
    // not flat, a < b. The exact test runs in batches, an item's candidates
    // in a cell at a time. Needs a Build with exact data.
    template <class Flat, class Other>
    void ForEachExactPair(Flat&& flat, Other&& other);
    // f(i) once for every item whose bounds overlap [min, max].
    template <class F>
    void ForEachOverlapping(const Vector3& min, const Vector3& max, F&& f);

    // A cell size that suits the items: about the mean size of their bounds.
    static float SuggestCellSize(const std::vector<Item>& items);

  private:
    struct Cell {
        int32_t x, y, z;
        uint32_t begin, count;
    };
    struct Span {
        int32_t x0, y0, z0, x1, y1, z1;
    };

    // A flat array is used while the cells spanned stay within a few per item.
    static constexpr size_t kFlatCellsPerItem = 8, kFlatCellsMin = 4096;

    static constexpr int32_t kCoordLimit = (1 << 20) - 1;
    int32_t CellCoord(float v) const {
        const float c = std::floor(v * _invCellSize);
        // Far-away or broken coordinates clamp to the edge cells rather than wrapping.
        if (!(c > -kCoordLimit)) return -kCoordLimit;
        if (c > kCoordLimit) return kCoordLimit;
        return static_cast<int32_t>(c);
    }
    void UseFlatCells(const Span& range, size_t items);
    size_t FlatIndex(int32_t x, int32_t y, int32_t z) const {
        return (static_cast<size_t>(x - _flatOrigin.x0) * static_cast<size_t>(_flatNy) +
                static_cast<size_t>(y - _flatOrigin.y0)) *
                   static_cast<size_t>(_flatNz) +
               static_cast<size_t>(z - _flatOrigin.z0);
    }
    void Grow();
    uint32_t FindOrAddCell(int32_t x, int32_t y, int32_t z);
    int32_t FindCell(int32_t x, int32_t y, int32_t z) const;
    static uint64_t Key(int32_t x, int32_t y, int32_t z);
    // Without branches: in a crowded cell the outcome is a coin toss for the predictor.
    static bool Overlaps(const Item& a, const Item& b) {
        return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
               (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
    }

    void StoreExact(const std::vector<Exact>& exact);
    // For each entry, the later entries of its cell whose bounds overlap its
    // own, of other groups, whose pair counts in this cell:
    // visit(cell begin, cell count, entry, their entries, how many).
    template <class Visit>
    void ForEachCandidates(Visit&& visit);
    // Pairs with an item kept aside: f(a, b), a < b.
    template <class F>
    void ForEachOversizedPair(F&& f);

    const std::vector<Item>* _items = nullptr;
    const std::vector<Exact>* _exact = nullptr;
    float _cellSize = 1;
    float _invCellSize = 1;
    std::vector<Span> _spans;
    std::vector<Cell> _cells;
    std::vector<uint32_t> _entries;    // item indices, cell by cell, in item order
    std::vector<uint32_t> _entryCell;  // scratch: cell of each (item, cell) entry, in item order
    std::vector<uint32_t> _entryItem;
    std::vector<uint32_t> _oversized;
    std::vector<uint32_t> _runEnd, _hits, _picked;
    // Entry data cell by cell, as plain arrays for the pair loop.
    std::vector<float> _minX, _minY, _minZ, _maxX, _maxY, _maxZ;
    std::vector<uint32_t> _group;
    std::vector<uint32_t> _starts;  // bit per axis: the item's span starts in this cell
    // Exact data cell by cell, and one batch of candidates of the exact test.
    struct SlotBox {
        float cx, cy, cz, hx, hy, hz, ax, az;
        uint32_t body, layerBit, flat;
    };
    std::vector<SlotBox> _boxes;  // by slot: one stream, not eleven that fight over cache sets
    static constexpr uint32_t kBatchPad = 17;
    std::vector<float> _batch;  // eight fields of a cell's candidates, kBatchPad apart beyond the cell
    std::vector<uint32_t> _visited;
    uint32_t _visitStamp = 0;
    // Open addressing: key, cell index + 1 (0 = empty).
    std::vector<uint64_t> _tableKeys;
    std::vector<uint32_t> _tableCells;
    uint32_t _tableMask = 0;
    // Cell index + 1 (0 = empty) of every cell in the span of the items.
    bool _flat = false;
    Span _flatOrigin{};
    int32_t _flatNy = 0, _flatNz = 0;
    std::vector<uint32_t> _flatCells;
};

template <class Visit>
void TriggerGrid::ForEachCandidates(Visit&& visit) {
    for (const Cell& cell : _cells) {
        if (cell.count < 2) continue;
        const uint32_t begin = cell.begin;
        const uint32_t n = cell.count;
        const float* __restrict minX = &_minX[begin];
        const float* __restrict minY = &_minY[begin];
        const float* __restrict minZ = &_minZ[begin];
        const float* __restrict maxX = &_maxX[begin];
        const float* __restrict maxY = &_maxY[begin];
        const float* __restrict maxZ = &_maxZ[begin];
        const uint32_t* __restrict group = &_group[begin];
        const uint32_t* __restrict starts = &_starts[begin];
        if (_runEnd.size() < n) {
            _runEnd.resize(n);
            _hits.resize(n);
            _picked.resize(n);
        }
        _runEnd[n - 1] = n;
        for (uint32_t i = n - 1; i-- > 0;) _runEnd[i] = group[i] == group[i + 1] ? _runEnd[i + 1] : i + 1;
        uint32_t* __restrict hits = _hits.data();
        uint32_t* __restrict picked = _picked.data();
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t from = _runEnd[i];
            if (from >= n) break;
            const float ax0 = minX[i], ay0 = minY[i], az0 = minZ[i];
            const float ax1 = maxX[i], ay1 = maxY[i], az1 = maxZ[i];
            const uint32_t ag = group[i], as = starts[i];
            // Straight-line code over the rest of the cell (the compiler vectorises it);
            // a pair counts only in the cell holding the low corner of its overlap,
            // where both items' spans start on every axis between them.
            uint32_t any = 0;
            for (uint32_t j = from; j < n; ++j) {
                const bool overlap = (ax0 <= maxX[j]) & (minX[j] <= ax1) & (ay0 <= maxY[j]) &
                                     (minY[j] <= ay1) & (az0 <= maxZ[j]) & (minZ[j] <= az1);
                hits[j] = overlap & (group[j] != ag) & ((starts[j] | as) == 7u);
                any |= hits[j];
            }
            // Most items of a crowded cell start their pairs in another cell.
            if (!any) continue;
            // Gathered without branches: a hit is close to a coin toss here.
            uint32_t found = 0;
            for (uint32_t j = from; j < n; ++j) {
                picked[found] = j;
                found += hits[j];
            }
            visit(begin, n, i, picked, found);
        }
    }
}

template <class F>
void TriggerGrid::ForEachOversizedPair(F&& f) {
    const std::vector<Item>& items = *_items;
    for (size_t k = 0; k < _oversized.size(); ++k) {
        const uint32_t o = _oversized[k];
        const Item& io = items[o];
        for (uint32_t i = 0; i < items.size(); ++i) {
            if (i == o) continue;
            // Pairs of two oversized items are reported from the earlier one only.
            if (_spans[i].x0 > _spans[i].x1 && i < o) continue;
            if (io.group == items[i].group || !Overlaps(io, items[i])) continue;
            o < i ? f(o, i) : f(i, o);
        }
    }
}

template <class F>
void TriggerGrid::ForEachPair(F&& f) {
    ForEachCandidates([&](uint32_t begin, uint32_t, uint32_t i, const uint32_t* picked, uint32_t found) {
        const uint32_t* e = &_entries[begin];
        for (uint32_t k = 0; k < found; ++k) {
            const uint32_t a = e[i], b = e[picked[k]];
            a < b ? f(a, b) : f(b, a);
        }
    });
    ForEachOversizedPair(f);
}

template <class Flat, class Other>
void TriggerGrid::ForEachExactPair(Flat&& flatPair, Other&& otherPair) {
    const std::vector<Exact>& exact = *_exact;
    ForEachCandidates([&](uint32_t begin, uint32_t n, uint32_t i, uint32_t* picked, uint32_t found) {
        const uint32_t* e = &_entries[begin];
        // The candidates' data side by side, then the exact test over them in
        // one straight (vectorised) loop. Entries lie in item order, so i's
        // item is the lower one of each pair: it is the first box, as in the
        // one-pair test, for the same answer to the last bit. Fields a little
        // more than a cell apart: at a cell's own stride they would fall on
        // the same cache sets.
        const size_t stride = n + kBatchPad;
        uint32_t* __restrict hits = _hits.data();
        float* __restrict tx = _batch.data();
        float* __restrict ty = tx + stride;
        float* __restrict tz = ty + stride;
        float* __restrict bx = tz + stride;
        float* __restrict bz = bx + stride;
        float* __restrict qx = bz + stride;
        float* __restrict qy = qx + stride;
        float* __restrict qz = qy + stride;
        const SlotBox* __restrict boxes = &_boxes[begin];
        const SlotBox& p = boxes[i];
        const float phx = p.hx, phy = p.hy, phz = p.hz, ax = p.ax, az = p.az;
        const uint32_t pMeets = exact[e[i]].meets;
        const uint32_t a = e[i];
        uint32_t kept = 0;
        for (uint32_t k = 0; k < found; ++k) {
            const SlotBox& q = boxes[picked[k]];
            if (!(p.flat & q.flat)) [[unlikely]] {
                otherPair(a, e[picked[k]]);
                continue;
            }
            if (q.body == p.body || !(pMeets & q.layerBit)) continue;
            tx[kept] = q.cx - p.cx;
            ty[kept] = q.cy - p.cy;
            tz[kept] = q.cz - p.cz;
            bx[kept] = q.ax;
            bz[kept] = q.az;
            qx[kept] = q.hx;
            qy[kept] = q.hy;
            qz[kept] = q.hz;
            picked[kept++] = picked[k];
        }
        for (uint32_t k = 0; k < kept; ++k) {
            // shapes::FlatBoxes term by term, on plain floats.
            const float r00 = std::fabs(ax * bx[k] + az * bz[k]), r02 = std::fabs(az * bx[k] - ax * bz[k]);
            hits[k] = (std::fabs(ty[k]) <= phy + qy[k]) &
                      (std::fabs(tx[k] * ax + tz[k] * az) <= phx + qx[k] * r00 + qz[k] * r02) &
                      (std::fabs(-tx[k] * az + tz[k] * ax) <= phz + qx[k] * r02 + qz[k] * r00) &
                      (std::fabs(tx[k] * bx[k] + tz[k] * bz[k]) <= qx[k] + phx * r00 + phz * r02) &
                      (std::fabs(-tx[k] * bz[k] + tz[k] * bx[k]) <= qz[k] + phx * r02 + phz * r00);
        }
        // Gathered without branches: the outcome is a coin toss here.
        uint32_t held = 0;
        for (uint32_t k = 0; k < kept; ++k) {
            picked[held] = picked[k];
            held += hits[k];
        }
        for (uint32_t k = 0; k < held; ++k) flatPair(a, e[picked[k]]);
    });
    ForEachOversizedPair([&](uint32_t a, uint32_t b) {
        const Exact &p = exact[a], &q = exact[b];
        if (!(p.flat & q.flat)) {
            otherPair(a, b);
            return;
        }
        if (p.bodyOrder != q.bodyOrder && (p.meets & q.layerBit) &&
            shapes::FlatBoxes(q.center - p.center, p.half, p.ax, p.az, q.half, q.ax, q.az))
            flatPair(a, b);
    });
}

template <class F>
void TriggerGrid::ForEachOverlapping(const Vector3& min, const Vector3& max, F&& f) {
    const std::vector<Item>& items = *_items;
    Item probe{min, max, 0};
    const int64_t x0 = CellCoord(min.x), x1 = CellCoord(max.x);
    const int64_t y0 = CellCoord(min.y), y1 = CellCoord(max.y);
    const int64_t z0 = CellCoord(min.z), z1 = CellCoord(max.z);
    const int64_t cells = (x1 - x0 + 1) * (y1 - y0 + 1) * (z1 - z0 + 1);
    if (cells > static_cast<int64_t>(_cells.size())) {
        // Bigger than the occupied part of the grid: walking the items is cheaper.
        for (uint32_t i = 0; i < items.size(); ++i)
            if (Overlaps(probe, items[i])) f(i);
        return;
    }
    if (_visited.size() < items.size()) _visited.assign(items.size(), 0);
    if (++_visitStamp == 0) {
        std::fill(_visited.begin(), _visited.end(), 0);
        _visitStamp = 1;
    }
    for (int64_t x = x0; x <= x1; ++x)
        for (int64_t y = y0; y <= y1; ++y)
            for (int64_t z = z0; z <= z1; ++z) {
                int32_t c =
                    FindCell(static_cast<int32_t>(x), static_cast<int32_t>(y), static_cast<int32_t>(z));
                if (c < 0) continue;
                const Cell& cell = _cells[c];
                for (uint32_t k = 0; k < cell.count; ++k) {
                    uint32_t i = _entries[cell.begin + k];
                    if (_visited[i] == _visitStamp) continue;
                    _visited[i] = _visitStamp;
                    if (Overlaps(probe, items[i])) f(i);
                }
            }
    for (uint32_t o : _oversized)
        if (Overlaps(probe, items[o])) f(o);
}

}  // namespace platform
