// A person's whole way round, headless, through synthetic pointer and key input fed to the event
// system: the menu, a new name, the skin list, an unlocked skin chosen, the match, the revive let go,
// the result, the replay, and the next menu. The stored profile must hold every step.
#include <gtest/gtest.h>

#include <ctime>

#include "combat/Gyro.h"
#include "platform/render/TextInput.h"
#include "platform/ui/InputField.h"
#include "progression/DataHelper.h"
#include "screens/UIPlayerRankInfo.h"
#include "screens/UISkinList.h"
#include "support/MenuHarness.h"
#include "ui/PoolingScrollRect.h"
#include "visuals/FlowLook.h"

namespace {

platform::Button* ButtonNamed(const GameObject& root, const char* name) {
    std::vector<platform::Button*> buttons;
    root.GetComponentsInChildren(buttons);
    for (auto* b : buttons)
        if (b->gameObject().name() == name) return b;
    return nullptr;
}

TEST(JourneyTest, MenuRenameSkinMatchResultAndBackLeaveItAllInTheStoredProfile) {
    MenuHarness h("journey", 11);
    const std::int64_t today = MenuUIManager::LocalDateTicks(std::time(nullptr));
    {
        // A returning player one step short of the next rank, with the blue top earned.
        PlayerData& p = PlayerData::Instance();
        p.rank = 1;
        p.rankExp = 90;
        p.killCount = 10;
        p.gameCount = 5;
        p.consecutiveLoginDays = 1;
        p.lastLoginDate = today - MenuUIManager::TICKS_PER_DAY;
        ASSERT_TRUE(p.SaveToJson(PlayerData::JSON_DATA_KEY));
    }
    ASSERT_TRUE(h.LoadGame());
    MenuUIManager* menu = MenuHarness::Menu();

    // Rename.
    h.Click(*menu->nameText);
    ASSERT_TRUE(menu->nameText->isFocused());
    for (int i = 0; i < 20; ++i) h.TapKey(platform::KeyCode::Backspace);
    platform::TextInput::Commit("Spinner");
    h.Frames(1);
    h.TapKey(platform::KeyCode::Return);
    ASSERT_EQ(menu->nameText->text(), "Spinner");

    // The skin list, two cards on to the blue top, chosen.
    h.Click(*ButtonNamed(*menu->menuObject, "SkinButton"));
    h.Frames(40);
    UISkinList& list = *menu->skinList;
    ASSERT_TRUE(list.Shown());
    ASSERT_EQ(list.SnapIndex(), 0);
    auto* view = list.poolingScroll->GetComponent<platform::RectTransform>();
    float perUnit = view->screenRect().width / 720.0f;
    Vector2 centre = MenuHarness::CentreOf(*list.poolingScroll);
    h.Drag(centre, {-390 * 2 * perUnit, 0}, 180);
    h.Frames(120);
    ASSERT_EQ(list.SnapIndex(), 2);
    ASSERT_TRUE(list.selectButton->gameObject().activeInHierarchy());
    h.Click(*list.selectButton);
    h.Frames(40);
    ASSERT_TRUE(menu->TitleInFront());

    // Start, fight, get knocked out, let the revive run out.
    h.Click(*menu->startButton);
    ASSERT_TRUE(h.RunUntil(
        [] {
            return MenuHarness::State() == GameState::GameStarted &&
                   GameManager::instance->PlayerGyro()->controlEnabled;
        },
        60 * 10));
    Gyro* player = GameManager::instance->PlayerGyro();
    EXPECT_EQ(player->Skin(), 3);
    EXPECT_EQ(player->PlayerName(), "Spinner");
    h.Frames(60);
    player->Die();
    FlowLook* look = World::Get().FindObjectOfType<FlowLook>();
    ASSERT_TRUE(h.RunUntil([&] { return look->RevivePanel()->activeInHierarchy(); }, 30));
    ASSERT_TRUE(h.RunUntil([&] { return look->ReplayButton()->gameObject().activeInHierarchy(); }, 60 * 8))
        << "the revive never ran out into the result";
    const int gained = DataHelper::playerExp;
    ASSERT_GE(gained, 10) << "every place earns something";

    // Replay, and the next menu.
    Ref<GameManager> finished(GameManager::instance);
    h.Click(*look->ReplayButton());
    ASSERT_TRUE(h.RunUntil([&] { return !finished.Get() && MenuHarness::MenuReady(); }, 600));
    ASSERT_TRUE(h.RunUntil([] { return !MenuHarness::Menu()->rankInfo->Counting(); }, 60 * 10))
        << "the experience never finished counting in";

    auto stored = MenuHarness::StoredProfile();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->value("displayName", std::string()), "Spinner");
    EXPECT_EQ(stored->value("skinId", 0), 3);
    EXPECT_EQ(stored->value("gameCount", 0), 6);
    EXPECT_EQ(stored->value("lastLoginDate", std::int64_t{0}), today);
    EXPECT_EQ(stored->value("consecutiveLoginDays", 0), 2);
    // 90 of 100, then the match's experience: rank 2 with the rest (rank 2 takes 122).
    EXPECT_EQ(stored->value("rank", 0), 2);
    EXPECT_EQ(stored->value("rankExp", -1), 90 + gained - 100);
    EXPECT_EQ(DataHelper::playerExp, 0);
    EXPECT_EQ(MenuHarness::Menu()->RankUpsShown(), 1);
    EXPECT_EQ(MenuHarness::Menu()->nameText->text(), "Spinner");
}

}  // namespace
