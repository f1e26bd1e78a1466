/*
 * Gives SDK tests isolated state and lets them see what the SDK asks of its ad network and
 * analytics client. SetUp prepares the content folder and the preference file, resets the SDK,
 * builds the world and only then hands over the two recorders. A test writes its settings, starts
 * the SDK and compares the recorders' string lists with what it expects. TearDown takes the world
 * down first, while the recorders and preferences still exist, and deletes the folder last.
 */
#pragma once
// A fresh world, preference store and SDK state per test, with a recording ad network and a recording
// analytics client in place of the real ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "mob/Internal/Ads/AdsEvents.h"
#include "mob/Internal/Ads/INativeAds.h"
#include "mob/Internal/Analytics/ITalkingDataClient.h"
#include "mob/Internal/KestoMobBehaviour.h"
#include "mob/KestoAds.h"
#include "mob/KestoAnalytics.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Content.h"
#include "support/WorldFixture.h"

// Writes down every call; outcomes are raised by the test through AdsEvents.
class RecordingNativeAds : public Kesto::Mob::Internal::Ads::INativeAds {
  public:
    using AdSlots = Kesto::Mob::Internal::Ads::AdSlots;
    // Entries are a short call name followed by its arguments, split by colons: loading a rewarded
    // video for slot r0 gives "LoadRewarded:r0".
    std::vector<std::string> calls;
    // The answer given by ShouldEnableAutoLoad, which a test can change.
    bool autoLoad = true;

    void Init(const AdSlots&) override { calls.push_back("Init"); }
    // The two queries leave no entry, so the size of the list counts requested actions only.
    std::string GetProviderName() override { return "Recording"; }
    bool ShouldEnableAutoLoad() override { return autoLoad; }
    void LoadRewardedVideoAd(const std::string& id) override { calls.push_back("LoadRewarded:" + id); }
    void ShowRewardedVideoAd(const std::string& id) override { calls.push_back("ShowRewarded:" + id); }
    void LoadInterstitialAd(const std::string& id) override { calls.push_back("LoadInterstitial:" + id); }
    // Showing takes no id here, unlike loading, so the entry is the bare name.
    void ShowInterstitialAd() override { calls.push_back("ShowInterstitial"); }
    void LoadFullscreenVideoAd(const std::string& id) override { calls.push_back("LoadFullscreen:" + id); }
    void ShowFullscreenVideoAd() override { calls.push_back("ShowFullscreen"); }
    void DisplayBannerAd(const std::string& id, Kesto::Mob::Internal::Ads::BannerAdPosition p) override {
        // The position is written as the number of its enum value, so reordering that enum changes
        // the expected strings.
        calls.push_back("DisplayBanner:" + id + ":" + std::to_string(static_cast<int>(p)));
    }
    void RemoveBannerAd() override { calls.push_back("RemoveBanner"); }
    void ShowSplashAd(const std::string& id) override { calls.push_back("ShowSplash:" + id); }

    // Compares whole entries, id included: with "LoadRewarded:r0" recorded, Count("LoadRewarded")
    // is 0.
    int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

class RecordingTalkingData : public Kesto::Mob::Internal::Analytics::ITalkingDataClient {
  public:
    std::vector<std::string> calls;
    // Grows only with OnEvent, so its index counts events and does not match the index in calls.
    // An event sent without parameters is stored as an empty optional.
    std::vector<std::optional<Parameters>> eventParameters;

    void OnStart(const std::string& appId, const std::string& channel) override {
        calls.push_back("OnStart:" + appId + ":" + channel);
    }
    void SetAccount(const std::string& id) override { calls.push_back("SetAccount:" + id); }
    void MissionOnBegin(const std::string& m) override { calls.push_back("Begin:" + m); }
    void MissionOnCompleted(const std::string& m) override { calls.push_back("Completed:" + m); }
    void MissionOnFailed(const std::string& m, const std::string& c) override {
        calls.push_back("Failed:" + m + ":" + c);
    }
    void OnEvent(const std::string& id, const std::optional<Parameters>& p) override {
        calls.push_back("Event:" + id);
        eventParameters.push_back(p);
    }
};

class MobFixture : public WorldFixture {
  protected:
    void SetUp() override {
        // Named after the running test to keep tests apart. Anything left there by a run that
        // crashed is removed first, or old preferences such as a launch count would carry over.
        folder = std::filesystem::temp_directory_path() /
                 ("gyro-mob-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "assets");
        platform::Content::SetRoot(folder);
        // If the store does not open, the assertion leaves SetUp and the test body is not run.
        ASSERT_TRUE(platform::PlayerPrefs::Open(folder / "prefs.sqlite").ok);
        ResetSdk();
        WorldFixture::SetUp();
        // The SDK gets a plain pointer to a member of this fixture, so the reset in TearDown has
        // to happen before the fixture is destroyed. The analytics client is shared instead.
        Kesto::Mob::KestoAds::SetNativeAdsOverride(&ads);
        Kesto::Mob::KestoAnalytics::SetVendorClient(analytics);
    }
    void TearDown() override {
        WorldFixture::TearDown();
        ResetSdk();
        // Closed before the folder is removed, because the database file lies inside it.
        platform::PlayerPrefs::Close();
        platform::Content::ClearRoot();
        platform::DeviceInfo::SetReachabilityOverride(std::nullopt);
        std::filesystem::remove_all(folder);
    }
    // Separate from SetUp so that a test can start over between cases. Clearing the event handlers
    // matters because they may hold references to locals of a test that has ended.
    static void ResetSdk() {
        Kesto::Mob::KestoAds::Reset();
        Kesto::Mob::KestoAnalytics::Reset();
        Kesto::Mob::Internal::Ads::AdsEvents::ClearAll();
    }
    // The settings asset the SDK will find, as JSON text.
    void WriteSettings(const std::string& json) {
        // Replaces any earlier asset, and binary mode keeps the bytes exactly as given.
        std::FILE* f = std::fopen((folder / "assets" / "KestoMobLoader.json").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(json.data(), 1, json.size(), f);
        std::fclose(f);
    }

    std::filesystem::path folder;
    RecordingNativeAds ads;
    std::shared_ptr<RecordingTalkingData> analytics = std::make_shared<RecordingTalkingData>();
};
