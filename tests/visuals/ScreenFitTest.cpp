// Every match screen fits a tall, a wide and a square window: nothing of the HUD or the result
// screen is cut off at the canvas edge, and no part lies over another (the countdown over the
// clock, the ranking board over the clock, the result's heading over its rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/Engine.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "screens/GameUIManager.h"
#include "screens/UIRealtimeRankingBoard.h"
#include "screens/UIResurrect.h"
#include "support/GameHarness.h"
#include "visuals/HudLook.h"
#include "visuals/ResultLook.h"

namespace {

using platform::Rect;
using platform::RectTransform;

struct WindowSize {
    int width, height;
};

class ScreenFitTest : public ::testing::TestWithParam<WindowSize> {
  protected:
    // The window size is set before the scene loads, so the screens are laid out for it from the
    // start. Loading then gets up to 600 frames, ten seconds of game time.
    void SetUp() override {
        harness = std::make_unique<GameHarness>(TempFolder("screen-fit"), 5);
        platform::DeviceInfo::SetScreenSize(GetParam().width, GetParam().height);
        SceneManager::LoadScene(GameScene::NAME);
        ASSERT_TRUE(RunUntil([] { return State() == GameState::GameLoaded; }, 600));
    }
    void TearDown() override {
        harness.reset();
        // The screen size is static and outlives the harness, so it is put back for the tests that
        // follow.
        platform::DeviceInfo::SetScreenSize(720, 1280);
    }
    // Answers Invalid while there is no game manager, which lets RunUntil poll from the first
    // frame of loading.
    static GameState State() {
        return GameManager::instance ? GameManager::instance->CurrentState() : GameState::Invalid;
    }
    // The condition is tested before each tick, so nothing runs if it already holds. It is
    // evaluated once more for the return value, so it must bear being called repeatedly.
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) harness->world->Tick(1.0f / 60.0f);
        return done();
    }
    static Vector2 CanvasSize() {
        platform::Canvas* canvas = World::Get().FindObjectOfType<platform::Canvas>();
        // Without a canvas the size is zero, and a part of normal size then fails the edge checks.
        return canvas ? canvas->size() : Vector2(0, 0);
    }
    static void ExpectInside(const RectTransform& part, const std::string& what) {
        Rect r = part.canvasRect();
        Vector2 size = CanvasSize();
        // Half a canvas unit of slack on each side absorbs rounding in the layout.
        EXPECT_GE(r.xMin(), -0.5f) << what << " is cut off on the left";
        EXPECT_GE(r.yMin(), -0.5f) << what << " is cut off at the bottom";
        EXPECT_LE(r.xMax(), size.x + 0.5f) << what << " is cut off on the right";
        EXPECT_LE(r.yMax(), size.y + 0.5f) << what << " is cut off at the top";
    }
    // Two rectangles are apart if a gap on either axis separates them. Edges that touch count as
    // apart: one ending at x = 100 and one starting there pass.
    static void ExpectApart(const RectTransform& a, const RectTransform& b, const std::string& what) {
        Rect p = a.canvasRect(), q = b.canvasRect();
        bool apart =
            p.xMax() <= q.xMin() || q.xMax() <= p.xMin() || p.yMax() <= q.yMin() || q.yMax() <= p.yMin();
        EXPECT_TRUE(apart) << what;
    }
    std::unique_ptr<GameHarness> harness;
};

TEST_P(ScreenFitTest, TheFightHudKeepsItsPartsOnScreenAndOffEachOther) {
    GameScene::PressStart();
    GameUIManager* ui = GameUIManager::instance;
    HudLook* hud = World::Get().FindObjectOfType<HudLook>();
    ASSERT_TRUE(ui && hud);
    // The countdown shows only for a while, so the HUD is measured during it, when all four parts
    // are wanted on screen.
    ASSERT_TRUE(RunUntil([&] { return ui->countDownObject->activeInHierarchy(); }, 60 * 10));
    // One more tick lets the layout settle after the countdown object is switched on.
    harness->world->Tick(1.0f / 60.0f);
    const RectTransform* clock = hud->Clock()->rectTransform();
    const RectTransform* countdown = hud->Countdown()->rectTransform();
    const RectTransform* board = ui->rankingBoard->GetComponent<RectTransform>();
    const RectTransform* feed = ui->killInfoObject->GetComponent<RectTransform>();
    for (auto [part, name] : {std::pair{clock, "the clock"}, std::pair{countdown, "the countdown"},
                              std::pair{board, "the ranking board"}, std::pair{feed, "the kill feed"}}) {
        // A failed lookup stops the test here, before the part is dereferenced.
        ASSERT_NE(part, nullptr) << name;
        ExpectInside(*part, name);
    }
    // The clock is compared with all three other parts, and the feed with the board as well. The
    // countdown isn't compared with the board or the feed.
    ExpectApart(*countdown, *clock, "the countdown lies over the clock");
    ExpectApart(*board, *clock, "the ranking board lies over the clock");
    ExpectApart(*feed, *clock, "the kill feed lies over the clock");
    ExpectApart(*feed, *board, "the kill feed lies over the ranking board");
}

TEST_P(ScreenFitTest, TheResultScreenShowsItsHeadingRowsAndButtonsWhole) {
    GameScene::PressStart();
    ASSERT_TRUE(RunUntil(
        [] { return State() == GameState::GameStarted && GameManager::instance->PlayerGyro(); }, 60 * 10));
    // The player's death is the quickest way to the end of the match: it opens the resurrect
    // offer, and declining that leads to the result screen.
    GameManager::instance->PlayerGyro()->Die();
    UIResurrect* offer = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            GameUIManager* ui = GameUIManager::instance;
            // Stored through the captured reference, so the offer found by the last poll is the
            // one answered below.
            offer = ui->resurrectObject->GetComponent<UIResurrect>();
            return offer->IsOfferOpen();
        },
        60));
    offer->Answer(false);
    ResultLook* look = World::Get().FindObjectOfType<ResultLook>();
    ASSERT_NE(look, nullptr);
    // The replay button becoming active is the sign that the result screen has come up, with six
    // seconds allowed for it.
    ASSERT_TRUE(RunUntil([&] { return look->ReplayButton()->gameObject().activeInHierarchy(); }, 60 * 6));
    // The condition is never true, so exactly 40 frames run and the false result is ignored on
    // purpose.
    RunUntil([] { return false; }, 40);  // the buttons' pop-in has ended
    // These names are matched to Parts() by index, so their order must follow it, and a part added
    // there needs a name here.
    const char* names[] = {"the heading", "the rank display", "the rows", "the double-bonus button",
                           "the replay button"};
    auto parts = look->Parts();
    for (size_t i = 0; i < parts.size(); ++i) ExpectInside(*parts[i], names[i]);
    // Starting j after i compares each pair once and no part with itself: five parts make ten
    // pairs.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            ExpectApart(*parts[i], *parts[j], std::string(names[i]) + " lies over " + names[j]);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}, WindowSize{800, 800}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             // Test names may hold letters, digits and underscores, so the sizes
                             // are joined with an x, as in 540x960.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
