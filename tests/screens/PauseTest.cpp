// Escape in a fight stops the game's time behind a panel; Resume or a second Escape gives it back.
#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "screens/UIPause.h"

namespace {

using platform::KeyCode;

// The match is loaded but the fight not started, so a test can also try Escape before it. The
// panel starts hidden, as Open is expected to show it.
class PauseTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadMatch();
        panel = GameObject::Create("PausePanel");
        panel->SetActive(false);
        pause = GameObject::Create("Pause")->AddComponent<UIPause>();
        pause->panel = panel;
    }
    // Press and release each get their own frame, so each call is one complete key press and the
    // next one counts as new.
    void TapEscape() {
        platform::InputState& input = platform::Input::State();
        input.BeginFrame();
        input.InjectKey(KeyCode::Escape, true);
        Frames(1);
        input.BeginFrame();
        input.InjectKey(KeyCode::Escape, false);
        Frames(1);
    }
    GameObject* panel = nullptr;
    UIPause* pause = nullptr;
};

TEST_F(PauseTest, EscapeStopsTheFightsTimeAndASecondEscapeGivesItBack) {
    TapEscape();
    EXPECT_FALSE(pause->IsOpen()) << "no pause before the fight";
    StartFight();
    TapEscape();
    ASSERT_TRUE(pause->IsOpen());
    EXPECT_TRUE(panel->activeSelf());
    float clock = Time::time();
    float secondsLeft = timeManager->RemainSeconds();
    // Frames go on running here while the time scale is 0, so both clocks had the chance to move.
    Seconds(2);
    EXPECT_FLOAT_EQ(Time::time(), clock) << "game time stood still";
    EXPECT_FLOAT_EQ(timeManager->RemainSeconds(), secondsLeft) << "the match clock stood still";
    TapEscape();
    EXPECT_FALSE(pause->IsOpen());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(PauseTest, LeavingTheSceneWhilePausedDoesNotFreezeTheNextOne) {
    StartFight();
    pause->Open();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The time scale is global and outlives the scene, so the pause has to give it back when it is
    // removed while open.
    world->LoadSceneNow(EMPTY_SCENE);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
