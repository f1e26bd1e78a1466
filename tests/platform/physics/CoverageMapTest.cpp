#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/physics/CoverageMap.h"

namespace physics_test {
namespace {

using platform::CoverageMap;
using platform::TriggerGrid;
using platform::Vector3;

bool GroundOverlap(const TriggerGrid::Item& a, const Vector3& min, const Vector3& max) {
    return a.min.x <= max.x && min.x <= a.max.x && a.min.z <= max.z && min.z <= a.max.z;
}

CoverageMap Map(const std::vector<TriggerGrid::Item>& items) {
    Vector3 lo(std::numeric_limits<float>::infinity()), hi = -lo;
    for (const TriggerGrid::Item& i : items) {
        lo = glm::min(lo, i.min);
        hi = glm::max(hi, i.max);
    }
    CoverageMap map;
    map.Build(items, lo, hi);
    return map;
}

// The map may say "perhaps" where nothing is, never "no" where something is:
// boxes of every size, touching edges, queries reaching past the map, all
// checked against the plain bounds test.
TEST(CoverageMapTest, NeverMissesABoxThatOverlapsOnTheGround) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> at(-20, 20), size(0, 3);
    for (int round = 0; round < 20; ++round) {
        std::vector<TriggerGrid::Item> items;
        const int n = 1 + round * 3;
        for (int i = 0; i < n; ++i) {
            const Vector3 c(at(rng), at(rng) * 0.1f, at(rng)), h(size(rng), size(rng), size(rng));
            items.push_back({c - h, c + h, 0});
        }
        const CoverageMap map = Map(items);
        int missed = 0, answered = 0;
        for (int q = 0; q < 2000; ++q) {
            const Vector3 c(at(rng) * 1.3f, 0, at(rng) * 1.3f), h(size(rng), 0.5f, size(rng));
            // Some queries end exactly where an item starts.
            Vector3 min = c - h, max = c + h;
            if (q % 7 == 0) max.x = items[static_cast<size_t>(q) % items.size()].min.x;
            bool any = false;
            for (const TriggerGrid::Item& i : items) any |= GroundOverlap(i, min, max);
            missed += any && !map.MayMeet(min, max);
            answered += !map.MayMeet(min, max);
        }
        EXPECT_EQ(missed, 0) << "round " << round;
        if (round > 0) {
            EXPECT_GT(answered, 0) << "round " << round;  // it does rule boxes out
        }
    }
}

// Sets that give the map no proper extent: one point, a flat line, an
// unbounded item. Whatever overlaps must still be found.
TEST(CoverageMapTest, DegenerateSetsStillFindWhatOverlaps) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<TriggerGrid::Item> items;
        Vector3 min, max;
    };
    const Case cases[] = {
        {"a point", {{Vector3(1), Vector3(1), 0}}, Vector3(0), Vector3(1)},
        {"a line along x", {{{0, 0, 2}, {10, 0, 2}, 0}}, {9, 0, 1}, {11, 0, 2}},
        {"two items on one spot",
         {{Vector3(0), Vector3(0), 0}, {Vector3(0), Vector3(0), 0}},
         Vector3(0),
         Vector3(0)},
        {"unbounded", {{Vector3(-inf), Vector3(inf), 0}, {Vector3(5), Vector3(6), 0}}, {5, 0, 5}, {5, 0, 5}},
        {"far out",
         {{Vector3(-1e30f), Vector3(-1e30f), 0}, {Vector3(1e30f), Vector3(1e30f), 0}},
         Vector3(1e30f),
         Vector3(2e30f)},
    };
    for (const Case& c : cases) EXPECT_TRUE(Map(c.items).MayMeet(c.min, c.max)) << c.name;
}

}  // namespace
}  // namespace physics_test
