/*
 * Drives the dummy ad network through the public KestoMob calls, from loading through showing to
 * the tester's click on a popup button. Setup seeds the random failures and initializes the ads
 * with a slot for each kind, then keeps a pointer to the dummy that Init brought into being. Tests
 * that show a loaded kind first wait until the rewarded, interstitial and fullscreen placements
 * are all ready, since loads take game time and can fail.
 */
#include "mob/Internal/Ads/DummyNativeAds.h"

#include <gtest/gtest.h>

#include "mob/KestoMob.h"
#include "mob/MobFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"

using Kesto::Mob::KestoAds;
using Kesto::Mob::KestoMob;
using Kesto::Mob::Internal::Ads::AdSlots;
using Kesto::Mob::Internal::Ads::DummyNativeAds;
using Kesto::Mob::Internal::Ads::ProviderType;
using Popup = DummyNativeAds::PopupAd;

namespace {

// The real fake network behind the real placements, headless: nothing is drawn, but the popup's
// objects exist and take clicks through the event system.
class DummyNativeAdsTest : public MobFixture {
  protected:
    void SetUp() override {
        MobFixture::SetUp();
        KestoAds::SetNativeAdsOverride(nullptr);
        // A fixed seed, set before Init, makes the pretended load failures fall the same way on
        // each run.
        DummyNativeAds::SetRandomSeed(7);
        AdSlots slots;
        slots.Provider = ProviderType::TouTiao;
        slots.RewardVideoAdIds = {"reward"};
        slots.InterstitialAdId = "inter";
        slots.FullscreenVideoAdId = "full";
        slots.BannerAdId = "banner";
        slots.SplashAdId = "splash";
        ASSERT_TRUE(KestoAds::Init(slots, {}));
        dummy = DummyNativeAds::Existing();
        ASSERT_NE(dummy, nullptr);
    }
    // Sends the click through the event system, as a real pointer would. The null check is fatal
    // only to this helper: it returns early, and the calling test carries on with the failure
    // recorded.
    static void Click(platform::GameObject* button) {
        ASSERT_NE(button, nullptr);
        platform::PointerEventData data;
        platform::EventSystem::Execute<platform::IPointerClickHandler>(
            button, [&](platform::IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    // Loads take a second of game time; one in twenty fails and is retried.
    void LoadEverything() {
        ASSERT_TRUE(world->RunUntil(
            [] {
                return KestoMob::IsRewardedVdieoAdAvailable(0) && KestoMob::IsInterstitialAdAvailable() &&
                       KestoMob::IsFullscreenVideoAdAvailable();
            },
            60 * 30));
    }
    DummyNativeAds* dummy = nullptr;
};

TEST_F(DummyNativeAdsTest, NamesItselfAfterTheConfiguredProvider) {
    EXPECT_EQ(dummy->GetProviderName(), "Dummy-TouTiao");
    EXPECT_EQ(dummy->gameObject().scene()->name(), "DontDestroyOnLoad");
}

TEST_F(DummyNativeAdsTest, RewardedVideoEndsAsTheTesterPresses) {
    LoadEverything();
    for (bool success : {true, false}) {
        // The first pass uses up the loaded ad, so the second has to wait for the reload before it
        // can show another.
        ASSERT_TRUE(world->RunUntil([] { return KestoMob::IsRewardedVdieoAdAvailable(0); }, 60 * 30));
        std::vector<bool> answers;
        KestoMob::ShowRewardedVideoAd(0, [&](bool ok) { answers.push_back(ok); });
        ASSERT_EQ(dummy->VisiblePopup(), Popup::RewardedVideo);
        EXPECT_NE(dummy->PopupMessage().find("激励视频广告"), std::string::npos);
        EXPECT_FALSE(dummy->OkButton()->activeSelf());
        EXPECT_TRUE(dummy->SuccessButton()->activeSelf());
        EXPECT_TRUE(dummy->FailureButton()->activeSelf());
        Click(success ? dummy->SuccessButton() : dummy->FailureButton());
        // Comparing the whole list checks both the result and that the callback ran exactly once,
        // and it does so before any further tick.
        EXPECT_EQ(answers, std::vector<bool>{success});
        EXPECT_EQ(dummy->VisiblePopup(), Popup::None);
        EXPECT_FALSE(KestoMob::IsRewardedVdieoAdAvailable(0)) << "reloading";
    }
}

TEST_F(DummyNativeAdsTest, OkClosesTheOtherKindsAndTheInterstitialNeverTimesOut) {
    platform::PlayerPrefs::SetInt(Kesto::Mob::KestoAnalytics::PREFS_LAUNCH_COUNT, 2);
    LoadEverything();
    // Capturing begins after the loads, so the final check for a timeout message covers only what
    // is logged while the popups are shown.
    platform::ScopedLogCapture log;
    struct Case {
        Popup kind;
        std::function<void(std::function<void()>)> show;
    };
    const Case cases[] = {
        {Popup::Interstitial, [](auto done) { KestoMob::ShowInterstitialAd(done); }},
        {Popup::FullscreenVideo, [](auto done) { KestoMob::ShowFullscreenVideoAd(done); }},
        {Popup::Splash, [](auto done) { KestoMob::ShowSplashAd(done, false); }},
    };
    for (const Case& c : cases) {
        int done = 0;
        c.show([&] { ++done; });
        ASSERT_EQ(dummy->VisiblePopup(), c.kind) << DummyNativeAds::PopupLabel(c.kind);
        EXPECT_TRUE(dummy->OkButton()->activeSelf());
        EXPECT_FALSE(dummy->SuccessButton()->activeSelf());
        // Six seconds of waiting must not end any of these ads; for the interstitial, the log
        // check after the loop also rules out a timeout.
        Seconds(6);
        EXPECT_EQ(done, 0) << "only OK ends " << DummyNativeAds::PopupLabel(c.kind);
        Click(dummy->OkButton());
        EXPECT_EQ(done, 1);
        EXPECT_EQ(dummy->VisiblePopup(), Popup::None);
    }
    EXPECT_FALSE(log->Contains("Intersitial show timeout"));
}

// The success button belongs to the rewarded popup. Pressed while a fullscreen video is showing,
// it closes the popup without running the caller's callback, so done stays 0.
TEST_F(DummyNativeAdsTest, AButtonOfAnotherKindOnlyHidesThePopup) {
    LoadEverything();
    int done = 0;
    KestoMob::ShowFullscreenVideoAd([&] { ++done; });
    // Hidden for this kind, so no pointer reaches it; its handler is run directly.
    dummy->SuccessButton()->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(dummy->VisiblePopup(), Popup::None);
}

TEST_F(DummyNativeAdsTest, AboutOneLoadInTwentyFailsAndIsRetried) {
    int failures = 0, loads = 0;
    for (int i = 0; i < 2000; ++i) {
        if (DummyNativeAds::RandomSuccess())
            ++loads;
        else
            ++failures;
    }
    // At a rate of 0.05, about 100 of 2000 draws fail. The tolerance of 0.015 allows 70 to 130,
    // roughly three standard deviations either way.
    EXPECT_NEAR(static_cast<double>(failures) / (failures + loads), 0.05, 0.015);
    // A failed fake load comes back through the placement's retry.
    platform::ScopedLogCapture log;
    // Whichever placement fails first will do. Loading everything afterwards then shows that the
    // failed placement recovered.
    ASSERT_TRUE(world->RunUntil(
        [&] {
            return log->Contains("[DummyNativeAds] 加载[激励视频]广告假装出错") ||
                   log->Contains("[DummyNativeAds] 加载[插屏]广告假装出错") ||
                   log->Contains("[DummyNativeAds] 加载[全屏视频]广告假装出错");
        },
        60 * 60 * 10));
    LoadEverything();
    EXPECT_TRUE(log->Contains("Fake error"));
}

TEST_F(DummyNativeAdsTest, FakeBannerSitsAtTheChosenEdgeAndReportsShown) {
    int shown = 0;
    KestoMob::ShowBannerAd(true, [&] { ++shown; });
    ASSERT_NE(dummy->BannerPanel(), nullptr);
    // No tick lies between the call and this check, so the callback has to run within ShowBannerAd
    // itself.
    EXPECT_EQ(shown, 1);
    auto* rt = dummy->BannerPanel()->GetComponent<platform::RectTransform>();
    // Passing true puts the panel at a negative y, and false mirrors it: an offset of -50 would
    // become 50. The same rt is read after the second call, so the panel has to be moved, not
    // rebuilt.
    const float bottom = rt->anchoredPosition.y;
    EXPECT_LT(bottom, 0);
    KestoMob::ShowBannerAd(false);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -bottom);
    KestoMob::HideBannerAd();
    // Hiding deactivates the panel but keeps the object, so BannerPanel can still be dereferenced
    // here.
    EXPECT_FALSE(dummy->BannerPanel()->activeSelf());
}

}  // namespace
