#include <gtest/gtest.h>

#include "platform/physics/ContactPairs.h"

using namespace platform;

namespace {

std::vector<std::pair<uint64_t, bool>> StepPairs(ContactPairs& pairs,
                                                 std::vector<std::pair<uint32_t, uint32_t>> step) {
    pairs.Clear();
    for (auto [x, y] : step) pairs.Add(ContactPairs::Key(x, y), x < y ? x : y, x < y ? y : x);
    pairs.Finish();
    std::vector<std::pair<uint64_t, bool>> out;
    for (auto& p : pairs.pairs()) out.push_back({p.key, p.enter()});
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

}  // namespace
