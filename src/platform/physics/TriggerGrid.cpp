/*
 * Sorts item bounds into the cells of a uniform grid and lays their data out cell by cell, so that
 * the pair loops in the header read contiguous arrays. Build turns bounds into cell spans, sets
 * oversized items aside, chooses the flat array or the hash table for finding cells, and then
 * counting-sorts one entry per item and covered cell. The build with exact data adds the boxes in
 * the same slot order. The grid keeps pointers to the caller's vectors, so these must stay alive
 * and unchanged until the last query on that build.
 */
#include "platform/physics/TriggerGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {

uint64_t TriggerGrid::Key(int32_t x, int32_t y, int32_t z) {
    // Keeps the low 21 bits of each coordinate, so -1 becomes 0x1FFFFF. CellCoord clamps to 20
    // bits and a sign, so different cells get different keys.
    auto part = [](int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) & 0x1FFFFFu); };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

static uint32_t HashKey(uint64_t key) {
    // The table uses the low bits of the hash, while y and z sit higher up in the key; the shifts
    // and the multiplication bring them down.
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<uint32_t>(key);
}

void TriggerGrid::Grow() {
    const uint32_t size = (_tableMask + 1) * 2;
    _tableKeys.assign(size, 0);
    _tableCells.assign(size, 0);
    _tableMask = size - 1;
    // Refills from the cell list rather than the old table, so cell indices already handed out
    // stay valid.
    for (uint32_t c = 0; c < _cells.size(); ++c) {
        const uint64_t key = Key(_cells[c].x, _cells[c].y, _cells[c].z);
        uint32_t slot = HashKey(key) & _tableMask;
        while (_tableCells[slot] != 0) slot = (slot + 1) & _tableMask;
        _tableKeys[slot] = key;
        _tableCells[slot] = c + 1;
    }
}

void TriggerGrid::UseFlatCells(const Span& range, size_t items) {
    _flat = false;
    // With no items, or all of them set aside, the range is still inverted and the table is used.
    if (range.x0 <= range.x1) {
        const int64_t nx = int64_t(range.x1) - range.x0 + 1, ny = int64_t(range.y1) - range.y0 + 1,
                      nz = int64_t(range.z1) - range.z0 + 1;
        // Clamped coordinates give at most 2097151 cells per axis, so the product still fits in 64
        // bits.
        const int64_t volume = nx * ny * nz;
        // 1000 items may span up to 8000 cells; below 512 items the fixed minimum of 4096 applies.
        if (volume <= static_cast<int64_t>(std::max<size_t>(kFlatCellsMin, items * kFlatCellsPerItem))) {
            _flat = true;
            _flatOrigin = range;
            _flatNy = static_cast<int32_t>(ny);
            _flatNz = static_cast<int32_t>(nz);
            _flatCells.assign(static_cast<size_t>(volume), 0);
            return;
        }
    }
    // Size the table for roughly two cells per item at half load.
    uint32_t want = 64;
    while (want < items * 4) want <<= 1;
    if (_tableCells.size() < want) {
        _tableKeys.assign(want, 0);
        _tableCells.assign(want, 0);
    } else {
        // Old keys may stay: a zero here marks the slot empty before its key is ever compared.
        std::fill(_tableCells.begin(), _tableCells.end(), 0);
    }
    _tableMask = static_cast<uint32_t>(_tableCells.size() - 1);
}

uint32_t TriggerGrid::FindOrAddCell(int32_t x, int32_t y, int32_t z) {
    if (_flat) {
        uint32_t& c = _flatCells[FlatIndex(x, y, z)];
        if (c == 0) {
            _cells.push_back({x, y, z, 0, 0});
            c = static_cast<uint32_t>(_cells.size());
        }
        return c - 1;
    }
    // Growing at half load keeps empty slots in the table, which is what ends the probe loops. A
    // table of 64 doubles before the 33rd cell goes in. This must come before the slot is
    // computed, because it changes the mask.
    if ((_cells.size() + 1) * 2 > _tableMask + 1) Grow();
    const uint64_t key = Key(x, y, z);
    for (uint32_t slot = HashKey(key) & _tableMask;; slot = (slot + 1) & _tableMask) {
        uint32_t c = _tableCells[slot];
        if (c == 0) {
            _tableKeys[slot] = key;
            _cells.push_back({x, y, z, 0, 0});
            _tableCells[slot] = static_cast<uint32_t>(_cells.size());
            return static_cast<uint32_t>(_cells.size() - 1);
        }
        if (_tableKeys[slot] == key) return c - 1;
    }
}

int32_t TriggerGrid::FindCell(int32_t x, int32_t y, int32_t z) const {
    if (_flat) {
        const Span& o = _flatOrigin;
        // Queries may reach beyond the built range, where FlatIndex would point outside the array
        // or at another cell.
        if (x < o.x0 || x > o.x1 || y < o.y0 || y > o.y1 || z < o.z0 || z > o.z1) return -1;
        return static_cast<int32_t>(_flatCells[FlatIndex(x, y, z)]) - 1;
    }
    if (_tableCells.empty()) return -1;
    const uint64_t key = Key(x, y, z);
    for (uint32_t slot = HashKey(key) & _tableMask;; slot = (slot + 1) & _tableMask) {
        uint32_t c = _tableCells[slot];
        if (c == 0) return -1;
        if (_tableKeys[slot] == key) return static_cast<int32_t>(c - 1);
    }
}

float TriggerGrid::SuggestCellSize(const std::vector<Item>& items) {
    if (items.empty()) return 1.0f;
    double sum = 0;
    for (const Item& it : items) {
        Vector3 e = it.max - it.min;
        float m = std::fmax(e.x, std::fmax(e.y, e.z));
        // Caps huge or infinite bounds, so that one broken item cannot swamp the mean.
        sum += std::isfinite(m) ? std::fmin(m, 1000.0f) : 1000.0f;
    }
    float mean = static_cast<float>(sum / static_cast<double>(items.size()));
    return std::fmax(0.05f, std::fmin(mean, 100.0f));
}

void TriggerGrid::Reserve(size_t items) {
    constexpr size_t kCellsPerItem = 4;
    const size_t entries = items * kCellsPerItem;
    _spans.reserve(items);
    _oversized.reserve(items);
    _visited.reserve(items);
    for (auto* v : {&_runEnd, &_hits, &_picked}) v->reserve(items);
    _cells.reserve(entries);
    for (auto* v : {&_entries, &_entryCell, &_entryItem, &_group, &_starts}) v->reserve(entries);
    for (auto* v : {&_minX, &_minY, &_minZ, &_maxX, &_maxY, &_maxZ}) v->reserve(entries);
    _boxes.reserve(entries);
    // An item enters a cell at most once, so no cell holds more than this many candidates; the
    // factor 8 matches the batch fields.
    _batch.reserve((items + kBatchPad) * 8);
    size_t table = 64;
    while (table < entries) table <<= 1;
    _tableKeys.reserve(table);
    _tableCells.reserve(table);
    _flatCells.reserve(std::max<size_t>(kFlatCellsMin, items * kFlatCellsPerItem));
}

void TriggerGrid::Build(const std::vector<Item>& items, float cellSize, const std::vector<Exact>& exact) {
    // Must come first: it resets _exact and fills the entries that StoreExact follows.
    Build(items, cellSize);
    _exact = &exact;
    StoreExact(exact);
}

void TriggerGrid::StoreExact(const std::vector<Exact>& exact) {
    const size_t slots = _entries.size();
    _boxes.resize(slots);
    uint32_t widest = 0;
    for (const Cell& c : _cells) widest = std::max(widest, c.count);
    // Sized for the fullest cell, since a batch holds candidates of one cell at a time.
    if (_batch.size() < (size_t(widest) + kBatchPad) * 8) _batch.resize((size_t(widest) + kBatchPad) * 8);
    for (size_t slot = 0; slot < slots; ++slot) {
        const Exact& x = exact[_entries[slot]];
        _boxes[slot] = {x.center.x, x.center.y, x.center.z,  x.half.x,   x.half.y,        x.half.z,
                        x.ax,       x.az,       x.bodyOrder, x.layerBit, x.flat ? 1u : 0u};
    }
}

void TriggerGrid::Build(const std::vector<Item>& items, float cellSize) {
    _items = &items;
    _exact = nullptr;
    // Zero, negative and NaN sizes fall back to 1, which keeps the inverse finite.
    _cellSize = cellSize > 0 ? cellSize : 1.0f;
    _invCellSize = 1.0f / _cellSize;
    _cells.clear();
    _entryCell.clear();
    _entryItem.clear();
    _oversized.clear();
    _spans.resize(items.size());

    // Starts inverted, so the first span taken in replaces every bound.
    Span range{kCoordLimit, kCoordLimit, kCoordLimit, -kCoordLimit, -kCoordLimit, -kCoordLimit};
    for (uint32_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        Span s{CellCoord(it.min.x), CellCoord(it.min.y), CellCoord(it.min.z),
               CellCoord(it.max.x), CellCoord(it.max.y), CellCoord(it.max.z)};
        int64_t n = int64_t(s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) * (s.z1 - s.z0 + 1);
        // An item over 4 x 4 x 4 = 64 cells is still entered; 5 x 4 x 4 = 80 is set aside. Leaving
        // such items out of the range also keeps them from inflating the flat array.
        if (n > kMaxCellsPerItem) {
            _oversized.push_back(i);
            _spans[i] = {1, 1, 1, 0, 0, 0};  // marks the item as kept aside
            continue;
        }
        _spans[i] = s;
        range = {std::min(range.x0, s.x0), std::min(range.y0, s.y0), std::min(range.z0, s.z0),
                 std::max(range.x1, s.x1), std::max(range.y1, s.y1), std::max(range.z1, s.z1)};
    }
    UseFlatCells(range, items.size());

    constexpr uint32_t kNoCell = ~0u;
    uint32_t lastCell = kNoCell;
    int32_t lastX = 0, lastY = 0, lastZ = 0;
    for (uint32_t i = 0; i < items.size(); ++i) {
        // The span of an item set aside is inverted, so the loops below add no entries for it.
        const Span& s = _spans[i];
        for (int32_t x = s.x0; x <= s.x1; ++x)
            for (int32_t y = s.y0; y <= s.y1; ++y)
                for (int32_t z = s.z0; z <= s.z1; ++z) {
                    // Neighbouring pieces of a ring mostly share cells: look up
                    // the same cell twice in a row without hashing.
                    if (x != lastX || y != lastY || z != lastZ || lastCell == kNoCell) {
                        lastCell = FindOrAddCell(x, y, z);
                        lastX = x;
                        lastY = y;
                        lastZ = z;
                    }
                    const uint32_t c = lastCell;
                    ++_cells[c].count;
                    _entryCell.push_back(c);
                    _entryItem.push_back(i);
                }
    }
    // Counting sort of the entries by cell keeps item order inside each cell.
    uint32_t offset = 0;
    // Counts of 3, 2 and 4 give begins of 0, 3 and 5. The count is zeroed because the next loop
    // uses it as a write cursor, which brings it back to its old value.
    for (Cell& c : _cells) {
        c.begin = offset;
        offset += c.count;
        c.count = 0;
    }
    _entries.resize(offset);
    for (auto* v : {&_minX, &_minY, &_minZ, &_maxX, &_maxY, &_maxZ}) v->resize(offset);
    _group.resize(offset);
    _starts.resize(offset);
    for (size_t k = 0; k < _entryCell.size(); ++k) {
        Cell& c = _cells[_entryCell[k]];
        const uint32_t slot = c.begin + c.count++;
        const uint32_t i = _entryItem[k];
        const Item& it = items[i];
        const Span& s = _spans[i];
        _entries[slot] = i;
        _minX[slot] = it.min.x;
        _minY[slot] = it.min.y;
        _minZ[slot] = it.min.z;
        _maxX[slot] = it.max.x;
        _maxY[slot] = it.max.y;
        _maxZ[slot] = it.max.z;
        _group[slot] = it.group;
        // These bits let a pair that shares several cells be reported once. If one item spans x 2
        // to 4 and another 3 to 5, they meet in cells 3 and 4; the second starts in 3, so the x
        // bit is set there, but in 4 neither starts and the pair is skipped.
        _starts[slot] = (s.x0 == c.x ? 1u : 0u) | (s.y0 == c.y ? 2u : 0u) | (s.z0 == c.z ? 4u : 0u);
    }
}

}  // namespace platform
