// The live ranking board: its order, its one-second cool-down between re-sorts, the rows' glide and
// what it hands the match when the clock runs out.
#include "match/MatchFixture.h"

namespace {

class RankingBoardTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadMatch();
        StartMatch();
        Seconds(1.2f);
    }
    Gyro* AtPlace(int order) const { return board->Elements()[static_cast<size_t>(order)]->GetGyro(); }
    UIRealtimeRankingElement* RowOf(Gyro* g) const {
        for (auto* e : board->Elements())
            if (e->GetGyro() == g) return e;
        return nullptr;
    }
};

TEST_F(RankingBoardTest, OneRowPerTopInRegistrationOrderAtStart) {
    ASSERT_EQ(board->Elements().size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(AtPlace(k), Bot(k));
        EXPECT_FLOAT_EQ(board->Elements()[static_cast<size_t>(k)]->Position().y, 80.0f - 32.0f * k);
    }
}

TEST_F(RankingBoardTest, CountChangeSortsAtOnceThenWaitsOutTheCoolDownAndTakesLaterChangesTogether) {
    SetWeaponCount(Bot(5), 4);
    Frames(2);
    EXPECT_EQ(AtPlace(0), Bot(5));
    Seconds(0.3f);
    SetWeaponCount(Bot(6), 6);
    Seconds(0.3f);
    SetWeaponCount(Bot(7), 9);
    Seconds(0.2f);
    EXPECT_EQ(AtPlace(0), Bot(5)) << "sorted inside the cool-down";
    Seconds(0.3f);
    EXPECT_EQ(AtPlace(0), Bot(7));
    EXPECT_EQ(AtPlace(1), Bot(6));
    EXPECT_EQ(AtPlace(2), Bot(5));
}

TEST_F(RankingBoardTest, RowGlidesToItsNewPlaceAtFixedSpeed) {
    SetWeaponCount(Bot(0), 1);
    SetWeaponCount(Bot(1), 1);
    SetWeaponCount(Bot(2), 1);
    Seconds(1.2f);
    UIRealtimeRankingElement* row = RowOf(Bot(3));
    SetWeaponCount(Bot(3), 0);
    SetWeaponCount(Bot(0), 2);
    Seconds(1.2f);
    ASSERT_EQ(AtPlace(0), Bot(0));
    // Bot 3 kept order 3 throughout; one that drops several places glides there instead.
    UIRealtimeRankingElement* moved = RowOf(Bot(7));
    float from = moved->Position().y;
    SetWeaponCount(Bot(7), 5);
    Frames(2);
    EXPECT_TRUE(moved->Animating());
    Seconds(0.5f);
    EXPECT_FALSE(moved->Animating());
    EXPECT_FLOAT_EQ(moved->Position().y, 80.0f);
    EXPECT_LT(from, moved->Position().y);
    EXPECT_EQ(row->Order(), 4);
}

TEST_F(RankingBoardTest, DeadTopIsHiddenAtTheNextSortAndSinksBelowTheLiving) {
    SetWeaponCount(Bot(4), 7);
    Seconds(1.2f);
    ASSERT_EQ(AtPlace(0), Bot(4));
    Bot(4)->Die();
    Seconds(1.2f);
    EXPECT_FALSE(RowOf(Bot(4))->gameObject().activeSelf());
    SetWeaponCount(Bot(2), 1);
    Seconds(1.2f);
    EXPECT_EQ(AtPlace(0), Bot(2));
    EXPECT_EQ(AtPlace(7), Bot(4));
}

TEST_F(RankingBoardTest, FinalizeFinishesTheLivingFromTheLastPlaceUpAndReturnsTheFirst) {
    for (int i = 0; i < 8; ++i) SetWeaponCount(Bot(i), i + 1);
    Bot(2)->Die();
    Gyro* winner = board->FinalizeRankings();
    EXPECT_EQ(winner, Bot(7));
    const auto& result = ranking->Result();
    EXPECT_EQ(result[7].playerId, 2);
    EXPECT_EQ(result[6].playerId, 0);
    EXPECT_EQ(result[5].playerId, 1);
    EXPECT_EQ(result[0].playerId, 7);
}

TEST_F(RankingBoardTest, WithEveryTopDeadNobodyIsReturned) {
    for (int i = 1; i < 8; ++i) Bot(i)->Die();
    Player()->Die();
    EXPECT_EQ(board->FinalizeRankings(), nullptr);
}

}  // namespace
