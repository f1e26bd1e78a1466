/*
 * Tests the questions a bot brain asks about the field and the two basic moves built on them,
 * using the easy brain as the concrete type. The brain is bound to a top at the origin and its
 * steps are never run; each query is called directly. Distances can therefore be read straight
 * from the positions given to the other tops, and requested moves show up in the recording
 * controls.
 */
#include <gtest/gtest.h>

#include "bots/BotFixture.h"
#include "bots/EasyBotBrain.h"
#include "support/CaseName.h"

namespace {

class BotQueriesTest : public BotFixture {
  protected:
    void SetUp() override {
        BotFixture::SetUp();
        // MakeTop also puts this top on the roster, so each search has to skip it; otherwise it
        // would be its own nearest top at distance 0.
        self = MakeTop("self", Vector3(0, 0, 0));
        brain = std::make_unique<EasyBotBrain>(controls);
        brain->Bind(self);
        brain->SetRoster(roster);
    }

    Gyro* self = nullptr;
    std::unique_ptr<EasyBotBrain> brain;
};

TEST_F(BotQueriesTest, NearestAndFurthestSkipSelfAndTheDeadAndKeepTheFirstOnATie) {
    // Both near tops are 5 away, and both far ones sqrt(9 + 81), about 9.49. The roster keeps the
    // order of creation, so `player` and `far` win their ties.
    Gyro* player = MakeTop("player", Vector3(5, 0, 0));
    Gyro* tieWithPlayer = MakeTop("tie", Vector3(0, 0, -5));
    Gyro* far = MakeTop("far", Vector3(0, 3, 9));  // height counts: distances are three-dimensional
    Gyro* tieWithFar = MakeTop("farTie", Vector3(-9, 3, 0));

    EXPECT_EQ(brain->FindNearestGyro(), player);
    EXPECT_EQ(brain->FindFurthestGyro(), far);

    // With the first of each pair dead, the second one must take its place.
    player->Die();
    far->Die();
    EXPECT_EQ(brain->FindNearestGyro(), tieWithPlayer);
    EXPECT_EQ(brain->FindFurthestGyro(), tieWithFar);
}

TEST_F(BotQueriesTest, WithNobodyElseAliveTheQueriesFindNone) {
    MakeTop("dead", Vector3(1, 0, 0))->Die();
    // A null entry on the roster must be passed over, not followed.
    roster.gyros.push_back(nullptr);

    EXPECT_EQ(brain->FindNearestGyro(), nullptr);
    EXPECT_EQ(brain->FindFurthestGyro(), nullptr);
    EXPECT_FALSE(brain->AreGyrosAround(100));
}

TEST_F(BotQueriesTest, AreGyrosAroundIsStrictlyInsideTheRange) {
    MakeTop("other", Vector3(3, 0, 4));  // 5 away
    EXPECT_FALSE(brain->AreGyrosAround(5));
    EXPECT_TRUE(brain->AreGyrosAround(5.01f));
}

TEST_F(BotQueriesTest, SpawnPointDrawsCoverTheListAndAnEmptyListGivesNone) {
    EXPECT_EQ(brain->FindRandomSpawnPoint(), nullptr);

    std::vector<Transform*> points{MakePoint(Vector3(1, 0, 0)), MakePoint(Vector3(-20, 0, 0)),
                                   MakePoint(Vector3(20, 0, 0))};
    brain->SetSpawnPoints(points);
    std::vector<int> hits(points.size(), 0);
    for (int i = 0; i < 300; ++i) {
        Transform* p = brain->FindRandomSpawnPoint();
        auto it = std::find(points.begin(), points.end(), p);
        ASSERT_NE(it, points.end());
        ++hits[static_cast<size_t>(it - points.begin())];
    }
    // An even draw gives about 100 hits per point, with a spread of about 8, so 60 is low enough
    // not to fail by chance yet still catches a point that is rarely drawn.
    for (int h : hits) EXPECT_GT(h, 60);
    EXPECT_EQ(brain->FindFurthestSpawnPoint(), points[1]);  // first of the two at 20
}

struct ApproachCase {
    float distance;
    bool moves;
};

class BotApproachTest : public BotQueriesTest, public ::testing::WithParamInterface<ApproachCase> {};

// The ring radius of an empty ring is 1.5, so the bot stops 2.25 short.
TEST_P(BotApproachTest, StopsOneAndAHalfRingRadiiShort) {
    const ApproachCase c = GetParam();
    // Height differences do not count towards arrival.
    Transform* target = MakePoint(Vector3(0, 7, -c.distance));

    // The return value says whether a move was asked for, so it has to agree with the count in the
    // controls.
    EXPECT_EQ(brain->UpdateSafeMoveToTarget(target), c.moves);
    EXPECT_EQ(controls.moves, c.moves ? 1 : 0);
    if (c.moves) {
        EXPECT_FLOAT_EQ(controls.lastDirection.y, 0);
        EXPECT_LT(controls.lastDirection.z, 0);
    }
}

// The limit is 1.5 * 1.5 = 2.25, so 2.2 and 2.3 test both sides of it. Distance 0 covers a bot
// standing on its target, where there is no direction to go.
INSTANTIATE_TEST_SUITE_P(Distances, BotApproachTest,
                         ::testing::Values(ApproachCase{0.0f, false}, ApproachCase{2.2f, false},
                                           ApproachCase{2.3f, true}, ApproachCase{30.0f, true}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Distance", c.distance);
                         });

TEST_F(BotQueriesTest, RunningAwayHeadsDirectlyAwayOnTheGround) {
    Transform* threat = MakePoint(Vector3(3, 5, 4));
    // From the origin, away from (3, 5, 4) is (-3, 0, -4): the height is dropped and the length
    // stays 5, so the controls receive a direction that is not normalised.
    EXPECT_TRUE(brain->RunAwayFromTarget(threat));
    EXPECT_EQ(controls.moves, 1);
    EXPECT_FLOAT_EQ(controls.lastDirection.x, -3);
    EXPECT_FLOAT_EQ(controls.lastDirection.y, 0);
    EXPECT_FLOAT_EQ(controls.lastDirection.z, -4);
}

}  // namespace
