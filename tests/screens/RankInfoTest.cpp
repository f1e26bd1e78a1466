// The rank display counting a match's experience in: a few points a frame, rank-ups with the
// remainder carried on, king stars at the top, one save at the end, and nothing lost when the
// screen goes away or the game closes mid-count.
#include "match/MatchFixture.h"
#include "screens/ScreenTexts.h"
#include "screens/UINewPlayerRank.h"
#include "screens/UIPlayerRankInfo.h"

namespace {

// Each test starts from default data and a bare rank display without a menu around it. Tests set
// the live profile directly and compare it with what Stored reads back.
class RankInfoTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        PlayerData::CreateDefaultData();
        info = GameObject::Create("RankInfo")->AddComponent<UIPlayerRankInfo>();
    }
    static PlayerData& Profile() { return PlayerData::Instance(); }
    struct Rank {
        int rank, rankExp, kingStars;
    };
    // The rank as the next start-up will read it; the live profile is left as it was.
    static Rank Stored() {
        // Loading overwrites the live profile, so the three rank fields are kept aside and put
        // back. Without this, a look at the store in the middle of a count would throw away the
        // points counted so far.
        Rank live{Profile().rank, Profile().rankExp, Profile().kingStars};
        EXPECT_TRUE(PlayerData::LoadFromJson(PlayerData::JSON_DATA_KEY));
        Rank stored{Profile().rank, Profile().rankExp, Profile().kingStars};
        Profile().rank = live.rank;
        Profile().rankExp = live.rankExp;
        Profile().kingStars = live.kingStars;
        return stored;
    }
    static int Needed(int rank) { return DataHelper::GetPlayerRankEntry(rank).exp; }
    UIPlayerRankInfo* info = nullptr;
};

TEST_F(RankInfoTest, FiveExperienceCountTwoTwoOneAndSaveOnce) {
    Profile().rank = 1;
    Profile().rankExp = 10;
    Profile().SaveToJson(PlayerData::JSON_DATA_KEY);
    info->UpdateRankInfo(5);
    // Counting begins only after the stars have landed, so the frames below are counted from that
    // moment and not from the call.
    ASSERT_TRUE(world->RunUntil([&] { return info->Animating(); }, 200)) << "the stars never landed";
    std::vector<int> shown;
    // From 10 the display goes to 12 and 14, and the last frame adds the single point left to
    // reach 15. During the first two frames the store must still hold 10.
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        shown.push_back(info->DisplayRankExp());
        if (i < 2) {
            EXPECT_EQ(Stored().rankExp, 10) << "saved before the end of the count";
        }
    }
    EXPECT_EQ(shown, (std::vector<int>{12, 14, 15}));
    EXPECT_FALSE(info->Counting());
    EXPECT_EQ(Stored().rankExp, 15);
    EXPECT_NEAR(info->SliderValue(), 15.0f / static_cast<float>(Needed(1)), 1e-6);
}

TEST_F(RankInfoTest, AFullBarRanksUpAndCarriesTheRestAtTheTopAKingStarInstead) {
    struct Case {
        int rank, kingStars;
        int expectRank, expectStars;
    };
    const int top = DataHelper::GetMaxPlayerRank();
    // The bar is 3 short and the gain is 10, so 3 points fill it and 7 carry over. Below the top
    // the rank rises by one; at the top the rank stays, a king star is added and the bar starts
    // again with the same 7.
    for (Case c : {Case{1, 0, 2, 0}, Case{top, 0, top, 1}, Case{top, 3, top, 4}}) {
        Profile().rank = c.rank;
        Profile().kingStars = c.kingStars;
        Profile().rankExp = Needed(c.rank) - 3;
        info->UpdateRankInfo(10);
        ASSERT_TRUE(world->RunUntil([&] { return !info->Counting(); }, 400)) << c.rank;
        EXPECT_EQ(Profile().rank, c.expectRank);
        EXPECT_EQ(Profile().kingStars, c.expectStars);
        EXPECT_EQ(Profile().rankExp, 7) << c.rank;
        Rank stored = Stored();
        EXPECT_EQ(stored.rank, c.expectRank);
        EXPECT_EQ(stored.rankExp, 7);
    }
}

TEST_F(RankInfoTest, LeavingOrClosingMidCountStoresAllTheExperience) {
    struct Case {
        const char* how;
        int framesBefore;  // into the count: 0 is while the stars still fly
    };
    // With 0 frames nothing has been counted yet, with 3 only a few points have. Either way the
    // full gain must reach the store: one bar of rank 1 is used up, which leaves rank 2 with 40.
    for (Case c : {Case{"hidden", 0}, Case{"hidden", 3}, Case{"destroyed", 3}, Case{"world closed", 3}}) {
        Profile().rank = 1;
        Profile().rankExp = 0;
        Profile().SaveToJson(PlayerData::JSON_DATA_KEY);
        info->UpdateRankInfo(Needed(1) + 40);  // more than a whole bar
        if (c.framesBefore > 0) {
            ASSERT_TRUE(world->RunUntil([&] { return info->Animating(); }, 200));
            Frames(c.framesBefore);
        }
        std::string how = c.how;
        if (how == "hidden") {
            info->gameObject().SetActive(false);
        } else if (how == "destroyed") {
            // Destroy does not remove the object at once; the frame after it lets the removal
            // happen before the store is read.
            Destroy(&info->gameObject());
            Frames(1);
        } else {
            world->LoadSceneNow(EMPTY_SCENE);
        }
        Rank stored = Stored();
        EXPECT_EQ(stored.rank, 2) << how << " after " << c.framesBefore;
        EXPECT_EQ(stored.rankExp, 40) << how << " after " << c.framesBefore;
        // Hiding keeps the component, the other two ways destroy it, so a new one is made for the
        // next case. The hidden one is only switched on again.
        if (how != "hidden") info = GameObject::Create("RankInfo")->AddComponent<UIPlayerRankInfo>();
        info->gameObject().SetActive(true);
    }
}

TEST_F(RankInfoTest, CountedAndStoredGainsEndAtTheSameRank) {
    // The result screen stores a gain no menu will count in; both ways must land on one rank.
    struct Case {
        int rank, rankExp, kingStars, gain;
    };
    const int top = DataHelper::GetMaxPlayerRank();
    const int bars = Needed(1) + Needed(2) + 5;  // crosses two bars at once
    // The cases are a gain inside one bar, one through two bars that ends at rank 3 with 5, one
    // that is 5 short of the top rank and arrives there with 15, and one that exactly fills the
    // top bar for a third star.
    for (Case c : {Case{1, 0, 0, 3}, Case{1, 0, 0, bars}, Case{top - 1, Needed(top - 1) - 5, 0, 20},
                   Case{top, Needed(top) - 1, 2, 1}}) {
        // Puts the live profile back to the case's start, because StoreExperience has already
        // moved it and the count must begin from the same place.
        auto start = [&] {
            Profile().rank = c.rank;
            Profile().rankExp = c.rankExp;
            Profile().kingStars = c.kingStars;
        };
        start();
        UIPlayerRankInfo::StoreExperience(c.gain);
        Rank stored = Stored();
        start();
        info->UpdateRankInfo(c.gain);
        ASSERT_TRUE(world->RunUntil([&] { return !info->Counting(); }, 1000)) << c.gain;
        Rank counted = Stored();
        EXPECT_EQ(counted.rank, stored.rank) << c.rank << "+" << c.gain;
        EXPECT_EQ(counted.rankExp, stored.rankExp) << c.rank << "+" << c.gain;
        EXPECT_EQ(counted.kingStars, stored.kingStars) << c.rank << "+" << c.gain;
    }
}

// Below the top the line ends with the name of the rank. At the top the number of king stars and
// the word for them follow, here "3" after the name.
TEST_F(RankInfoTest, BannerNamesTheNewRankAndTheKingStarsAtTheTop) {
    Profile().rank = 2;
    EXPECT_EQ(UINewPlayerRank::Line(),
              ScreenTexts::Text("congrats_new_rank") + DataHelper::GetPlayerRankEntry(2).name_en);
    Profile().rank = DataHelper::GetMaxPlayerRank();
    Profile().kingStars = 3;
    EXPECT_EQ(UINewPlayerRank::Line(), ScreenTexts::Text("congrats_new_rank") +
                                           DataHelper::GetPlayerRankEntry(Profile().rank).name_en + "3" +
                                           ScreenTexts::Text("rank_star"));
}

}  // namespace
