// Escape in the real menu closes what is open over the title, one thing per press.
#include <gtest/gtest.h>

#include <filesystem>

#include "match/GameManager.h"
#include "screens/MenuUIManager.h"
#include "screens/UINewSkinUnlocked.h"
#include "screens/UISettings.h"
#include "screens/UISkinList.h"
#include "support/GameHarness.h"

namespace {

class MenuBackKeyTest : public testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("gyro-back-" + std::to_string(::getpid()));
        game = std::make_unique<GameHarness>(folder.string(), 5);
        SceneManager::LoadScene(GameScene::NAME);
        ASSERT_TRUE(game->world->RunUntil(
            [] { return MenuUIManager::instance && MenuUIManager::instance->TitleInFront(); }, 900));
        menu = MenuUIManager::instance;
    }
    void TearDown() override {
        game.reset();
        std::filesystem::remove_all(folder);
    }
    void PressEscape() {
        auto& keys = platform::Input::State();
        keys.BeginFrame();
        keys.InjectKey(platform::KeyCode::Escape, true);
        game->world->RunFrames(1, 1.0f / 60);
        keys.BeginFrame();
        keys.InjectKey(platform::KeyCode::Escape, false);
        game->world->RunFrames(60, 1.0f / 60);
    }
    std::filesystem::path folder;
    std::unique_ptr<GameHarness> game;
    MenuUIManager* menu = nullptr;
};

TEST_F(MenuBackKeyTest, EscapeClosesTheNewSkinPopupFirstThenTheSettingsAndLeavesTheTitleAlone) {
    ASSERT_NE(menu->newSkinUnlocked, nullptr);
    menu->Button_ShowSettings();
    game->world->RunFrames(60, 1.0f / 60);
    menu->newSkinUnlocked->Show(2);
    game->world->RunFrames(30, 1.0f / 60);
    ASSERT_TRUE(menu->newSkinUnlocked->gameObject().activeSelf());
    PressEscape();
    EXPECT_FALSE(menu->newSkinUnlocked->gameObject().activeSelf());
    EXPECT_TRUE(menu->settings->gameObject().activeSelf()) << "one press closes one thing";
    PressEscape();
    EXPECT_FALSE(menu->settings->gameObject().activeSelf());
    EXPECT_TRUE(menu->TitleInFront());
}

TEST_F(MenuBackKeyTest, EscapeClosesTheSettingsAndTheSkinListAndLeavesTheTitleAlone) {
    ASSERT_NE(menu->settings, nullptr);
    ASSERT_NE(menu->skinList, nullptr);
    menu->Button_ShowSettings();
    game->world->RunFrames(60, 1.0f / 60);
    ASSERT_FALSE(menu->TitleInFront());
    PressEscape();
    EXPECT_FALSE(menu->settings->gameObject().activeSelf());
    EXPECT_TRUE(menu->TitleInFront());

    menu->Button_ShowSkinList();
    game->world->RunFrames(60, 1.0f / 60);
    ASSERT_TRUE(menu->skinList->Shown());
    PressEscape();
    EXPECT_FALSE(menu->skinList->Shown());
    EXPECT_TRUE(menu->TitleInFront());

    PressEscape();
    EXPECT_TRUE(menu->TitleInFront()) << "nothing to close: the title stays";
    EXPECT_EQ(GameManager::instance->CurrentState(), GameState::GameLoaded);
}

}  // namespace
