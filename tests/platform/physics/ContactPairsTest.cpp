#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/physics/ContactPairs.h"
#include "support/CaseName.h"

using namespace platform;

namespace {

std::vector<std::pair<uint64_t, bool>> StepPairs(ContactPairs& pairs,
                                                 std::vector<std::pair<uint32_t, uint32_t>> step) {
    pairs.Clear();
    for (auto [x, y] : step) pairs.Add(ContactPairs::Key(x, y));
    pairs.Finish();
    std::vector<std::pair<uint64_t, bool>> out;
    for (size_t i = 0; i < pairs.size(); ++i) out.push_back({pairs.key(i), pairs.enter(i)});
    return out;
}

TEST(ContactPairs, EnterOnceThenStayInCreationOrder) {
    ContactPairs pairs;
    auto first = StepPairs(pairs, {{5, 2}, {1, 9}, {2, 5}});
    ASSERT_EQ(first.size(), 2u);  // (2,5) found twice counts once
    EXPECT_EQ(first[0], std::pair(ContactPairs::Key(1, 9), true));
    EXPECT_EQ(first[1], std::pair(ContactPairs::Key(2, 5), true));
    auto second = StepPairs(pairs, {{2, 5}, {1, 9}, {3, 4}});
    EXPECT_EQ(second[0], std::pair(ContactPairs::Key(1, 9), false));
    EXPECT_EQ(second[1], std::pair(ContactPairs::Key(2, 5), false));
    EXPECT_EQ(second[2], std::pair(ContactPairs::Key(3, 4), true));
    EXPECT_EQ(pairs.enterCount(), 1u);
}

TEST(ContactPairs, GapMeansANewEnter) {
    ContactPairs pairs;
    StepPairs(pairs, {{1, 2}});
    StepPairs(pairs, {});
    EXPECT_TRUE(StepPairs(pairs, {{1, 2}})[0].second);
}

TEST(ContactPairs, ForgottenColliderEntersAgain) {
    ContactPairs pairs;
    StepPairs(pairs, {{1, 2}, {3, 4}});
    pairs.Forget({2});
    auto again = StepPairs(pairs, {{1, 2}, {3, 4}});
    EXPECT_TRUE(again[0].second);
    EXPECT_FALSE(again[1].second);
}

// Random pairs, a random set of colliders leaving: exactly the pairs with a
// leaving side are forgotten (they enter again), whichever side leaves and
// wherever its order lies among the others.
TEST(ContactPairs, ForgetsExactlyThePairsOfThoseThatLeft) {
    std::mt19937 rng(5);
    for (uint32_t spread : {8u, 60u, 5000u}) {
        std::uniform_int_distribution<uint32_t> order(1, spread);
        std::vector<std::pair<uint32_t, uint32_t>> step;
        for (int i = 0; i < 400; ++i) {
            const uint32_t a = order(rng), b = order(rng);
            if (a != b) step.push_back({a, b});
        }
        std::set<uint32_t> leaving;
        for (int i = 0; i < 6; ++i) leaving.insert(order(rng));
        ContactPairs pairs;
        StepPairs(pairs, step);
        pairs.Forget(std::vector<uint32_t>(leaving.begin(), leaving.end()));
        for (auto [key, enter] : StepPairs(pairs, step)) {
            const bool left =
                leaving.count(ContactPairs::Lower(key)) || leaving.count(ContactPairs::Higher(key));
            EXPECT_EQ(enter, left) << "spread " << spread << " pair " << ContactPairs::Lower(key) << ","
                                   << ContactPairs::Higher(key);
        }
    }
}

}  // namespace

namespace {

// Big steps take another sorting path; it must agree with a plain sort, with
// keys whose orders are far apart and close together.
class LargeSteps : public ::testing::TestWithParam<uint32_t> {};

TEST_P(LargeSteps, SortLikeSmallOnes) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<uint32_t> order(1, GetParam());
    ContactPairs pairs;
    std::set<uint64_t> previous;
    for (int step = 0; step < 3; ++step) {
        pairs.Clear();
        std::set<uint64_t> keys;
        for (int i = 0; i < 5000; ++i) {
            uint32_t x = order(rng), y = x + 1 + order(rng) % 50;
            keys.insert(ContactPairs::Key(x, y));
            pairs.Add(ContactPairs::Key(x, y));
        }
        for (uint64_t k : previous)  // half of the last step carries over
            if (k % 2 == 0) {
                keys.insert(k);
                pairs.Add(k);
            }
        pairs.Finish();
        ASSERT_EQ(pairs.size(), keys.size());
        size_t i = 0;
        for (uint64_t k : keys) {
            ASSERT_EQ(pairs.key(i), k);
            EXPECT_EQ(pairs.enter(i), previous.count(k) == 0);
            ++i;
        }
        previous = keys;
    }
}

// Highest creation order: within a counting pass, and beyond it.
INSTANTIATE_TEST_SUITE_P(Orders, LargeSteps, ::testing::Values(20000u, 300000u),
                         [](const auto& info) { return CaseName("Steps", info.param); });

}  // namespace
