// Escape in the real menu closes what is open over the title, one thing per press.
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/GameUIManager.h"
#include "screens/MenuUIManager.h"
#include "screens/UIGameResult.h"
#include "screens/UINewSkinUnlocked.h"
#include "screens/UISettings.h"
#include "screens/UISkinList.h"
#include "support/GameHarness.h"
#include "ui/PageNavigation.h"
#include "ui/UIPageBehaviour.h"
#include "ui/UIPopupBehaviour.h"

namespace {

// These tests run the real game scene and stop at the title, with no match started. Closing is
// animated, so each action is followed by enough frames for it to finish before anything is
// checked.
class MenuBackKeyTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's saves.
        folder = std::filesystem::temp_directory_path() / ("gyro-back-" + std::to_string(::getpid()));
        game = std::make_unique<GameHarness>(folder.string(), 5);
        SceneManager::LoadScene(GameScene::NAME);
        ASSERT_TRUE(game->world->RunUntil(
            [] { return MenuUIManager::instance && MenuUIManager::instance->TitleInFront(); }, 900));
        menu = MenuUIManager::instance;
    }
    void TearDown() override {
        // The game goes before its folder, so nothing it still holds or writes there is pulled
        // away from under it.
        game.reset();
        std::filesystem::remove_all(folder);
    }
    // The press edge lasts exactly one frame, because the second BeginFrame() clears it before the
    // world runs again; a longer edge could close two things. The 60 frames after the release give
    // closing animations a full second.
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
    // The popup is opened over settings that are already up, which is the stack the two presses
    // then take down from the top.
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

TEST_F(MenuBackKeyTest, TheNewSkinPopupClosesWholeHoweverItIsClosedAndOpensAgain) {
    using Kesto::UINavigation::UIPopupBehaviour;
    UINewSkinUnlocked& popup = *menu->newSkinUnlocked;
    // Escape comes first and last: the final round shows that the popup still opens and closes
    // after both of its buttons have been used.
    const std::vector<std::string> ways = {"escape", "close", "use", "escape"};
    for (const std::string& way : ways) {
        popup.Show(2);
        game->world->RunFrames(30, 1.0f / 60);
        ASSERT_TRUE(popup.gameObject().activeSelf()) << way;
        ASSERT_EQ(UIPopupBehaviour::GetCurrentOpeningPopup(), &popup) << way;
        EXPECT_FALSE(menu->TitleInFront()) << way;
        if (way == "escape")
            PressEscape();
        else {
            if (way == "close")
                popup.Button_Close();
            else
                popup.Button_Use();
            // PressEscape() brings its own second of waiting; the buttons need it added here.
            game->world->RunFrames(60, 1.0f / 60);
        }
        EXPECT_FALSE(popup.gameObject().activeSelf()) << way;
        EXPECT_FALSE(popup.blocker->activeSelf()) << way << ": the blocker would swallow the title's taps";
        // Hiding the object is not enough: the popup must also leave the list of open popups, or
        // the title would not count as being in front.
        EXPECT_FALSE(UIPopupBehaviour::HasOpeningPopup()) << way;
        EXPECT_TRUE(menu->TitleInFront()) << way;
    }
}

TEST_F(MenuBackKeyTest, TheSettingsGoOnThePageHistoryAboveTheTitleAndComeOffByEitherWay) {
    using Kesto::UINavigation::PageNavigation;
    using Kesto::UINavigation::UIPageBehaviour;
    ASSERT_EQ(PageNavigation::History().size(), 1u) << "the title is the bottom page";
    UIPageBehaviour* title = PageNavigation::History().front();
    // Each way starts from the state the one before it left, so a page forgotten on the history
    // shows up in the next round too.
    for (const std::string way : {"escape", "close", "close at once", "escape"}) {
        menu->Button_ShowSettings();
        // Settings closed in the same frame they were opened have had no frame to finish opening,
        // so the checks for the open state are skipped and only the end state counts.
        if (way == "close at once") {
            menu->Button_HideSettings();
            game->world->RunFrames(60, 1.0f / 60);
            EXPECT_EQ(PageNavigation::History(), std::vector<UIPageBehaviour*>{title}) << way;
            EXPECT_FALSE(menu->settings->gameObject().activeSelf()) << way;
            EXPECT_TRUE(menu->TitleInFront()) << way;
            continue;
        }
        game->world->RunFrames(60, 1.0f / 60);
        // The history runs from bottom to top, so this fixes the order as well as the members.
        ASSERT_EQ(PageNavigation::History(), (std::vector<UIPageBehaviour*>{title, menu->settings})) << way;
        EXPECT_FALSE(menu->TitleInFront()) << way;
        if (way == "escape") {
            PressEscape();
        } else {
            menu->Button_HideSettings();
            game->world->RunFrames(60, 1.0f / 60);
        }
        EXPECT_EQ(PageNavigation::History(), std::vector<UIPageBehaviour*>{title}) << way;
        EXPECT_FALSE(menu->settings->gameObject().activeSelf()) << way;
        EXPECT_TRUE(menu->TitleInFront()) << way;
        // A title that is in front but left transparent would pass the other checks, so the fade
        // is measured too.
        EXPECT_FLOAT_EQ(menu->titleButtons->alpha, 1.0f) << way << ": the title faded back in";
    }
    // One press too many, with only the title left: the bottom page must not be taken off.
    PressEscape();
    EXPECT_EQ(PageNavigation::History(), std::vector<UIPageBehaviour*>{title}) << "the title stays";
    EXPECT_TRUE(menu->TitleInFront());
}

TEST_F(MenuBackKeyTest, TheSkinListGivesTheArenaBackHoweverItIsLeftEvenWhileStillOpening) {
    using Kesto::UINavigation::PageNavigation;
    UISkinList& list = *menu->skinList;
    struct Case {
        const char* way;
        int framesOpen;  // 0: left in the frame it was opened
    };
    // The frame counts catch the list fully open (60), still opening (3) and not yet run at all
    // (0). Shown() must hold in each, so it has to be true as soon as the button's call returns.
    for (Case c : {Case{"escape", 60}, Case{"back", 60}, Case{"back", 0}, Case{"select", 3}}) {
        menu->Button_ShowSkinList();
        game->world->RunFrames(c.framesOpen, 1.0f / 60);
        ASSERT_TRUE(list.Shown()) << c.way;
        // The player's top is put away while the list is open. The matching check after closing
        // shows that it came back.
        EXPECT_FALSE(GameManager::instance->PlayerGyro()->gameObject().activeSelf()) << c.way;
        std::string way = c.way;
        if (way == "escape") {
            PressEscape();
        } else {
            if (way == "back")
                menu->Button_HideSkinList();
            else
                menu->Button_SelectCurrentSkin();
            game->world->RunFrames(60, 1.0f / 60);
        }
        EXPECT_FALSE(list.Shown()) << c.way << c.framesOpen;
        EXPECT_FALSE(list.gameObject().activeSelf()) << c.way << c.framesOpen;
        EXPECT_EQ(PageNavigation::History().size(), 1u) << c.way << c.framesOpen;
        EXPECT_TRUE(GameManager::instance->PlayerGyro()->gameObject().activeSelf()) << c.way << c.framesOpen;
        // Asserted first, because the next line goes through the pointer.
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_TRUE(Camera::main()->enabled()) << c.way << c.framesOpen << ": the arena stays dark";
        EXPECT_TRUE(menu->TitleInFront()) << c.way << c.framesOpen;
    }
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
    // The match is still waiting, so the extra press did not start it either.
    EXPECT_EQ(GameManager::instance->CurrentState(), GameState::GameLoaded);
}

}  // namespace

// The fixture sits in the unnamed namespace closed above, but its name is still visible here in
// the same source file.
TEST_F(MenuBackKeyTest, TheResultFadesInOnTopOfTheHistoryAndEscapeLeavesItThere) {
    using Kesto::UINavigation::PageNavigation;
    ASSERT_NE(GameUIManager::instance, nullptr);
    ASSERT_NE(PageNavigation::GetPageOnTop(), nullptr) << "the title starts the history";
    auto* result = GameUIManager::instance->resultObject->GetComponent<UIGameResult>();
    ASSERT_NE(result, nullptr);
    // The result is shown by direct call with no match played, since only the page's own behaviour
    // is tested.
    GameUIManager::instance->ShowGameResult(false, 0);
    // Three frames are 0.05 s, long enough to be shown and too short for the fade to finish.
    game->world->RunFrames(3, 1.0f / 60);
    EXPECT_TRUE(result->IsShown());
    EXPECT_LT(result->GetCanvasGroup()->alpha, 1.0f) << "still fading in";
    game->world->RunFrames(60, 1.0f / 60);
    EXPECT_EQ(PageNavigation::GetPageOnTop(), result);
    EXPECT_FLOAT_EQ(result->GetCanvasGroup()->alpha, 1.0f);
    // The depth is compared with itself after the press, so the test does not depend on whether
    // the title is still below the result.
    size_t depth = PageNavigation::History().size();
    PressEscape();
    EXPECT_TRUE(result->IsShown()) << "only the result's buttons go on from the match's end";
    EXPECT_EQ(PageNavigation::GetPageOnTop(), result);
    EXPECT_EQ(PageNavigation::History().size(), depth);
}
