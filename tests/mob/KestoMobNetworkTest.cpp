// The SDK's start-up puts the ads switch's server and the connectivity watch in place from its settings.
#include <gtest/gtest.h>

#include "mob/Internal/Ads/AdsServerConfig.h"
#include "mob/Internal/KestoInternetCheck.h"
#include "mob/Internal/KestoMobBehaviour.h"
#include "mob/Internal/UI/UINoInternet.h"
#include "mob/KestoAds.h"
#include "mob/KestoMobLoader.h"
#include "platform/device/DeviceInfo.h"
#include "support/WorldFixture.h"

using Kesto::Mob::KestoAds;
using Kesto::Mob::KestoMobLoader;
using Kesto::Mob::KestoSettings;
using Kesto::Mob::Internal::KestoInternetCheck;
using Kesto::Mob::Internal::KestoMobBehaviour;
using Kesto::Mob::Internal::Ads::AdSlots;
using Kesto::Mob::Internal::Ads::AdsServerConfig;
using Kesto::Mob::Internal::UI::UINoInternet;
using platform::NetworkReachability;

namespace {

// Builds its settings in code instead of reading an asset, and puts back in TearDown the
// process-wide state that the tests change.
class KestoMobNetworkTest : public WorldFixture {
  protected:
    // All of this is static and would reach the next test: the server settings, the popup's
    // prefab, the reachability override and a time scale that may still be 0 if a test stopped
    // while the popup was up.
    void TearDown() override {
        KestoAds::Reset();
        AdsServerConfig::settings() = {};
        UINoInternet::SetPrefab("");
        platform::DeviceInfo::Reset();
        Time::SetTimeScale(1);
        WorldFixture::TearDown();
    }
    // Ads with no network behind them: the start-up goes straight on to the watch.
    static KestoSettings Settings(bool allowNoInternet) {
        KestoSettings settings;
        settings.allowNoInternet = allowNoInternet;
        settings.noInternetUIPrefab = UINoInternet::TEMPLATE;
        settings.serverConfigUrl = "https://ads-config.example";
        settings.AndroidAdSlots = AdSlots{};
        return settings;
    }
};

TEST_F(KestoMobNetworkTest, WatchedStartUpStopsTheGameWhileTheNetworkIsAway) {
    KestoMobBehaviour* host = KestoMobBehaviour::Instance();
    ASSERT_NE(host, nullptr);
    bool completed = false;
    // No frame runs between this call and the next check, so completion is reported before
    // InitKestoAds returns.
    ASSERT_TRUE(KestoMobBehaviour::InitKestoAds(Settings(false), [&] { completed = true; }));
    EXPECT_TRUE(completed);
    EXPECT_NE(host->GetComponent<KestoInternetCheck>(), nullptr);
    EXPECT_EQ(AdsServerConfig::settings().endpoint, "https://ads-config.example");

    platform::DeviceInfo::SetReachabilityOverride(NetworkReachability::NotReachable);
    // The loss of the network is noticed some time after it happens, not at once. 2.2 seconds of
    // frames are enough for the watch to look again and open the popup.
    Seconds(2.2f);
    EXPECT_NE(world->FindObjectOfType<UINoInternet>(), nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    // Carrier data counts as being online just as Wi-Fi would. The time scale is 0 at this point,
    // so the watch can only notice the change if its waiting does not depend on scaled time.
    platform::DeviceInfo::SetReachabilityOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(2.1f);
    EXPECT_EQ(world->FindObjectOfType<UINoInternet>(), nullptr);
    // Closing the popup must also give the game its time back, or it would stay frozen with
    // nothing on screen to explain it.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(KestoMobNetworkTest, DesktopDefaultPlaysOnWithoutANetwork) {
    KestoMobBehaviour* host = KestoMobBehaviour::Instance();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(KestoSettings{}.allowNoInternet);
    EXPECT_EQ(KestoSettings{}.serverConfigUrl, "");
    // An empty callback is accepted, so a caller that does not care about completion can leave it
    // out.
    ASSERT_TRUE(KestoMobBehaviour::InitKestoAds(Settings(true), {}));
    // With allowNoInternet set, the watch component is not even added. The 4.5 seconds offline
    // below are about twice what the watched case needed, so a popup would have had time to
    // appear.
    EXPECT_EQ(host->GetComponent<KestoInternetCheck>(), nullptr);
    platform::DeviceInfo::SetReachabilityOverride(NetworkReachability::NotReachable);
    Seconds(4.5f);
    EXPECT_EQ(world->FindObjectOfType<UINoInternet>(), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST(KestoMobLoaderServer, ServerAddressIsASettingOfTheAsset) {
    // Parse works on text alone, so this test needs neither a world nor a file.
    auto loader = KestoMobLoader::Parse(
        R"({"settings":{"serverConfigUrl":"https://ads-config.example:8443"}})", "KestoMobLoader");
    ASSERT_TRUE(loader && loader->GetSettings());
    EXPECT_EQ(loader->GetSettings()->serverConfigUrl, "https://ads-config.example:8443");
    // A number where a string is expected makes the whole parse fail. The field does not quietly
    // fall back to its empty default.
    auto wrong = KestoMobLoader::Parse(R"({"settings":{"serverConfigUrl":7}})", "KestoMobLoader");
    EXPECT_FALSE(wrong);
}

}  // namespace
