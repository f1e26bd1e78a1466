/*
 * Exercises a watch that samples the network every two seconds, stops game time behind a notice
 * while there is none, and goes quiet after five reachable samples. The fixture replaces the
 * reachability query with a member that tests flip; they then step frames and look at the notice
 * and the time scale. Waits are fitted to the two second rhythm, so slightly more than 2 s is sure
 * to hold a fresh sample. The last test checks that RotateSelf also keeps turning while game time
 * stands still.
 */
#include "mob/Internal/KestoInternetCheck.h"

#include <gtest/gtest.h>

#include "mob/Internal/RotateSelf.h"
#include "mob/Internal/UI/UINoInternet.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Text.h"
#include "support/WorldFixture.h"

using Kesto::Mob::Internal::KestoInternetCheck;
using Kesto::Mob::Internal::RotateSelf;
using Kesto::Mob::Internal::UI::UINoInternet;
using platform::NetworkReachability;

namespace {

// The watch on a host object with a network the test switches, and the real notice template.
class InternetCheckTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        UINoInternet::RegisterTemplate();
        watch = GameObject::Create("KestoMob")->AddComponent<KestoInternetCheck>();
        watch->SetUIPrefab(UINoInternet::TEMPLATE);
        // Reads the member at each call, so a test's assignment counts from the next sample on. It
        // is set before the first frame, ahead of the watch's start.
        watch->reachability = [this] { return network; };
    }
    // Template, time scale and language outlive the world. A test may end with the notice up and
    // time at 0, which would freeze the tests after it.
    void TearDown() override {
        UINoInternet::SetPrefab("");
        Time::SetTimeScale(1);
        platform::DeviceInfo::ClearLanguageOverride();
        WorldFixture::TearDown();
    }
    // Frames of real time; the game's own time may stand still meanwhile.
    void RealSeconds(float s) { Seconds(s); }
    // Looks the notice up afresh each time, because it can be destroyed between two frames and a
    // kept pointer would dangle.
    UINoInternet* Notice() const { return world->FindObjectOfType<UINoInternet>(); }

    NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
    KestoInternetCheck* watch = nullptr;
};

// With samples at 2, 4, 6 s and so on, the network goes at 2.5 s. Nothing has changed at 3.5 s,
// and by 4.7 s the sample at 4 s has raised the notice. The samples at 6 and 8 s add no second
// one, and the sample at 10 s takes it down.
TEST_F(InternetCheckTest, LostNetworkStopsTheGameUntilItReturns) {
    RealSeconds(2.5f);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);

    network = NetworkReachability::NotReachable;
    RealSeconds(1.0f);
    EXPECT_EQ(Notice(), nullptr) << "no sample yet";
    RealSeconds(1.2f);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_TRUE(UINoInternet::IsShowingUI());
    EXPECT_EQ(Time::timeScale(), 0);

    // Later unreachable samples keep the one notice.
    RealSeconds(4.1f);
    EXPECT_EQ(world->FindObjectsOfType<UINoInternet>().size(), 1u);
    EXPECT_EQ(Time::timeScale(), 0);

    network = NetworkReachability::ReachableViaCarrierDataNetwork;
    RealSeconds(2.1f);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_FALSE(UINoInternet::IsShowingUI());
    EXPECT_EQ(Time::timeScale(), 1);
}

// The sample at 2 s fails, those at 4, 6, 8 and 10 s succeed and give a count of 4, and the one at
// 12 s is the fifth and ends the checking. Regaining focus sets the count back to 0 and starts the
// rhythm anew.
TEST_F(InternetCheckTest, GoesQuietAfterFiveReachableSamplesAndFocusStartsItAgain) {
    network = NetworkReachability::NotReachable;
    RealSeconds(2.1f);
    network = NetworkReachability::ReachableViaLocalAreaNetwork;
    RealSeconds(2.0f * 4 + 0.2f);
    // An unreachable sample in between does not reset the count.
    EXPECT_EQ(watch->networkReachableCount(), 4);
    RealSeconds(2.0f);
    EXPECT_FALSE(watch->checkingInternet());

    network = NetworkReachability::NotReachable;
    RealSeconds(6.0f);
    EXPECT_EQ(Notice(), nullptr) << "a quiet watch samples nothing";

    world->BroadcastApplicationFocus(false);
    world->BroadcastApplicationFocus(true);
    EXPECT_TRUE(watch->checkingInternet());
    EXPECT_EQ(watch->networkReachableCount(), 0);
    RealSeconds(2.1f);
    EXPECT_NE(Notice(), nullptr);
}

// Five seconds would hold two samples, so the missing notice shows the pause. The component must
// stay enabled meanwhile: the pause is a state of the watch itself.
TEST_F(InternetCheckTest, LosingFocusPausesSamplingWithoutDisablingTheWatch) {
    Frames(1);  // the watch starts on its first frame
    world->BroadcastApplicationFocus(false);
    network = NetworkReachability::NotReachable;
    RealSeconds(5.0f);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_TRUE(watch->enabled());
    world->BroadcastApplicationFocus(true);
    RealSeconds(2.1f);
    EXPECT_NE(Notice(), nullptr);
}

// The notice is destroyed from outside and not through HideUIIfNeeds. Its going must still restore
// the time scale, or the game would stay frozen with nothing on screen.
TEST_F(InternetCheckTest, NoticeGoneWithTheSceneRestoresGameTime) {
    network = NetworkReachability::NotReachable;
    RealSeconds(2.2f);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    Destroy(&Notice()->gameObject());
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(UINoInternet::IsShowingUI());
    // The next unreachable sample brings it back.
    RealSeconds(2.1f);
    EXPECT_NE(Notice(), nullptr);
}

// Without a notice, time must not be stopped, since the player would see a frozen game and no
// reason for it. The 6.5 s span three failed samples, which may log one warning at most between
// them.
TEST_F(InternetCheckTest, WithoutATemplateTheWatchWarnsOnceAndTheGameGoesOn) {
    auto log = std::make_shared<platform::CaptureSink>();
    platform::Log::AddSink(log);
    UINoInternet::SetPrefab("");
    network = NetworkReachability::NotReachable;
    RealSeconds(6.5f);
    platform::Log::RemoveSink(log);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_LE(log->Count(platform::LogLevel::Warning), 1);
}

// Japanese stands for a language without texts of its own and must fall back to English.
TEST_F(InternetCheckTest, NoticeSpeaksTheSystemLanguage) {
    struct Case {
        const char* language;
        const char* tips1;
        const char* tips2;
    };
    const Case cases[] = {
        {"ChineseSimplified", "貌似你没有网络啊亲~", "稍后连上网络再回来玩吧，等你呦~"},
        {"ChineseTraditional", "貌似你沒有網路啊親~", "稍後連上網路再回來玩吧，等你呦~"},
        {"English", "Oops, looks like you have no internet.",
         "Connect to the Internet and come back later, waiting for you~"},
        {"Japanese", "Oops, looks like you have no internet.",
         "Connect to the Internet and come back later, waiting for you~"},
    };
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(platform::DeviceInfo::SetLanguageOverride(c.language, error)) << error;
        UINoInternet::ShowUI();
        Frames(1);
        ASSERT_NE(Notice(), nullptr) << c.language;
        EXPECT_EQ(Notice()->tips1->text, c.tips1) << c.language;
        EXPECT_EQ(Notice()->tips2->text, c.tips2) << c.language;
        // Hiding the notice and letting a frame pass makes the next round build a new one in its
        // own language.
        UINoInternet::HideUIIfNeeds();
        Frames(1);
    }
}

// At 30 degrees a second, one second of real time gives 30 on the chosen axis and 0 on the others.
// The tolerance of 0.6 degrees is 0.02 s of turning, room for a frame more or less.
TEST_F(WorldFixture, RotateSelfTurnsOneAxisInRealTimeWhileGameTimeStands) {
    for (int axis = 0; axis < 3; ++axis) {
        auto* spinner = GameObject::Create("Spinner")->AddComponent<RotateSelf>();
        spinner->rotateAngleIndex = axis;
        spinner->rotateSpeed = 30;
        // Stopped before the first frame, so a spinner that used game time would not turn at all.
        Time::SetTimeScale(0);
        Frames(1);  // starts: the starting angles are read
        Seconds(1.0f);
        Time::SetTimeScale(1);
        Vector3 expected{0, 0, 0};
        expected[axis] = 30;
        Vector3 turned = spinner->transform().localEulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(turned[i], expected[i], 0.6f) << "axis " << axis << " component " << i;
        Destroy(&spinner->gameObject());
        Frames(1);
    }
}

}  // namespace
