/*
 * Checks a queue that hands out its elements in shuffled cycles, and the in-place shuffle helper.
 * Draw takes a run of elements in the order the queue gives them, and Sorted strips that order so
 * a cycle can be compared by content alone. Random is seeded before each test, which makes the
 * counts of different orders repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "utilities/ShuffleQueue.h"
#include "utilities/ShuffleUtils.h"

namespace {

class ShuffleQueueTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Random::InitState(77); }

    template <class T>
    static std::vector<T> Draw(ShuffleQueue<T>& queue, int n) {
        std::vector<T> out;
        for (int i = 0; i < n; ++i) out.push_back(queue.GetNext());
        return out;
    }
    // Takes the vector by value, so the caller's drawn order survives for later use.
    template <class T>
    static std::vector<T> Sorted(std::vector<T> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

TEST_F(ShuffleQueueTest, EveryCycleHandsOutEachElementOnce) {
    ShuffleQueue<std::string> queue;
    for (const char* s : {"A", "B", "C"}) queue.Add(s);
    const std::vector<std::string> all{"A", "B", "C"};
    std::set<std::vector<std::string>> orders;
    for (int cycle = 0; cycle < 60; ++cycle) {
        std::vector<std::string> drawn = Draw(queue, 3);
        EXPECT_EQ(Sorted(drawn), all) << "cycle " << cycle;
        orders.insert(drawn);
    }
    // Three elements have 6 orders. Seeing at least 4 of them in 60 cycles rules out a queue that
    // shuffles once and repeats itself.
    EXPECT_GT(orders.size(), 3u) << "cycles are reshuffled, not replayed";
}

TEST_F(ShuffleQueueTest, WeightsRepeatAnElementWithinEachCycle) {
    ShuffleQueue<char> queue;
    queue.Add('A', 3);
    queue.Add('B', 1);
    // Count includes the weights: 3 + 1 = 4, which is also the length of one cycle.
    ASSERT_EQ(queue.Count(), 4);
    for (int cycle = 0; cycle < 50; ++cycle)
        EXPECT_EQ(Sorted(Draw(queue, 4)), (std::vector<char>{'A', 'A', 'A', 'B'})) << "cycle " << cycle;
}

TEST_F(ShuffleQueueTest, SingleElementComesEveryTime) {
    ShuffleQueue<int> queue;
    queue.Add(42);
    EXPECT_EQ(Draw(queue, 5), (std::vector<int>{42, 42, 42, 42, 42}));
}

TEST_F(ShuffleQueueTest, AddingMidCycleMakesEverythingDrawableAgain) {
    ShuffleQueue<int> queue;
    for (int i = 1; i <= 3; ++i) queue.Add(i);
    Draw(queue, 2);
    // One old element is still undrawn here. If the cycle simply went on, the next four draws
    // would give that one and 4, then two from a new cycle, and could hold a repeat.
    queue.Add(4);
    EXPECT_EQ(Sorted(Draw(queue, 4)), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(ShuffleQueueTest, CountBelowOneIsRefusedAndChangesNothing) {
    for (int count : {0, -1, -100}) {
        ShuffleQueue<int> queue;
        queue.Add(1);
        queue.Add(2);
        // Leaves one of two elements in the cycle, so a refused Add that restarted the cycle could
        // be noticed below.
        queue.GetNext();
        try {
            queue.Add(9, count);
            ADD_FAILURE() << "count " << count << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "count < 1");
        }
        EXPECT_EQ(queue.Count(), 2);
        // The cycle in progress continues: one element left, then a full fresh cycle.
        std::vector<int> rest = Draw(queue, 3);
        EXPECT_NE(rest[0], 9);
        EXPECT_EQ(Sorted(std::vector<int>{rest[1], rest[2]}), (std::vector<int>{1, 2}));
    }
}

TEST_F(ShuffleQueueTest, EmptyQueueRefusesToDraw) {
    ShuffleQueue<int> queue;
    EXPECT_THROW(queue.GetNext(), std::out_of_range);
    queue.Add(1, 3);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_THROW(queue.GetNext(), std::out_of_range);
}

TEST_F(ShuffleQueueTest, SameSeedSameOrder) {
    auto run = [] {
        platform::Random::InitState(5);
        ShuffleQueue<int> queue;
        for (int i = 0; i < 7; ++i) queue.Add(i);
        // 21 draws are three cycles of seven, so the reshuffles between cycles have to repeat too,
        // not just the first order.
        return Draw(queue, 21);
    };
    EXPECT_EQ(run(), run());
}

TEST_F(ShuffleQueueTest, ShuffleReordersInPlaceKeepingTheElements) {
    std::map<std::vector<int>, int> seen;
    for (int run = 0; run < 600; ++run) {
        std::vector<int> list{1, 2, 3};
        std::vector<int>& result = ShuffleUtils::Shuffle(list);
        // The result is the caller's own vector, not a copy.
        EXPECT_EQ(&result, &list);
        EXPECT_EQ(Sorted(list), (std::vector<int>{1, 2, 3}));
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u) << "every order of three elements turns up";
    // 600 shuffles over 6 orders give about 100 each. Half of that leaves room for chance but
    // catches a clearly lopsided shuffle.
    for (const auto& [order, count] : seen) EXPECT_GT(count, 50) << "far from uniform";
    std::vector<int> empty;
    EXPECT_TRUE(ShuffleUtils::Shuffle(empty).empty());
}

}  // namespace
