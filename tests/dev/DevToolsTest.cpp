// The developer tools on the real game, headless: they exist only with --dev, and their keys act only
// in the match states they are meant for.
#include <gtest/gtest.h>

#include <filesystem>

#include "bots/BotGyro.h"
#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "dev/DebugManager.h"
#include "dev/DevTools.h"
#include "dev/FPSSimple.h"
#include "dev/UINavigationDebug.h"
#include "dev/WeaponDev.h"
#include "match/GameManager.h"
#include "platform/app/AppOptions.h"
#include "support/GameHarness.h"

namespace {

// Runs the developer tools against a real game in a temporary folder. Tests install the tools
// through DevTools or call the DebugManager actions directly, then look at the game's state, the
// live objects and the captured log. LoadGame brings the match to GameLoaded, the state before the
// start, from which the key tests go on through GameStarted to GameEnded. The weapon bench loads a
// scene of its own, and the frame rate test needs only a bare world.
class DevToolsTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("gyro-dev-" + std::to_string(::getpid()));
        game = std::make_unique<GameHarness>(folder.string(), 3);
    }
    void TearDown() override {
        // The game goes first, so it is no longer using the folder when that is deleted.
        game.reset();
        std::filesystem::remove_all(folder);
    }
    void LoadGame() {
        SceneManager::LoadScene(GameScene::NAME);
        // A failed ASSERT here leaves only this helper, not the test that called it; the test
        // would go on with a match that is not loaded.
        ASSERT_TRUE(game->world->RunUntil(
            [] {
                return GameManager::instance &&
                       GameManager::instance->CurrentState() == GameState::GameLoaded;
            },
            600));
    }
    template <class T>
    size_t Live() const {
        return game->world->FindObjectsOfType<T>(true).size();
    }
    std::filesystem::path folder;
    std::unique_ptr<GameHarness> game;
    // Being a member, it captures from before SetUp, so messages written while the tools are
    // installed can be found too.
    platform::ScopedLogCapture log;
};

TEST_F(DevToolsTest, ANormalRunHasNoneOfTheToolsAndADevRunHasThemAll) {
    platform::AppOptions normal;
    EXPECT_FALSE(DevTools::InstallIf(normal));
    LoadGame();
    EXPECT_EQ(Live<DebugManager>(), 0u);
    EXPECT_EQ(Live<Kesto::Dev::FPSSimple>(), 0u);
    EXPECT_EQ(Live<Kesto::UINavigation::Internal::UINavigationDebug>(), 0u);
    std::string error;
    normal.scene = WeaponDev::SCENE;
    // The requested scene is ignored without the dev flag: an empty name comes back although
    // normal.scene names the bench.
    EXPECT_TRUE(DevTools::FirstScene(normal, GameScene::NAME, error).empty()) << "no bench without --dev";

    platform::AppOptions dev;
    dev.dev = true;
    EXPECT_TRUE(DevTools::InstallIf(dev));
    // The tools are counted only after a couple of frames, which gives them time to come up and
    // write their key help to the log.
    game->world->RunFrames(2, 1.0f / 60);
    EXPECT_EQ(Live<DebugManager>(), 1u);
    EXPECT_EQ(Live<Kesto::Dev::FPSSimple>(), 1u);
    EXPECT_EQ(Live<Kesto::UINavigation::Internal::UINavigationDebug>(), 1u);
    EXPECT_TRUE(log->Contains("按键 K: 玩家立刻杀死一个敌人"));
    dev.scene = WeaponDev::SCENE;
    EXPECT_EQ(DevTools::FirstScene(dev, GameScene::NAME, error), WeaponDev::SCENE);
}

TEST_F(DevToolsTest, KeysActOnlyInTheirMatchStates) {
    LoadGame();
    GameManager* gm = GameManager::instance;
    // Before the start: win and kill do nothing.
    DebugManager::Win();
    DebugManager::KillEnemy();
    EXPECT_EQ(gm->CurrentState(), GameState::GameLoaded);
    // Counts afresh at each call, so the same lambda serves before and after a kill. Its result is
    // signed, which is why the comparison below uses std::ssize.
    auto living = [gm] {
        return std::count_if(gm->Gyros().begin(), gm->Gyros().end(), [](Gyro* g) { return !g->IsDead(); });
    };
    EXPECT_EQ(living(), std::ssize(gm->Gyros()));

    DebugManager::StartGame();
    EXPECT_EQ(gm->CurrentState(), GameState::GameStarted);
    DebugManager::StartGame();  // during the match: nothing
    EXPECT_EQ(gm->CurrentState(), GameState::GameStarted);

    // Taken after the start and just before the kill; the check is a drop of exactly one, with the
    // player not the one chosen.
    const auto alive = living();
    DebugManager::KillEnemy();
    game->world->RunFrames(2, 1.0f / 60);
    EXPECT_EQ(living(), alive - 1);
    EXPECT_FALSE(gm->PlayerGyro()->IsDead());

    DebugManager::Win();
    EXPECT_EQ(gm->CurrentState(), GameState::GameEnded);
}

TEST_F(DevToolsTest, PausingTheBotsTwiceRestoresEveryBotAndLeavesThePlayerAlone) {
    LoadGame();
    // One entry per top in list order. A top without a BotGyro, or with one that is off, is stored
    // as false, so the final comparison also catches a bot that was off before and got switched on
    // by the second call.
    std::vector<bool> before;
    for (Gyro* top : GameManager::instance->Gyros()) {
        auto* bot = top->GetComponent<BotGyro>();
        before.push_back(bot && bot->enabled());
    }
    DebugManager::PauseBots();
    // The log line reports the bots as off after the first call and as on after the second.
    EXPECT_TRUE(log->Contains("现在的机器人状态：关"));
    for (Gyro* top : GameManager::instance->Gyros())
        if (auto* bot = top->GetComponent<BotGyro>()) {
            EXPECT_FALSE(bot->enabled());
        }
    DebugManager::PauseBots();
    EXPECT_TRUE(log->Contains("现在的机器人状态：开"));
    std::vector<bool> after;
    for (Gyro* top : GameManager::instance->Gyros()) {
        auto* bot = top->GetComponent<BotGyro>();
        after.push_back(bot && bot->enabled());
    }
    EXPECT_EQ(after, before);
}

TEST_F(DevToolsTest, TheWeaponBenchLaysOutEightLoadedTopsInRowsOfThree) {
    platform::AppOptions dev;
    dev.dev = true;
    DevTools::InstallIf(dev);
    SceneManager::LoadScene(WeaponDev::SCENE);
    game->world->RunFrames(4, 1.0f / 60);
    WeaponDev* bench = game->world->FindObjectOfType<WeaponDev>();
    ASSERT_NE(bench, nullptr);
    ASSERT_EQ(bench->Gyros().size(), 8u);
    // Rows run from far to near and, within a row, from left to right: x = (i % 3 - 1) * 10 and z
    // = 10 - 10 * (i / 3). Index 7 gives 0 and -10, which leaves the last row one short.
    const Vector3 expected[] = {{-10, 0, 10}, {0, 0, 10}, {10, 0, 10},   {-10, 0, 0},
                                {0, 0, 0},    {10, 0, 0}, {-10, 0, -10}, {0, 0, -10}};
    for (size_t i = 0; i < 8; ++i) {
        Gyro* top = bench->Gyros()[i];
        EXPECT_EQ(top->gameObject().name(), "gyro_" + std::to_string(i + 1));
        // Skins and object names count from 1, list positions from 0.
        EXPECT_EQ(top->Skin(), int(i) + 1);
        EXPECT_NEAR(top->transform().position().x, expected[i].x, 0.5f) << i;
        EXPECT_NEAR(top->transform().position().z, expected[i].z, 0.5f) << i;
        ASSERT_NE(top->weaponControl, nullptr);
        EXPECT_EQ(int(top->weaponControl->Units().size()), bench->weaponNumber) << i;
    }
}

// Each case feeds one window of made-up times to Measure, so the result does not depend on how
// fast the test runs. A rate above 99 is shown as 99, which keeps the text to two digits.
TEST(FPSSimpleTest, ShowsTheRateOfTheLastWindowCappedAndColouredStrictlyAboveEachThreshold) {
    struct Window {
        int frames;
        const char* text;
        Color color;
    };
    const Window cases[] = {
        {60, "60", {0, 1, 0, 1}},  // exactly 60 is green: the test is strictly greater
        {61, "61", {192 / 255.0f, 1, 1, 1}},
        {250, "99", {192 / 255.0f, 1, 1, 1}},
        {20, "20", {1, 0.6f, 0, 1}},
        {5, "5", {1, 0, 0, 1}},
    };
    platform::World world;
    auto* fps = GameObject::Create("FPS")->AddComponent<Kesto::Dev::FPSSimple>();
    fps->_updateInterval = 0.5f;
    world.RunFrames(1, 1.0f / 60);  // Start builds the text cache
    float start = 1000;
    // The jump to 1000 closes whatever window the frame above had opened, so its frame is not
    // counted in the first case.
    fps->Measure(start);  // a clean window from here
    for (const Window& c : cases) {
        // One second of frames; the window closes with the last one.
        for (int i = 0; i < c.frames - 1; ++i) fps->Measure(start + 0.5f * float(i) / float(c.frames));
        // The closing time is also where the next window starts, so cases follow one another
        // without a gap and their order does not change the counts.
        start += 1.0f;
        fps->Measure(start);
        EXPECT_EQ(fps->fpsText(), c.text) << c.frames;
        EXPECT_EQ(fps->fpsColor(), c.color) << c.frames;
    }
}

}  // namespace
