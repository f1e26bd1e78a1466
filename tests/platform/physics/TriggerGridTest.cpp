/*
 * Holds the grid's pair search and box query to a plain loop over all pairs of the same boxes.
 * Scenes are drawn from fixed seeds, built into a grid and read back as index pairs, lower index
 * first, so the order in which the grid visits them does not matter. Repeats vanish in a set and
 * are therefore counted separately. The exact pair search gets its own reference: the same plain
 * loop, then the body, layer and flat-box rules applied pair by pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "platform/physics/TriggerGrid.h"
#include "platform/physics/WorldShape.h"
#include "support/CaseName.h"

using namespace platform;

namespace {

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// Closed intervals on all three axes, so a shared face, edge or corner counts. A NaN bound fails
// each comparison, so such a box overlaps nothing.
bool Overlaps(const TriggerGrid::Item& a, const TriggerGrid::Item& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// Indices are positions in the list as given, so the grid must be built from the same list in the
// same order.
PairSet BruteForce(const std::vector<TriggerGrid::Item>& items) {
    PairSet out;
    for (uint32_t i = 0; i < items.size(); ++i)
        for (uint32_t j = i + 1; j < items.size(); ++j)
            if (items[i].group != items[j].group && Overlaps(items[i], items[j])) out.insert({i, j});
    return out;
}

// The set would hide a pair reported twice; callers that care compare the call count with the
// set's size. The order check matters because the reference stores the lower index first.
PairSet FromGrid(TriggerGrid& grid, size_t* calls = nullptr) {
    PairSet out;
    size_t n = 0;
    grid.ForEachPair([&](uint32_t a, uint32_t b) {
        EXPECT_LT(a, b);
        out.insert({a, b});
        ++n;
    });
    if (calls) *calls = n;
    return out;
}

// Items of mixed sizes (some far bigger than a cell, some negative coordinates),
// sorted by group as the scene passes them.
std::vector<TriggerGrid::Item> RandomItems(uint32_t seed, int count, int groups) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-20, 20), size(0.05f, 1.5f), big(5, 30);
    std::uniform_int_distribution<int> group(0, groups);
    std::vector<TriggerGrid::Item> items;
    for (int i = 0; i < count; ++i) {
        // Heights are squeezed to -2..2 while the ground plane spans -20..20, so the boxes crowd
        // into a layer and many of them meet.
        Vector3 c(pos(rng), pos(rng) * 0.1f, pos(rng));
        Vector3 h(size(rng), size(rng), size(rng));
        if (i % 50 == 0) h.x = big(rng);
        int g = group(rng);
        // Group 0 stands for "no group": a key of its own.
        uint32_t key = g == 0 ? 0x80000000u | static_cast<uint32_t>(i) : static_cast<uint32_t>(g);
        items.push_back({c - h, c + h, key});
    }
    // Neighbours that exactly touch an earlier box on one face (the same float on both sides), some on
    // whole-number coordinates where cell borders lie: touching counts as overlapping.
    std::uniform_int_distribution<int> axisPick(0, 2), earlier(0, count - 1);
    for (int i = 0; i < count / 5; ++i) {
        // Picks among the random boxes only, not the neighbours added below. The reference points
        // into the vector, so it must not be read after a push_back, which may move the storage.
        const TriggerGrid::Item& base = items[static_cast<size_t>(earlier(rng))];
        // Keeping the base's extent on the other two axes makes the two boxes share a whole face.
        TriggerGrid::Item next = base;
        int axis = axisPick(rng);
        float width = size(rng);
        if (i % 3 == 0)
            next.max[axis] = base.min[axis], next.min[axis] = base.min[axis] - width;
        else
            next.min[axis] = base.max[axis], next.max[axis] = base.max[axis] + width;
        if (i % 4 == 0) {
            // Snapped to whole numbers on that axis, both boxes alike.
            float border = std::round(next.min[axis]);
            // Whole numbers of this size are exact in a float, so both sides hold the same value.
            // A face at 2.3 snaps to 2: this box spans 2..3 and the copy of the base 1..2.
            next.min[axis] = border;
            next.max[axis] = border + 1;
            items.push_back({base.min, base.max, base.group});
            items.back().max[axis] = border;
            items.back().min[axis] = border - 1;
            items.back().group = 0x80000000u | static_cast<uint32_t>(count + 2 * i + 1);
        }
        // Neighbours take even offsets past count and the snapped copies odd ones, so no key is
        // used twice: with 600 boxes, the first neighbour gets 600 and its copy 601.
        next.group = 0x80000000u | static_cast<uint32_t>(count + 2 * i);
        items.push_back(next);
    }
    // Keys with the top bit set compare as large unsigned numbers, so boxes without a group end up
    // behind all real groups. Indices mean positions after this sort.
    std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.group < b.group; });
    return items;
}

TEST(TriggerGrid, BoxesThatTouchPairAndBoxesOneStepApartDoNot) {
    const TriggerGrid::Item a{Vector3(0, 0, 0), Vector3(1, 1, 1), 1};
    struct Case {
        const char* name;
        Vector3 min, max;
        bool pairs;
    };
    // The nearest floats beyond the unit box's faces, so even a tiny tolerance in the grid would
    // report a pair that is not there.
    const float after = std::nextafter(1.0f, 2.0f), before = std::nextafter(0.0f, -1.0f);
    for (const Case& c : {Case{"FaceX", Vector3(1, 0, 0), Vector3(2, 1, 1), true},
                          Case{"FaceY", Vector3(0, 1, 0), Vector3(1, 2, 1), true},
                          Case{"FaceZ", Vector3(0, 0, -1), Vector3(1, 1, 0), true},
                          Case{"Edge", Vector3(1, 1, 0), Vector3(2, 2, 1), true},
                          Case{"Corner", Vector3(-1, -1, -1), Vector3(0, 0, 0), true},
                          Case{"StepPastX", Vector3(after, 0, 0), Vector3(2, 1, 1), false},
                          Case{"StepPastY", Vector3(0, after, 0), Vector3(1, 2, 1), false},
                          Case{"StepBeforeZ", Vector3(0, 0, -1), Vector3(1, 1, before), false}}) {
        // Cell size may change the cost but not the answer: a unit box is two cells wide at 0.5
        // and a third of a cell at 3.
        for (float cell : {0.5f, 1.0f, 3.0f}) {
            SCOPED_TRACE(std::string(c.name) + " in cells of " + std::to_string(cell));
            std::vector<TriggerGrid::Item> items{a, {c.min, c.max, 2}};
            // The hand-written answer vets the reference first; otherwise the grid and the
            // reference could be wrong alike and still agree.
            ASSERT_EQ(Overlaps(items[0], items[1]), c.pairs) << "the reference itself";
            TriggerGrid grid;
            grid.Build(items, cell);
            EXPECT_EQ(FromGrid(grid), BruteForce(items));
        }
    }
}

class GridAgainstBruteForce : public ::testing::TestWithParam<float> {};

TEST_P(GridAgainstBruteForce, ReportsEveryPairExactlyOnce) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        // 600 random boxes, 120 touching neighbours and 30 snapped copies make 750 items.
        auto items = RandomItems(seed, 600, 12);
        TriggerGrid grid;
        grid.Build(items, GetParam());
        size_t calls = 0;
        PairSet got = FromGrid(grid, &calls);
        EXPECT_EQ(got, BruteForce(items)) << "seed " << seed;
        // A box spanning several cells can share more than one of them with the same neighbour,
        // which is where a repeat would come from.
        EXPECT_EQ(calls, got.size()) << "a pair was reported twice";
        EXPECT_GT(grid.oversizedCount() + grid.cellCount(), 0u);
    }
}

// Cell sizes from much smaller than the items (many oversized) to much larger.
INSTANTIATE_TEST_SUITE_P(CellSizes, GridAgainstBruteForce, ::testing::Values(0.3f, 1.0f, 2.5f, 40.0f),
                         [](const auto& info) { return CaseName("Cell", info.param); });

// Items close together find their cells in a flat array; one far away sends
// the same items to the hash table. Both must see the same pairs and queries.
TEST(TriggerGrid, FlatAndHashedCellsAgree) {
    auto items = RandomItems(4, 500, 8);
    const TriggerGrid::Item far{Vector3(5000, 0, 5000), Vector3(5000.5f, 0.5f, 5000.5f), 0x80000000u | 9999};
    auto scattered = items;
    // Its key is above all the others, so the list stays sorted by group and the earlier items
    // keep their indices. The far box's index is the old size.
    scattered.push_back(far);
    const std::pair<Vector3, Vector3> probes[] = {{Vector3(-3, -1, -3), Vector3(3, 1, 3)},
                                                  {Vector3(-19.5f, 0, 18), Vector3(-18, 0.2f, 25)},
                                                  {Vector3(30, 0, 30), Vector3(31, 1, 31)},
                                                  {Vector3(4999, 0, 4999), Vector3(5001, 1, 5001)}};
    for (float cell : {2.0f, 3.0f}) {
        SCOPED_TRACE("cells of " + std::to_string(cell));
        TriggerGrid flat, hashed;
        flat.Build(items, cell);
        hashed.Build(scattered, cell);
        // Without these two checks both grids might use the same kind of lookup, and their
        // agreement would prove nothing.
        ASSERT_TRUE(flat.flat());
        ASSERT_FALSE(hashed.flat());
        EXPECT_EQ(FromGrid(flat), BruteForce(items));
        EXPECT_EQ(FromGrid(hashed), BruteForce(scattered));
        for (const auto& [lo, hi] : probes) {
            std::vector<uint32_t> a, b, want;
            flat.ForEachOverlapping(lo, hi, [&](uint32_t i) { a.push_back(i); });
            hashed.ForEachOverlapping(lo, hi, [&](uint32_t i) { b.push_back(i); });
            // The group is a filler; the overlap test does not read it.
            const TriggerGrid::Item probe{lo, hi, 0};
            for (uint32_t i = 0; i < items.size(); ++i)
                if (Overlaps(probe, items[i])) want.push_back(i);
            // Sorting removes the visiting order but keeps duplicates, so an item visited twice
            // still fails the comparison.
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, want);
            // The far box has the highest index, so appending it keeps the wanted list sorted.
            if (Overlaps(probe, far)) want.push_back(static_cast<uint32_t>(items.size()));
            EXPECT_EQ(b, want);
        }
    }
}

TEST(TriggerGrid, MembersOfOneGroupNeverPair) {
    std::vector<TriggerGrid::Item> items;
    // Ten boxes from 0..1 up to 0.9..1.9 all overlap one another, so ignoring groups would add 45
    // pairs to the 10 expected.
    for (int i = 0; i < 10; ++i) items.push_back({Vector3(i * 0.1f), Vector3(i * 0.1f + 1), 7});
    items.push_back({Vector3(0.5f), Vector3(1.0f), 0x80000000u | 10});
    TriggerGrid grid;
    grid.Build(items, 1.0f);
    PairSet got = FromGrid(grid);
    ASSERT_EQ(got.size(), 10u);  // only the outsider with each member
    for (auto& p : got) EXPECT_EQ(p.second, 10u);
}

TEST(TriggerGrid, QueryVisitsEachOverlappingItemOnce) {
    auto items = RandomItems(9, 400, 5);
    TriggerGrid grid;
    grid.Build(items, 1.0f);
    // The second probe covers the whole scene, so each item must come back, once; the third is far
    // smaller than a cell.
    for (const auto& [lo, hi] :
         {std::pair{Vector3(-2, -1, -2), Vector3(2, 1, 2)}, std::pair{Vector3(-100), Vector3(100)},
          std::pair{Vector3(5, 0, 5), Vector3(5.01f, 0.01f, 5.01f)}}) {
        std::vector<uint32_t> seen;
        grid.ForEachOverlapping(lo, hi, [&](uint32_t i) { seen.push_back(i); });
        std::vector<uint32_t> want;
        TriggerGrid::Item probe{lo, hi, 0};
        for (uint32_t i = 0; i < items.size(); ++i)
            if (Overlaps(probe, items[i])) want.push_back(i);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, want);
    }
}

TEST(TriggerGrid, SurvivesNonFiniteAndFarAwayBounds) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<TriggerGrid::Item> items = {
        {Vector3(0), Vector3(1), 0x80000000u | 0},
        {Vector3(1e30f), Vector3(1e30f), 0x80000000u | 1},
        {Vector3(-inf), Vector3(inf), 0x80000000u | 2},
        {Vector3(std::nanf("")), Vector3(std::nanf("")), 0x80000000u | 3},
    };
    TriggerGrid grid;
    // The suggested cell size is computed from the same extreme bounds, so it is exercised along
    // with the build.
    grid.Build(items, TriggerGrid::SuggestCellSize(items));
    PairSet got = FromGrid(grid);
    EXPECT_TRUE(got.count({0, 2}));  // the infinite box covers the unit box
}

}  // namespace

namespace {

// Boxes turned about the vertical only, crowded enough that most bounds
// overlap while the boxes do not; some are not flat (tested one by one by the
// caller), some share a body, some sit on a layer the others ignore.
struct ExactScene {
    // The two lists run in parallel: index i is the same box in both, so reordering one alone
    // would pair bounds with the wrong shape.
    std::vector<TriggerGrid::Item> items;
    std::vector<TriggerGrid::Exact> exact;
};

ExactScene RandomFlatBoxes(uint32_t seed, int count, float spread, bool withBig) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-spread, spread), turn(0, 6.2831853f), size(0.05f, 0.8f);
    std::uniform_int_distribution<int> pick(0, 9);
    ExactScene s;
    for (int i = 0; i < count; ++i) {
        TriggerGrid::Exact x{};
        x.center = Vector3(pos(rng), pos(rng) * 0.05f, pos(rng));
        // Slim and long on purpose: turned, such a box fills little of its bounds, which gives
        // many pairs that overlap in bounds only.
        x.half = Vector3(size(rng) * 0.3f, size(rng), size(rng) * 2);
        if (withBig && i % 97 == 0) x.half.z = 40;  // spans too many cells: kept aside
        const float angle = turn(rng);
        x.ax = std::cos(angle);
        x.az = std::sin(angle);
        x.order = static_cast<uint32_t>(i + 1);
        // About one box in ten shares body 7; the others start at 100, so they cannot collide with
        // it.
        x.bodyOrder = pick(rng) == 0 ? 7u : static_cast<uint32_t>(100 + i);
        const int layer = pick(rng) == 0 ? 3 : 1;
        x.layerBit = 1u << layer;
        // The masks agree in both directions: layers 1 and 3 refuse each other from either side,
        // so the reference may check just the first box's mask.
        x.meets = layer == 3 ? 1u << 3 : (1u << 1) | (1u << 2);  // layer 3 meets only itself
        x.flat = pick(rng) != 0;
        // The box's bounds: its corners in the ground plane, and its height.
        const float ex = std::fabs(x.ax) * x.half.x + std::fabs(x.az) * x.half.z;
        const float ez = std::fabs(x.az) * x.half.x + std::fabs(x.ax) * x.half.z;
        // Half sizes 0.1 and 1 turned 45 degrees give 0.778 on both ground axes.
        const Vector3 extent(ex, x.half.y, ez);
        const uint32_t group = pick(rng) < 3 ? static_cast<uint32_t>(1 + i % 4) : 0x80000000u | uint32_t(i);
        s.items.push_back({x.center - extent, x.center + extent, group});
        s.exact.push_back(x);
    }
    return s;
}

// The exact pair loop must give, for every pair of overlapping bounds in
// different groups, what the one-pair rules give: flat pairs by the flat-box
// test (the lower item as the first box), the rest handed back untested.
TEST(TriggerGrid, ExactPairsAgreeWithTheOnePairTest) {
    struct Case {
        const char* name;
        int count;
        float spread, cell;
        bool withBig;
    };
    for (const Case& c :
         {Case{"Crowded", 700, 3, 1.0f, false}, Case{"CrowdedCoarseCells", 700, 3, 4.0f, false},
          Case{"Spread", 500, 15, 1.5f, false}, Case{"WithOversized", 500, 6, 1.0f, true}}) {
        SCOPED_TRACE(c.name);
        const ExactScene s = RandomFlatBoxes(21, c.count, c.spread, c.withBig);
        PairSet wantFlat, wantOther;
        for (auto [a, b] : BruteForce(s.items)) {
            const TriggerGrid::Exact &p = s.exact[a], &q = s.exact[b];
            // Body and layer are not looked at here: a pair with a box that is not flat is
            // expected back even if both share a body.
            if (!(p.flat && q.flat))
                wantOther.insert({a, b});
            else if (p.bodyOrder != q.bodyOrder && (p.meets & q.layerBit) &&
                     shapes::FlatBoxes(q.center - p.center, p.half, p.ax, p.az, q.half, q.ax, q.az))
                wantFlat.insert({a, b});
        }
        // Guards against a scene so sparse that two nearly empty sets would match.
        ASSERT_GT(wantFlat.size(), 50u) << "the case should have pairs to find";
        TriggerGrid grid;
        grid.Build(s.items, c.cell, s.exact);
        if (c.withBig) {
            ASSERT_GT(grid.oversizedCount(), 0u);
        }
        PairSet flat, other;
        size_t calls = 0;
        grid.ForEachExactPair(
            [&](uint32_t a, uint32_t b) {
                EXPECT_LT(a, b);
                flat.insert({a, b});
                ++calls;
            },
            [&](uint32_t a, uint32_t b) {
                EXPECT_LT(a, b);
                other.insert({a, b});
                ++calls;
            });
        EXPECT_EQ(flat, wantFlat);
        EXPECT_EQ(other, wantOther);
        // One counter serves both callbacks. A pair sent to both would slip past it, but fails the
        // comparisons above, since the wanted sets have no pair in common.
        EXPECT_EQ(calls, flat.size() + other.size()) << "a pair was reported twice";
    }
}

}  // namespace
