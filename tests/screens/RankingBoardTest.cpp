// The live ranking board: its order, its one-second cool-down between re-sorts, the rows' glide and
// what it hands the match when the clock runs out.
#include "match/MatchFixture.h"

namespace {

// SetUp lets 1.2 seconds pass after the start, longer than the one-second cool-down, so the first
// change in a test is sorted without waiting.
class RankingBoardTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadMatch();
        StartMatch();
        Seconds(1.2f);
    }
    // Places count from 0, so AtPlace(0) is the leader.
    Gyro* AtPlace(int order) const { return board->Elements()[static_cast<size_t>(order)]->GetGyro(); }
    UIRealtimeRankingElement* RowOf(Gyro* g) const {
        for (auto* e : board->Elements())
            if (e->GetGyro() == g) return e;
        return nullptr;
    }
};

TEST_F(RankingBoardTest, OneRowPerTopInRegistrationOrderAtStart) {
    ASSERT_EQ(board->Elements().size(), 8u);
    // Rows are 32 apart, starting at 80: place 3 is at 80 - 96 = -16, the height from which the
    // glide test starts.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(AtPlace(k), Bot(k));
        EXPECT_FLOAT_EQ(board->Elements()[static_cast<size_t>(k)]->Position().y, 80.0f - 32.0f * k);
    }
}

TEST_F(RankingBoardTest, CountChangeSortsAtOnceThenWaitsOutTheCoolDownAndTakesLaterChangesTogether) {
    SetWeaponCount(Bot(5), 4);
    Frames(2);
    EXPECT_EQ(AtPlace(0), Bot(5));
    // The first sort starts the cool-down. The changes come about 0.3 and 0.6 seconds later, the
    // order is still the old one at 0.8, and at 1.1 one sort has taken in both: 9, 6, 4.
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
    UIRealtimeRankingElement* row = RowOf(Bot(3));
    ASSERT_FLOAT_EQ(row->Position().y, -16.0f);
    SetWeaponCount(Bot(3), 5);
    Frames(2);
    ASSERT_EQ(row->Order(), 0);
    EXPECT_TRUE(row->Animating());
    // 96 units at 400 per second: under a quarter of a second.
    Seconds(0.1f);
    EXPECT_GT(row->Position().y, -16.0f);
    EXPECT_LT(row->Position().y, 80.0f);
    Seconds(0.2f);
    EXPECT_FALSE(row->Animating());
    EXPECT_FLOAT_EQ(row->Position().y, 80.0f);
}

TEST_F(RankingBoardTest, DeadTopIsHiddenAtTheNextSortAndSinksBelowTheLiving) {
    SetWeaponCount(Bot(4), 7);
    Seconds(1.2f);
    ASSERT_EQ(AtPlace(0), Bot(4));
    Bot(4)->Die();
    Seconds(1.2f);
    EXPECT_FALSE(RowOf(Bot(4))->gameObject().activeSelf());
    // A change of count brings the next sort. Bot(4) still had the highest count with 7, yet drops
    // to the last place because it is dead.
    SetWeaponCount(Bot(2), 1);
    Seconds(1.2f);
    EXPECT_EQ(AtPlace(0), Bot(2));
    EXPECT_EQ(AtPlace(7), Bot(4));
}

TEST_F(RankingBoardTest, FinalizeFinishesTheLivingFromTheLastPlaceUpAndReturnsTheFirst) {
    // The counts run from 1 to 8. Bot(2), already dead, holds the last place, then the living
    // follow from the lowest count: Bot(0) seventh, Bot(1) sixth, up to Bot(7) as the winner.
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
