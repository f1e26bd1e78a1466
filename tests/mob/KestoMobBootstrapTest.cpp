/*
 * Starts the SDK through its three entry points, Init, InitAdsOnly and InitAnalyticsOnly, and
 * checks which parts ran, in what order, and whether the caller heard back. A test that starts the
 * SDK first writes a settings asset into the fixture's folder, because start-up reads its settings
 * from there. Results are then read from the recorders' call lists, the stored launch count and
 * the captured log. The remaining tests look at refusals: unusable settings, and a host object
 * placed below another object.
 */
#include <gtest/gtest.h>

#include "mob/Internal/KestoMobBehaviour.h"
#include "mob/KestoMob.h"
#include "mob/KestoMobLoader.h"
#include "mob/MobFixture.h"
#include "platform/core/GameObject.h"

using Kesto::Mob::KestoAds;
using Kesto::Mob::KestoAnalytics;
using Kesto::Mob::KestoMob;
using Kesto::Mob::KestoMobLoader;
using Kesto::Mob::Internal::KestoMobBehaviour;

namespace {

// Both keys are distinctive strings, so the log test can search for each one. The first-launch
// flag on the splash is what the ads-only test depends on.
const char* kSettings = R"({"settings": {
  "allowNoInternet": true,
  "AndroidAdSlots": {"Provider": "TouTiao", "AdsAppId": "ADS-APP-KEY-123", "RewardVideoAdIds": ["r0"],
                     "SplashAdId": "s", "DontDisplaySplashOnFirstLaunch": true},
  "AndroidAnalytics": {"vender": "TalkingData", "appId": "ANALYTICS-KEY-456", "channel": "test"}}})";

class KestoMobBootstrapTest : public MobFixture {
  protected:
    // As a member it starts capturing before SetUp runs, so messages logged while the fixture is
    // being built are caught as well.
    platform::ScopedLogCapture log;
};

TEST_F(KestoMobBootstrapTest, InitRunsHostSettingsAnalyticsThenAds) {
    WriteSettings(kSettings);
    // The callback stores the launch count as it stands when the callback runs. One entry reading
    // 1 therefore proves two things: the launch was already counted, and the callback ran once, as
    // a second run would add a second entry.
    std::vector<std::string> seen;
    // The launch is counted before the ads part asks for it.
    EXPECT_TRUE(KestoMob::Init(
        [&] { seen.push_back("done at count " + std::to_string(KestoMob::GetAppLaunchCount())); }));
    EXPECT_EQ(seen, std::vector<std::string>{"done at count 1"});
    EXPECT_TRUE(log->Contains("[KestoMob] Initializing KestoMob v2.13 on KestoMob"));
    // Guards the index below: with no recorded call, calls[0] would read past the end.
    ASSERT_GE(analytics->calls.size(), 1u);
    EXPECT_EQ(analytics->calls[0], "OnStart:ANALYTICS-KEY-456:test");
    EXPECT_EQ(ads.calls.front(), "Init");
    KestoMobBehaviour* host = KestoMobBehaviour::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject().name(), "KestoMob");
    // Objects in this scene are kept when another scene is loaded, so the host lives on with its
    // pending work.
    EXPECT_EQ(host->gameObject().scene()->name(), "DontDestroyOnLoad");
}

TEST_F(KestoMobBootstrapTest, ASecondInitOnlyCallsBack) {
    WriteSettings(kSettings);
    ASSERT_TRUE(KestoMob::Init());
    // Sizes are taken after the first start and compared after the second, so the test does not
    // depend on how many calls one start makes.
    const size_t adCalls = ads.calls.size(), analyticsCalls = analytics->calls.size();
    int done = 0;
    EXPECT_TRUE(KestoMob::Init([&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(KestoMob::GetAppLaunchCount(), 1);
    EXPECT_EQ(ads.calls.size(), adCalls);
    EXPECT_EQ(analytics->calls.size(), analyticsCalls);
}

TEST_F(KestoMobBootstrapTest, AdsOnlyNeverCountsALaunchSoTheSplashIsAlwaysSkipped) {
    WriteSettings(kSettings);
    int done = 0;
    ASSERT_TRUE(KestoMob::InitAdsOnly([&] { ++done; }));
    EXPECT_EQ(done, 1);
    // InitAdsOnly leaves the count at 0, and the splash check takes that for a first launch.
    EXPECT_EQ(KestoMob::GetAppLaunchCount(), 0);
    EXPECT_FALSE(KestoMob::IsAnalyticsEnabled());
    // A skipped splash still calls back, so done goes from 1 to 2. A game that waits for the
    // splash before going on would hang otherwise.
    KestoMob::ShowSplashAd([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(log->Contains("[KestoAds] Skipping splash for app first launch."));
}

TEST_F(KestoMobBootstrapTest, AnalyticsOnlyCountsAndCallsBackWithoutAds) {
    WriteSettings(kSettings);
    int done = 0;
    ASSERT_TRUE(KestoMob::InitAnalyticsOnly([&] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(KestoMob::GetAppLaunchCount(), 1);
    // The recorder is in place but was not called, not even for Init, so the ads part was never
    // entered.
    EXPECT_TRUE(ads.calls.empty());
    EXPECT_FALSE(KestoAds::IsInited());
}

TEST_F(KestoMobBootstrapTest, BrokenSettingsStopTheStartWithAMessageAndNoCallback) {
    struct Case {
        const char* asset;  // nullptr: no asset at all
        const char* message;
    };
    // The rows fail at successive depths: no asset, text that is not JSON, no settings object, a
    // field with a bad value or type, then one of the two Android sections absent.
    const Case cases[] = {
        {nullptr, "Resources 加载 KestoSettingsLoader 失败！"},
        {"{ not json", "KestoMobLoader.json is not a JSON object"},
        {"{}", "KestoSettings is null!"},
        {R"({"settings": {"AndroidAdSlots": {"Provider": "Nobody"}, "AndroidAnalytics": {}}})",
         "KestoMobLoader.json: AndroidAdSlots.Provider names no ad network: \"Nobody\""},
        {R"({"settings": {"AndroidAdSlots": {"RewardVideoAdIds": "r0"}}})",
         "KestoMobLoader.json: AndroidAdSlots.RewardVideoAdIds has the wrong type"},
        {R"({"settings": {"AndroidAdSlots": {}}})", "AnyalyticsConfig is null!"},
        {R"({"settings": {"AndroidAnalytics": {}}})", "AdSlots is null!"},
    };
    for (const Case& c : cases) {
        // Every row needs a start from nothing, so the SDK state is reset and the recording ad
        // network is handed over again afterwards, in the same order as in SetUp.
        ResetSdk();
        KestoAds::SetNativeAdsOverride(&ads);
        // Without this a message logged by an earlier row could satisfy the check of a later one.
        log.sink().Clear();
        // The previous row's asset is still on disk, and the row with nullptr must find none.
        std::filesystem::remove(folder / "assets" / "KestoMobLoader.json");
        if (c.asset) WriteSettings(c.asset);
        bool called = false;
        EXPECT_FALSE(KestoMob::Init([&] { called = true; })) << c.message;
        EXPECT_FALSE(called) << c.message;
        EXPECT_TRUE(log->Contains(platform::LogLevel::Error, c.message)) << c.message;
    }
}

TEST_F(KestoMobBootstrapTest, ShippedSettingsAssetReadsCleanly) {
    // Leaves the temporary folder for the project's own content, whose path is set at build time.
    // TearDown clears the root again.
    platform::Content::SetRoot(GYRO_CONTENT_DIR);
    auto loader = KestoMobLoader::Load();
    ASSERT_TRUE(loader.has_value());
    // The loader, its settings and each section are separate optionals, so each is asserted before
    // it is dereferenced.
    ASSERT_TRUE(loader->GetSettings().has_value());
    const auto& settings = *loader->GetSettings();
    ASSERT_TRUE(settings.AndroidAdSlots.has_value());
    EXPECT_FALSE(settings.AndroidAdSlots->RewardVideoAdIds.empty()) << "revives need a rewarded slot";
    EXPECT_TRUE(settings.AndroidAnalytics.has_value());
}

TEST_F(KestoMobBootstrapTest, NoKeyOrDeviceIdReachesTheLog) {
    WriteSettings(kSettings);
    ASSERT_TRUE(KestoMob::Init());
    // A started game and two seconds of play add the messages logged after start-up to the ones
    // searched.
    KestoMob::OnGameStarted("map_1");
    Seconds(2);
    // With an empty log the loop below would pass without checking anything.
    ASSERT_FALSE(log->Entries().empty());
    for (const auto& e : log->Entries()) {
        EXPECT_EQ(e.message.find("ADS-APP-KEY-123"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("ANALYTICS-KEY-456"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find(platform::DeviceInfo::DeviceUniqueIdentifier()), std::string::npos)
            << e.message;
    }
}

TEST_F(KestoMobBootstrapTest, HostOutsideTheRootRefusesToServe) {
    auto* parent = platform::GameObject::Create("Parent");
    // The parent puts the host one level below the root. It then logs an error and does not become
    // the instance, which is why InvokeAfter has nothing to run on and returns false.
    auto* child = platform::GameObject::Create("KestoMob", &parent->transform());
    child->AddComponent<KestoMobBehaviour>();
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "KestoMob 的预设体必须在根节点层。"));
    EXPECT_FALSE(KestoMobBehaviour::InvokeAfter([] {}, 1)) << "no host was published";
}

}  // namespace
