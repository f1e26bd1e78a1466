// The game's start as a player meets it, headless: the launch scene starts the SDK, the fake ad
// network's splash waits for its OK on later launches, then the game scene plays, and autoplay's
// revives come through the rewarded video.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "dev/AutoplayAdAnswerer.h"
#include "mob/Internal/Ads/AdsEvents.h"
#include "mob/Internal/Ads/DummyNativeAds.h"
#include "mob/KestoAds.h"
#include "mob/KestoAnalytics.h"
#include "mob/KestoMob.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"
#include "scenes/LaunchScene.h"
#include "support/GameHarness.h"

namespace {

using Kesto::Mob::KestoMob;
using Kesto::Mob::Internal::Ads::DummyNativeAds;

// Each test runs over its own temporary folder, with seed 3 for both the world and the fake ad
// network, so random choices repeat from run to run. The SDK keeps static state that outlives the
// harness, which is why it is reset on both sides of a test.
class LaunchFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = TempFolder("launch");
        ResetSdk();
        platform::DataDirectory::SetOverride(folder);
        // By now the SDK is reset and the data directory redirected, so what the harness starts
        // sees neither the last test's SDK state nor the real directory.
        harness = std::make_unique<GameHarness>(folder, 3);
        DummyNativeAds::SetRandomSeed(3);
    }
    void TearDown() override {
        // The world goes first, while the redirected folder is still there for its shutdown;
        // deleting the folder comes last.
        harness.reset();
        ResetSdk();
        platform::DataDirectory::ClearOverride();
        std::filesystem::remove_all(folder);
    }
    static void ResetSdk() {
        Kesto::Mob::KestoAds::Reset();
        Kesto::Mob::KestoAnalytics::Reset();
        Kesto::Mob::Internal::Ads::AdsEvents::ClearAll();
    }
    static bool InGame() {
        Scene* active = SceneManager::GetActiveScene();
        return active && active->name() == "Game";
    }
    bool Run(const std::function<bool()>& until, int frames) {
        return harness->world->RunUntil(until, frames);
    }

    std::string folder;
    std::unique_ptr<GameHarness> harness;
};

TEST_F(LaunchFlowTest, FirstLaunchGoesStraightToTheGameAndIsCounted) {
    SceneManager::LoadScene(LaunchScene::NAME);
    // The SDK answers from inside its start and the skipped splash from inside its show: the game is
    // asked for in the launch scene's first frame, which works only if the splash's actions exist by then.
    ASSERT_TRUE(Run(InGame, 3));
    EXPECT_EQ(KestoMob::GetAppLaunchCount(), 1);
    EXPECT_TRUE(KestoMob::IsAdsServiceEnabled());
    EXPECT_FALSE(KestoMob::IsSplashAdAvailable()) << "skipped on the first launch and cleaned up";
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "analytics.jsonl"));
}

TEST_F(LaunchFlowTest, LaterLaunchesWaitForTheSplashsOk) {
    // A stored count of 1 stands for an earlier launch. This start raises it to 2, and the splash
    // is no longer skipped.
    platform::PlayerPrefs::SetInt(Kesto::Mob::KestoAnalytics::PREFS_LAUNCH_COUNT, 1);
    SceneManager::LoadScene(LaunchScene::NAME);
    ASSERT_TRUE(Run(
        [] {
            return DummyNativeAds::Existing() &&
                   DummyNativeAds::Existing()->VisiblePopup() == DummyNativeAds::PopupAd::Splash;
        },
        120));
    harness->world->RunFrames(120);
    EXPECT_FALSE(InGame()) << "the splash is still up";
    platform::PointerEventData click;
    // The click goes straight to the button's handler, with no pointer position or hit test, so
    // layout plays no part.
    platform::EventSystem::Execute<platform::IPointerClickHandler>(
        DummyNativeAds::Existing()->OkButton(),
        [&](platform::IPointerClickHandler& h) { h.OnPointerClick(click); });
    ASSERT_TRUE(Run(InGame, 10));
    EXPECT_EQ(KestoMob::GetAppLaunchCount(), 2);
}

TEST_F(LaunchFlowTest, AutoplayRevivesThroughTheRewardedVideoAndReportsEveryMatch) {
    GameObject* host = GameObject::Create("Autoplay");
    // The launch scene gives way to the game scene while autoplay runs. The host has to outlive
    // that change, or the director and answerer pointers would dangle.
    DontDestroyOnLoad(host);
    auto* director = host->AddComponent<AutoplayDirector>();
    director->matchesToPlay = 6;
    director->reviveChance = 1.0f;
    auto* answerer = host->AddComponent<AutoplayAdAnswerer>();
    SceneManager::LoadScene(LaunchScene::NAME);
    // The limit is 144,000 frames, or 40 minutes at 60 a second, for six matches. Done() alone
    // does not rule out a stuck run, so that is checked separately.
    ASSERT_TRUE(Run([&] { return director->Done(); }, 60 * 60 * 40));
    ASSERT_FALSE(director->Stuck());
    int revived = 0;
    for (const MatchRecord& r : director->Records()) revived += r.playerRevived ? 1 : 0;
    EXPECT_GT(revived, 0);
    EXPECT_GT(answerer->Answered(), 0);

    int starts = 0, ends = 0;
    std::ifstream in(std::filesystem::path(folder) / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // Each line is a JSON object of its own; a damaged line, or one without an event, throws
        // and fails the test.
        const std::string event = nlohmann::json::parse(line).at("event");
        // A comparison adds 0 or 1, and the two closing events both count as an end.
        starts += event == "OnGameStarted";
        ends += event == "OnGameFinished" || event == "OnGameFailed";
    }
    EXPECT_GE(starts, 6);
    EXPECT_GE(ends, 6);
}

}  // namespace
