// The small screens of a match: the clock text, the countdown and the revive offer's answers.
#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizedJson.h"
#include "match/MatchFixture.h"

using Kesto::Localization::KestoLocalization;
using Kesto::Localization::LocalizedJson;

namespace {

// The minutes take the whole sixties and the seconds are padded to two digits: 150 is 2 * 60 + 30,
// so "2:30", while 5 gives "0:05". Zero and -3 both read "0:00".
TEST(UITimerTest, MinutesAndTwoDigitSecondsNeverBelowZero) {
    struct Case {
        int seconds;
        const char* text;
    };
    for (Case c : {Case{150, "2:30"}, Case{65, "1:05"}, Case{5, "0:05"}, Case{0, "0:00"}, Case{-3, "0:00"}})
        EXPECT_EQ(UITimer::FormatTime(c.seconds), c.text) << c.seconds;
}

class ScreensTest : public MatchFixture {};

TEST_F(ScreensTest, CountDownFiresOnceAtGoAndHidesASecondLater) {
    KestoLocalization::Init();
    const std::string go = KestoLocalization::GetText(LocalizedJson::Keys::START_GO);
    ASSERT_FALSE(go.empty());
    int fired = 0;
    UICountDown* cd = nullptr;
    GameObject* o = Hidden<UICountDown>("CountDown", cd);
    // The listener is added while the object is still hidden, so it is in place before the count
    // starts.
    cd->onFinished.Add([&] { ++fired; });
    o->SetActive(true);
    EXPECT_EQ(cd->Content(), "3");
    // A little over one second, so that the step from "3" to "2" is surely past; two more seconds
    // then reach the go text.
    Seconds(1.02f);
    EXPECT_EQ(cd->Content(), "2");
    Seconds(2.0f);
    EXPECT_EQ(cd->Content(), go) << "the localized text, never the raw key";
    EXPECT_EQ(fired, 1);
    Seconds(1.0f);
    EXPECT_FALSE(o->activeSelf());
    // Showing the object again and waiting longer than a whole count must not raise the event a
    // second time.
    o->SetActive(true);
    Seconds(4.0f);
    EXPECT_EQ(fired, 1);
}

TEST_F(ScreensTest, ReviveOfferWithoutAVideoReadyKeepsCountingAndAFailedVideoRestartsIt) {
    LoadMatch();
    StartFight();
    Player()->Die();
    Frames(1);
    ASSERT_TRUE(resurrect->IsOfferOpen());
    Seconds(1.0f);
    // With no video ready the button leaves the offer running: one of its 3 seconds is gone and
    // about 2 remain. A failed video then puts the full 3 back.
    resurrect->Button_Resurrect();
    EXPECT_FALSE(resurrect->WatchingAd());
    EXPECT_NEAR(resurrect->RemainTime(), 2.0f, 0.05f);
    resurrect->OnRewardedVideoComplete(false);
    EXPECT_FLOAT_EQ(resurrect->RemainTime(), 3.0f);
    EXPECT_TRUE(resurrect->IsOfferOpen());
    EXPECT_TRUE(Player()->IsDead());
}

TEST_F(ScreensTest, AnswerIsIgnoredOnceTheOfferIsClosed) {
    LoadMatch();
    StartFight();
    Player()->Die();
    Frames(1);
    resurrect->Answer(false);
    ASSERT_FALSE(resurrect->IsOfferOpen());
    // Accepting after the refusal has closed the offer must not bring the player back.
    resurrect->Answer(true);
    EXPECT_TRUE(Player()->IsDead());
}

TEST_F(ScreensTest, ResultScreenMakesThePlayersBonusPendingAndCountsTheReplay) {
    LoadMatch();
    StartFight();
    Player()->AddKill(Bot(3));
    for (int i = 1; i < 8; ++i) Bot(i)->Die();
    Frames(1);
    // Cleared first, so the check below sees exactly what the result screen adds.
    DataHelper::playerExp = 0;
    ASSERT_TRUE(world->RunUntil([&] { return result->ButtonsShown(); }, 400));
    EXPECT_EQ(DataHelper::playerExp, DataHelper::GetBonusEntry(1).bonus + 10);
    int replays = DataHelper::gameCountPlayed;
    result->Button_Replay();
    EXPECT_EQ(DataHelper::gameCountPlayed, replays + 1);
}

}  // namespace
