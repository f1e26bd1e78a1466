/*
 * Drives the ad service against a recording bridge: a test starts it with a set of slot ids, asks
 * for shows, then plays the network's part by raising AdsEvents by hand. The assertions read the
 * strings collected in ads.calls, the captured log lines and the answers given to the game's
 * callbacks. Order matters: placements subscribe during Init, so events raised earlier would find
 * no listener, and a loaded event has to precede a show that is meant to reach the bridge.
 * Timeouts and retry waits are stepped with Seconds. Tests that start the service several times
 * reset it and install the bridge override again before each start.
 */
#include "mob/KestoAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "mob/KestoMob.h"
#include "mob/MobFixture.h"
#include "platform/time/Time.h"

using Kesto::Mob::KestoAds;
using Kesto::Mob::KestoMob;
using Kesto::Mob::Internal::Ads::AdsEvents;
using Kesto::Mob::Internal::Ads::AdSlots;
using Kesto::Mob::Internal::Ads::ProviderType;

namespace {

// Gives each ad kind its own id, so an event or a recorded bridge call points to one placement.
// Tests take a copy and change or blank the field they are about.
AdSlots Slots() {
    AdSlots slots;
    slots.Provider = ProviderType::TouTiao;
    slots.RewardVideoAdIds = {"r0"};
    slots.InterstitialAdId = "i";
    slots.FullscreenVideoAdId = "f";
    slots.BannerAdId = "b";
    slots.SplashAdId = "s";
    return slots;
}

class KestoAdsTest : public MobFixture {
  protected:
    // The callback writes to a local by reference, so it has to run before Init returns, which the
    // second assertion checks. A failed ASSERT leaves just this helper: the calling test is marked
    // as failed but runs on.
    void Init(const AdSlots& slots = Slots()) {
        bool inited = false;
        ASSERT_TRUE(KestoAds::Init(slots, [&] { inited = true; }));
        ASSERT_TRUE(inited);
    }
    // Constructed with the fixture, ahead of the test body, so that lines logged during Init are
    // caught as well.
    platform::ScopedLogCapture log;
};

// The call list is compared whole, which makes the order part of the contract: the bridge starts
// first, then come the rewarded, interstitial and fullscreen loads. Banner and splash ask for no
// load and count as available right after the start, while a rewarded video needs its loaded event
// first.
TEST_F(KestoAdsTest, InitCreatesOnePlacementPerSlotAndLoadsTheFullScreenKinds) {
    Init();
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"Init", "LoadRewarded:r0", "LoadInterstitial:i",
                                                   "LoadFullscreen:f"}));
    // Slots() sets a different provider, yet the line says Recording: the logged name follows the
    // bridge in use and not the slot setting.
    EXPECT_TRUE(log->Contains("[KestoAds] Init ads with provider Recording, autoload: True"));
    EXPECT_TRUE(KestoAds::IsEnabled());
    EXPECT_TRUE(KestoAds::IsBannerAvailable());
    EXPECT_TRUE(KestoAds::IsSplashAvailable());
    EXPECT_FALSE(KestoAds::IsRewardedVideoAvailable(0)) << "not loaded yet";
}

// Being inited and being enabled are separate states. Without a provider the start still succeeds
// and calls back, but the bridge does not even see "Init", and the splash is unavailable although
// its id is filled in.
TEST_F(KestoAdsTest, ProviderNoneMeansNoBridgeAndNoPlacements) {
    AdSlots slots = Slots();
    slots.Provider = ProviderType::None;
    Init(slots);
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_TRUE(KestoAds::IsInited());
    EXPECT_FALSE(KestoAds::IsEnabled());
    EXPECT_FALSE(KestoAds::IsSplashAvailable());
}

// Calls KestoAds::Init directly because the fixture's helper asserts success. With no slots the
// callback is dropped, so a caller learns of the refusal from the return value alone.
TEST_F(KestoAdsTest, MissingSlotsStopTheStartWithoutCallback) {
    bool called = false;
    EXPECT_FALSE(KestoAds::Init(std::nullopt, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "AdSlots is null!"));
}

struct RewardedCase {
    const char* name;
    // Words that the test body turns into AdsEvents calls: reward, close, playfail or other. A
    // word outside these four matches no branch and raises nothing.
    std::vector<const char*> reports;  // after the show, in order
    std::optional<bool> expected;      // the game's callback argument; none: not called
    // Loads expected on top of the one made by Init, so 2 means that the bridge sees
    // LoadRewarded:r0 three times in all.
    int reloads;
};

class RewardedOutcome : public KestoAdsTest, public ::testing::WithParamInterface<RewardedCase> {};

// The first report for the ad settles the answer, and later ones may reload but must not call back
// again. For reward then close: Init loads once, the reward answers true and loads again, the
// close loads a third time, which gives one answer and 1 + 2 loads.
TEST_P(RewardedOutcome, CallsBackOnceAndReloadsAfterEachReport) {
    const RewardedCase& c = GetParam();
    Init();
    // Events find their placement by ad id, so this makes index 0 ready. Without it the show would
    // answer false at once and the reports below would have no callback to reach.
    AdsEvents::RaiseRewardedVideoLoadedEvent("r0");
    ASSERT_TRUE(KestoMob::IsRewardedVdieoAdAvailable(0));
    std::vector<bool> answers;
    KestoMob::ShowRewardedVideoAd(0, [&](bool ok) { answers.push_back(ok); });
    EXPECT_FALSE(KestoMob::IsRewardedVdieoAdAvailable(0)) << "a video on screen is not available";
    EXPECT_EQ(ads.Count("ShowRewarded:r0"), 1);
    // The copy into std::string is needed: comparing the const char* entries with == would compare
    // addresses and not text.
    for (const std::string report : c.reports) {
        if (report == "reward") AdsEvents::RaiseRewardedVideoGotRewardEvent("r0");
        if (report == "close") AdsEvents::RaiseRewardedVideoClosedEvent("r0");
        if (report == "playfail") AdsEvents::RaiseRewardedVideoFailedToPlayEvent("r0", "codec");
        // An id that no slot uses. The placement has to ignore it and keep the callback waiting,
        // hence no answer and no reload in that case.
        if (report == "other") AdsEvents::RaiseRewardedVideoGotRewardEvent("someone-else");
    }
    if (c.expected) {
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], *c.expected);
    } else {
        EXPECT_TRUE(answers.empty());
    }
    EXPECT_EQ(ads.Count("LoadRewarded:r0"), 1 + c.reloads);
}

// The last argument names each run after its case, so a failure shows which reports led to it.
// gtest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Reports, RewardedOutcome,
                         ::testing::Values(RewardedCase{"RewardThenClose", {"reward", "close"}, true, 2},
                                           RewardedCase{"CloseWithoutReward", {"close"}, false, 1},
                                           RewardedCase{"PlayFailure", {"playfail"}, false, 1},
                                           RewardedCase{"AnotherAdsReport", {"other"}, std::nullopt, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first id decides whether there is a slot table at all. If it is empty or absent, the index
// is not even range-checked: {} with 5 reports an unregistered slot, and so does {"", "r1"} with 1
// although that id is filled. With "r0" in front, -1 and 2 are out of range, an empty id at 1 is
// unregistered, and 0 is merely not loaded yet.
TEST_F(KestoAdsTest, RewardedSlotTableFollowsTheFirstId) {
    struct Case {
        std::vector<std::string> ids;
        int index;
        const char* line;
    };
    const Case cases[] = {
        {{"", "r1"}, 1, "[KestoAds] No registered rewarded video ad slot. Index: 1"},
        {{"r0", ""}, 1, "[KestoAds] No registered rewarded video ad slot. Index: 1"},
        {{"r0", ""}, 0, "[KestoAds] Rewarded video ad is not loaded yet. Index: 0"},
        {{"r0", ""}, 2, "[KestoAds] Rewarded video index out of range: 2"},
        {{"r0"}, -1, "[KestoAds] Rewarded video index out of range: -1"},
        {{}, 5, "[KestoAds] No registered rewarded video ad slot. Index: 5"},
    };
    for (const Case& c : cases) {
        // Each case needs a start of its own, with the override put back before Init. Clearing the
        // log matters because the first two cases expect the same line, and a leftover from one
        // would satisfy the check of the other.
        ResetSdk();
        KestoAds::SetNativeAdsOverride(&ads);
        log.sink().Clear();
        AdSlots slots = Slots();
        slots.RewardVideoAdIds = c.ids;
        Init(slots);
        std::vector<bool> answers;
        KestoMob::ShowRewardedVideoAd(c.index, [&](bool ok) { answers.push_back(ok); });
        // A refused show still answers, exactly once and before it returns: no event is raised
        // here that could bring the answer later.
        EXPECT_EQ(answers, std::vector<bool>{false}) << c.line;
        EXPECT_TRUE(log->Contains(c.line)) << c.line;
        EXPECT_FALSE(KestoMob::IsRewardedVdieoAdAvailable(c.index)) << c.line;
    }
}

// An event carries the ad id and no index, so one loaded event makes both placements ready.
TEST_F(KestoAdsTest, TwoSlotsWithOneIdReactToTheSameEvents) {
    AdSlots slots = Slots();
    slots.RewardVideoAdIds = {"same", "same"};
    Init(slots);
    AdsEvents::RaiseRewardedVideoLoadedEvent("same");
    EXPECT_TRUE(KestoAds::IsRewardedVideoAvailable(0));
    EXPECT_TRUE(KestoAds::IsRewardedVideoAvailable(1));
}

// One counter runs through three shows, so each expected value includes the completions before it.
TEST_F(KestoAdsTest, InterstitialCompletesAtCloseOrFiveSecondsAfterAShowWithoutDisplay) {
    Init();
    AdsEvents::RaiseInterstitialLoadedEvent("i");
    int done = 0;
    // Shown, then closed: one callback, no timeout later.
    KestoMob::ShowInterstitialAd([&] { ++done; });
    // Differs from the rewarded video, which stops being available as soon as it is shown.
    EXPECT_TRUE(KestoMob::IsInterstitialAdAvailable()) << "stays available while on screen";
    AdsEvents::RaiseInterstitialShownEvent("i");
    AdsEvents::RaiseInterstitialClosedEvent("i");
    EXPECT_EQ(done, 1);
    // Six seconds go past the five second limit. A timeout still armed after a displayed and
    // closed ad would raise done to 2 here.
    Seconds(6);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(log->Contains("Intersitial show timeout. Force to complete the Interstitial."));

    // Never displayed: the timeout completes it.
    AdsEvents::RaiseInterstitialLoadedEvent("i");
    KestoMob::ShowInterstitialAd([&] { ++done; });
    // Brackets the limit: nothing may happen at 4.5 s, and the further second takes the clock to
    // 5.5 s, past the timeout.
    Seconds(4.5f);
    EXPECT_EQ(done, 1);
    Seconds(1);
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log->Contains("Intersitial show timeout. Force to complete the Interstitial."));

    // Closed without display: completed at close; the timeout finds no callback but asks for a load.
    AdsEvents::RaiseInterstitialLoadedEvent("i");
    KestoMob::ShowInterstitialAd([&] { ++done; });
    AdsEvents::RaiseInterstitialClosedEvent("i");
    EXPECT_EQ(done, 3);
    // Counted after the close, so a load asked for by the close itself is left out and the
    // difference of one belongs to the timeout.
    const int loads = ads.Count("LoadInterstitial:i");
    Seconds(5.5f);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(ads.Count("LoadInterstitial:i"), loads + 1);
}

// Both endings run on one started service, so the second round also shows that the placement can
// be loaded and shown again after a close.
TEST_F(KestoAdsTest, FullscreenStaysAvailableWhileShownAndCompletesOnCloseOrFailure) {
    Init();
    for (bool fail : {false, true}) {
        AdsEvents::RaiseFullscreenVideoLoadedEvent("f");
        int done = 0;
        KestoMob::ShowFullscreenVideoAd([&] { ++done; });
        EXPECT_TRUE(KestoMob::IsFullscreenVideoAdAvailable());
        if (fail)
            AdsEvents::RaiseFullscreenVideoFailedToPlayEvent("f", "decoder");
        else
            AdsEvents::RaiseFullscreenVideoClosedEvent("f");
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(KestoMob::IsFullscreenVideoAdAvailable());
    }
}

// The slots are registered but no loaded event was raised. The callbacks must still run inside the
// show calls, since a game that waits for them to go on would otherwise hang.
TEST_F(KestoAdsTest, ShowsWithoutALoadedAdAnswerAtOnceWithTheirLine) {
    Init();
    int done = 0;
    KestoMob::ShowInterstitialAd([&] { ++done; });
    KestoMob::ShowFullscreenVideoAd([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log->Contains("[KestoAds] Intersitial ad is not loaded yet."));
    EXPECT_TRUE(log->Contains("[KestoAds] Fullscreen ad is not loaded yet."));
    EXPECT_EQ(ads.Count("ShowInterstitial") + ads.Count("ShowFullscreen"), 0);
}

// With no placements in existence, each callback has to run within its own show call, which is why
// the vector holds the four answers in call order. The log speaks of unregistered slots here, as
// opposed to ads that are not loaded yet.
TEST_F(KestoAdsTest, BeforeInitEveryShowAnswersAtOnce) {
    std::vector<std::string> answers;
    KestoMob::ShowRewardedVideoAd(0, [&](bool ok) { answers.push_back(ok ? "rewarded" : "no video"); });
    KestoMob::ShowInterstitialAd([&] { answers.push_back("interstitial"); });
    KestoMob::ShowFullscreenVideoAd([&] { answers.push_back("fullscreen"); });
    KestoMob::ShowSplashAd([&] { answers.push_back("splash"); });
    EXPECT_EQ(answers, (std::vector<std::string>{"no video", "interstitial", "fullscreen", "splash"}));
    EXPECT_TRUE(log->Contains("[KestoAds] No registered intersitial ad slot."));
    EXPECT_TRUE(log->Contains("[KestoAds] No registered fullscreen ad slot."));
}

// Online, a rewarded video waits 1 s before it loads again and the other two kinds wait 3 s.
// Offline, the rewarded wait grows from 1 s to 3 s, which the last case checks.
TEST_F(KestoAdsTest, FailedLoadsRetryAfterTheirWaitInGameTime) {
    struct Case {
        const char* kind;
        float wait;
        bool reachable;
    };
    const Case cases[] = {
        {"rewarded", 1, true}, {"interstitial", 3, true}, {"fullscreen", 3, true}, {"rewarded", 3, false}};
    for (const Case& c : cases) {
        ResetSdk();
        KestoAds::SetNativeAdsOverride(&ads);
        ads.calls.clear();
        // Must be in place before the failure is raised, because the length of the wait depends on
        // the network state.
        platform::DeviceInfo::SetReachabilityOverride(
            c.reachable ? platform::NetworkReachability::ReachableViaLocalAreaNetwork
                        : platform::NetworkReachability::NotReachable);
        Init();
        const std::string kind = c.kind;
        const std::string load = kind == "rewarded"       ? "LoadRewarded:r0"
                                 : kind == "interstitial" ? "LoadInterstitial:i"
                                                          : "LoadFullscreen:f";
        int failed = 0;
        if (kind == "rewarded") AdsEvents::RaiseRewardedVideoFailedToLoadEvent("r0", "no fill");
        if (kind == "interstitial") AdsEvents::RaiseInterstitialFailedEvent("i", "no fill");
        if (kind == "fullscreen") AdsEvents::RaiseFullscreenVideoFailedToLoadEvent("f", "no fill");
        // Taken after the failure, so that the load made by Init does not count towards the retry.
        failed = ads.Count(load);
        // Brackets the wait from both sides. For 1 s: no new load after 0.9 s, exactly one after
        // 1.1 s.
        Seconds(c.wait - 0.1f);
        EXPECT_EQ(ads.Count(load), failed) << kind << " too early";
        Seconds(0.2f);
        EXPECT_EQ(ads.Count(load), failed + 1) << kind;
        EXPECT_TRUE(log->Contains("no fill")) << "the network's error text is logged";
    }
    EXPECT_TRUE(log->Contains("Network is not available, waiting 3 seconds before loading again..."));
}

// The retry runs on scaled time. At scale 0 three seconds of frames leave the 1 s wait untouched,
// so the count stays at Init's single load; at scale 1 another 1.1 s is enough for the second.
TEST_F(KestoAdsTest, RetryWaitStandsStillWhileTheGameIsPaused) {
    Init();
    AdsEvents::RaiseRewardedVideoFailedToLoadEvent("r0", "no fill");
    platform::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(ads.Count("LoadRewarded:r0"), 1);
    platform::Time::SetTimeScale(1);
    Seconds(1.1f);
    EXPECT_EQ(ads.Count("LoadRewarded:r0"), 2);
}

// The display callback is used up by the first report, while the failure callback stays in place
// and answers each one. Two reports of both kinds therefore give shown 1 and failed 2.
TEST_F(KestoAdsTest, BannerShowCallsBackOnceOnDisplayAndOnEveryFailure) {
    Init();
    int shown = 0, failed = 0;
    KestoMob::ShowBannerAd(
        true, [&] { ++shown; }, [&] { ++failed; });
    EXPECT_EQ(ads.calls.back(), "DisplayBanner:b:0");
    AdsEvents::RaiseBannerShownEvent("b");
    AdsEvents::RaiseBannerShownEvent("b");
    AdsEvents::RaiseBannerFailedEvent("b", "gone");
    AdsEvents::RaiseBannerFailedEvent("b", "gone");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(failed, 2);
    KestoMob::ShowBannerAd(false);
    // The trailing number of the recorded call follows the first argument of the show: 0 for true,
    // 1 for false.
    EXPECT_EQ(ads.calls.back(), "DisplayBanner:b:1");
    KestoMob::HideBannerAd();
    EXPECT_EQ(ads.calls.back(), "RemoveBanner");
}

// With an empty banner id the show itself reports the failure and keeps no callback, so the late
// event for "b" does not raise failed to 2. The call count is taken after Init, so it covers just
// the show and the hide, and neither may reach the bridge.
TEST_F(KestoAdsTest, BannerWithoutASlotFailsOnceAndTouchesNothing) {
    AdSlots slots = Slots();
    slots.BannerAdId.clear();
    Init(slots);
    const size_t calls = ads.calls.size();
    int shown = 0, failed = 0;
    KestoMob::ShowBannerAd(
        true, [&] { ++shown; }, [&] { ++failed; });
    KestoMob::HideBannerAd();
    AdsEvents::RaiseBannerFailedEvent("b", "late");
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ads.calls.size(), calls);
    EXPECT_FALSE(KestoMob::IsBannerAdAvailable());
}

// A stored launch count of 1 means the first launch. The splash is then skipped, but the show
// still answers and, with auto clean-up on, still gives up the placement: it is unavailable
// afterwards, and a second show answers at once too.
TEST_F(KestoAdsTest, SplashSkipsTheFirstLaunchAndCleansItselfUp) {
    Init();
    platform::PlayerPrefs::SetInt(Kesto::Mob::KestoAnalytics::PREFS_LAUNCH_COUNT, 1);
    int done = 0;
    KestoMob::ShowSplashAd([&] { ++done; }, true);
    EXPECT_EQ(done, 1) << "called back inside the show";
    EXPECT_TRUE(log->Contains("[KestoAds] Skipping splash for app first launch."));
    EXPECT_EQ(ads.Count("ShowSplash:s"), 0);
    EXPECT_FALSE(KestoMob::IsSplashAdAvailable());
    KestoMob::ShowSplashAd([&] { ++done; }, true);
    EXPECT_EQ(done, 2);
}

TEST_F(KestoAdsTest, SplashOnALaterLaunchWaitsForTheNetworkEitherWay) {
    // Written once for both rounds, so the test relies on ResetSdk leaving the stored preferences
    // alone.
    platform::PlayerPrefs::SetInt(Kesto::Mob::KestoAnalytics::PREFS_LAUNCH_COUNT, 2);
    for (bool fail : {false, true}) {
        ResetSdk();
        KestoAds::SetNativeAdsOverride(&ads);
        Init();
        int done = 0;
        KestoMob::ShowSplashAd([&] { ++done; }, false);
        EXPECT_EQ(ads.calls.back(), "ShowSplash:s");
        EXPECT_EQ(done, 0);
        // Splash events carry no ad id, and the failure brings just its error text. Either one
        // completes the show, so a splash that cannot load does not hold the game up.
        if (fail)
            AdsEvents::RaiseSplashFailedEvent("timeout");
        else
            AdsEvents::RaiseSplashCompletedEvent();
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(KestoMob::IsSplashAdAvailable()) << "kept without auto clean-up";
    }
}

// The inner show registers its callback while the first reward is still being handled. The
// placement must therefore let go of the old callback before running it: clearing it afterwards
// would wipe the new one. The first reward runs the outer callback, the second answers the inner
// one with true.
TEST_F(KestoAdsTest, ACallbackMayShowTheNextVideoAtOnce) {
    Init();
    AdsEvents::RaiseRewardedVideoLoadedEvent("r0");
    std::vector<bool> second;
    KestoMob::ShowRewardedVideoAd(0, [&](bool) {
        // The first show used up the loaded ad, so a new loaded event is needed before the inner
        // show can be accepted.
        AdsEvents::RaiseRewardedVideoLoadedEvent("r0");
        KestoMob::ShowRewardedVideoAd(0, [&](bool ok) { second.push_back(ok); });
    });
    AdsEvents::RaiseRewardedVideoGotRewardEvent("r0");
    AdsEvents::RaiseRewardedVideoGotRewardEvent("r0");
    EXPECT_EQ(second, std::vector<bool>{true}) << "the new callback is not lost to the first show's clean-up";
}

}  // namespace

namespace {

// The start has to be answered once, even though a configuration answer can arrive again later and
// change the state.
TEST_F(KestoAdsTest, ServerSwitchAnswersTheInitOnceAndCanTurnAdsOff) {
    AdSlots slots = Slots();
    slots.UseConfigOnServer = true;
    int done = 0;
    // No server is configured on desktop: the check answers at once and the switch keeps its value.
    ASSERT_TRUE(KestoAds::Init(slots, [&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(KestoMob::IsAdsServiceEnabled());
    // A later answer that forbids ads for this version turns the service off and calls nothing again.
    Kesto::Mob::Internal::Ads::ConfigResponse forbid;
    forbid.status = 1;
    forbid.ads_enabled = 0;
    // Taken from the running application because the answer forbids ads for one version; a fixed
    // string would match only by chance.
    forbid.version = platform::DeviceInfo::ApplicationVersion();
    KestoAds::OnServerConfigResponse(forbid);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(KestoMob::IsAdsServiceEnabled());
    // Switched off is not torn down: the service stays inited while it reports itself as disabled.
    EXPECT_TRUE(KestoAds::IsInited());
}

// A placement that outlived its subscriptions would be called back after it is gone.
TEST_F(KestoAdsTest, EveryPlacementListensToEachOfItsEventsOnceAndToNoneOnceItIsGone) {
    // The lambdas capture nothing and so convert to plain function pointers. Each reads its count
    // when called, which lets one table serve both before and after the reset.
    const std::vector<std::pair<const char*, size_t (*)()>> events = {
        {"RewardedVideoLoaded", [] { return AdsEvents::OnRewardedVideoLoadedEvent.Count(); }},
        {"RewardedVideoGotReward", [] { return AdsEvents::OnRewardedVideoGotRewardEvent.Count(); }},
        {"RewardedVideoClosed", [] { return AdsEvents::OnRewardedVideoClosedEvent.Count(); }},
        {"RewardedVideoExpired", [] { return AdsEvents::OnRewardedVideoExpiredEvent.Count(); }},
        {"RewardedVideoFailedToLoad", [] { return AdsEvents::OnRewardedVideoFailedToLoadEvent.Count(); }},
        {"RewardedVideoFailedToPlay", [] { return AdsEvents::OnRewardedVideoFailedToPlayEvent.Count(); }},
        {"InterstitialLoaded", [] { return AdsEvents::OnInterstitialLoadedEvent.Count(); }},
        {"InterstitialShown", [] { return AdsEvents::OnInterstitialShownEvent.Count(); }},
        {"InterstitialClicked", [] { return AdsEvents::OnInterstitialClickedEvent.Count(); }},
        {"InterstitialClosed", [] { return AdsEvents::OnInterstitialClosedEvent.Count(); }},
        {"InterstitialExpired", [] { return AdsEvents::OnInterstitialExpiredEvent.Count(); }},
        {"InterstitialFailed", [] { return AdsEvents::OnInterstitialFailedEvent.Count(); }},
        {"FullscreenVideoLoaded", [] { return AdsEvents::OnFullscreenVideoLoadedEvent.Count(); }},
        {"FullscreenVideoClosed", [] { return AdsEvents::OnFullscreenVideoClosedEvent.Count(); }},
        {"FullscreenVideoExpired", [] { return AdsEvents::OnFullscreenVideoExpiredEvent.Count(); }},
        {"FullscreenVideoFailedToLoad", [] { return AdsEvents::OnFullscreenVideoFailedToLoadEvent.Count(); }},
        {"FullscreenVideoFailedToPlay", [] { return AdsEvents::OnFullscreenVideoFailedToPlayEvent.Count(); }},
        {"BannerShown", [] { return AdsEvents::OnBannerShownEvent.Count(); }},
        {"BannerClicked", [] { return AdsEvents::OnBannerClickedEvent.Count(); }},
        {"BannerFailed", [] { return AdsEvents::OnBannerFailedEvent.Count(); }},
        {"SplashCompleted", [] { return AdsEvents::OnSplashCompletedEvent.Count(); }},
        {"SplashFailed", [] { return AdsEvents::OnSplashFailedEvent.Count(); }},
    };
    Init();
    // Slots() fills one slot per kind, so one listener per event is right. A count of 0 would mean
    // a missed subscription, and 2 would make a placement handle each report twice.
    for (const auto& [name, count] : events) EXPECT_EQ(count(), 1u) << name;
    KestoAds::Reset();
    for (const auto& [name, count] : events) EXPECT_EQ(count(), 0u) << name;
}

}  // namespace
