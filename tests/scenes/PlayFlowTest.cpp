// A person's way through a match, headless: the menu's start button, steering with the keys, the revive
// offer without a video, the final places and the next match, all through synthetic input fed to
// the event system the way the application feeds it.
#include <functional>
#include <memory>
#include <string>

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "match/GameManager.h"
#include "match/RankingManager.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/DataHelper.h"
#include "screens/GameUIManager.h"
#include "screens/MenuUIManager.h"
#include "screens/ScreenTexts.h"
#include "screens/UIGameResult.h"
#include "screens/UIResurrect.h"
#include "support/GameHarness.h"
#include "visuals/FlowLook.h"
#include "visuals/MenuTexts.h"

namespace {

using platform::InputState;
using platform::KeyCode;

// The fixture drives the game one frame at a time through Frame(), because input has to reach the
// event system before the world ticks. SetUp leaves a loaded match waiting behind the menu;
// StartFight() and LoseTheRevive() then carry a test on to the fight and to the result panel, in
// that order.
class PlayFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness = std::make_unique<GameHarness>(TempFolder("flow"), 5);
        // The world holds the event system, so this pointer is good only while the harness lives.
        // Frame() calls Process() on it by hand.
        events = harness->world->EmplaceSystem<platform::EventSystem>();
        SceneManager::LoadScene(GameScene::NAME);
        ASSERT_TRUE(RunUntil([] { return Waiting(); }, 600)) << "the menu never offered a start";
    }
    void TearDown() override { harness.reset(); }

    static FlowLook* Look() { return World::Get().FindObjectOfType<FlowLook>(); }
    // Invalid stands in while no manager exists, so the state can be polled during a scene load.
    static GameState State() {
        return GameManager::instance ? GameManager::instance->CurrentState() : GameState::Invalid;
    }
    static MenuUIManager* Menu() { return MenuUIManager::instance; }
    static platform::Button* StartButton() { return Menu()->startButton; }
    // The order of the checks matters: StartButton() goes through Menu(), so the menu must be
    // known to exist first.
    static bool Waiting() {
        return Menu() && State() == GameState::GameLoaded && Menu()->TitleInFront() &&
               StartButton()->gameObject().activeInHierarchy();
    }
    static Gyro* Player() { return GameManager::instance->PlayerGyro(); }

    // One frame as the application runs it: fresh edges, this frame's input, UI events, the world.
    void Frame(const std::function<void(InputState&)>& feed = {}) {
        InputState& input = platform::Input::State();
        // This clears the last frame's press and release edges but not what is held: a key
        // injected as down stays down through later empty frames until it is injected as up.
        // Called after the feed, it would wipe the new edges before anyone saw them.
        input.BeginFrame();
        if (feed) feed(input);
        events->Process(input);
        harness->world->Tick(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last.
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }

    static Vector2 CentreOf(const platform::Button* button) {
        return button->GetComponent<platform::RectTransform>()->screenRect().center();
    }
    void PointerDown(Vector2 at) {
        Frame([&](InputState& in) {
            in.SetMousePosition(at);
            in.InjectMouseButton(0, true);
        });
    }
    void PointerUp(Vector2 at) {
        Frame([&](InputState& in) {
            in.SetMousePosition(at);
            in.InjectMouseButton(0, false);
        });
    }
    // Press and release take a frame each, so the event system sees both edges. A click therefore
    // moves the world on by two ticks.
    void Click(Vector2 at) {
        PointerDown(at);
        PointerUp(at);
    }
    void TapKey(KeyCode key) {
        Frame([&](InputState& in) { in.InjectKey(key, true); });
        Frame([&](InputState& in) { in.InjectKey(key, false); });
    }

    void StartFight() {
        Click(CentreOf(StartButton()));
        // The match counts as started before the player can steer, so both are awaited. The limit
        // is 600 frames, ten seconds of game time.
        ASSERT_TRUE(
            RunUntil([] { return State() == GameState::GameStarted && Player()->controlEnabled; }, 60 * 10))
            << "the player never got control";
    }
    // Needs a running fight. The offer must open within 10 frames of the death, run out within 240
    // (four seconds for a countdown from 3), and the replay button must follow the result panel
    // within 180.
    void LoseTheRevive() {
        Player()->Die();
        ASSERT_TRUE(RunUntil([] { return Look()->RevivePanel()->activeInHierarchy(); }, 10));
        ASSERT_TRUE(RunUntil([] { return Look()->ResultPanel()->activeInHierarchy(); }, 60 * 4))
            << "the revive offer never ran out";
        ASSERT_TRUE(
            RunUntil([] { return Look()->ReplayButton()->gameObject().activeInHierarchy(); }, 60 * 3));
    }

    std::unique_ptr<GameHarness> harness;
    platform::EventSystem* events = nullptr;
};

enum class Act { ClickTheButton, ClickBesideIt, Key };
// The key matters only for Act::Key. The name becomes part of the test's name, so it has to stay
// letters, digits or underscores.
struct StartCase {
    const char* name;
    Act act;
    KeyCode key;
    bool starts;
};
const StartCase kStartCases[] = {
    {"ClickOnTheButton", Act::ClickTheButton, KeyCode::None, true},
    {"ClickBesideTheButton", Act::ClickBesideIt, KeyCode::None, false},
    {"Enter", Act::Key, KeyCode::Return, true},
    {"Space", Act::Key, KeyCode::Space, true},
    {"AnotherKey", Act::Key, KeyCode::G, false},
};

// The parameter is an index into kStartCases rather than the case itself.
class StartPanelTest : public PlayFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(StartPanelTest, StartsTheWaitingMatchOnlyWhenAskedTo) {
    const StartCase& c = kStartCases[GetParam()];
    // Two seconds without input: a match that started by itself would be caught here, before the
    // case acts.
    Frames(120);
    ASSERT_TRUE(Waiting()) << "a loaded match must wait for the player";
    ASSERT_EQ(StartButton()->gameObject().GetComponentInChildren<platform::Text>()->text,
              MenuTexts::Get("start_game"));

    Vector2 button = CentreOf(StartButton());
    switch (c.act) {
        case Act::ClickTheButton:
            Click(button);
            break;
        case Act::ClickBesideIt:
            // An offset of 400 in y takes the pointer off the button, while the click is otherwise
            // the same.
            Click(button + Vector2(0, 400));
            break;
        case Act::Key:
            TapKey(c.key);
            break;
    }
    // For a case that must not start, this runs all 600 frames, so the match is watched for ten
    // seconds and not just for the frame after the input.
    bool started = RunUntil([] { return State() == GameState::GameStarted; }, 60 * 10);
    EXPECT_EQ(started, c.starts);
    EXPECT_EQ(Menu()->menuObject->activeSelf(), !c.starts);
    if (!c.starts) return;
    // The menu is gone for good: a second press finds nothing to start again.
    TapKey(KeyCode::Return);
    EXPECT_EQ(State(), GameState::GameStarted);
    EXPECT_FALSE(Menu()->menuObject->activeSelf());
}

// Range leaves out its end, so the array's size covers each index once, and a row added to the
// table gets its own test.
INSTANTIATE_TEST_SUITE_P(Ways, StartPanelTest, ::testing::Range(0, static_cast<int>(std::size(kStartCases))),
                         [](const auto& info) { return std::string(kStartCases[info.param].name); });

TEST_F(PlayFlowTest, HeldKeysSteerTheTopRightThenUpTheScreen) {
    StartFight();
    Transform& top = Player()->gameObject().transform();
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);

    struct Leg {
        KeyCode key;
        Vector2 worldGrowth;   // x and z
        Vector2 screenGrowth;  // x and y
    };
    // The legs run one after the other in the same fight: the second starts where the first ended,
    // with whatever speed is left, and measures from there.
    for (Leg leg : {Leg{KeyCode::D, {1, 0}, {1, 0}}, Leg{KeyCode::W, {0, 1}, {0, 1}}}) {
        SCOPED_TRACE(std::string(platform::KeyCodeName(leg.key)));
        Vector3 before = top.position();
        // The key goes down once and stays down through the 40 empty frames, so with the release
        // frame the top travels for 42 ticks, about 0.7 s.
        Frame([&](InputState& in) { in.InjectKey(leg.key, true); });
        Frames(40);
        Frame([&](InputState& in) { in.InjectKey(leg.key, false); });
        Vector3 after = top.position();
        ASSERT_FALSE(Player()->IsDead());
        // The ground plane is x and z, so world z becomes the y of this vector.
        Vector2 moved(after.x - before.x, after.z - before.z);
        // Most of the travel goes the asked way; the rest is a bounce or a push at most.
        EXPECT_GT(glm::dot(moved, leg.worldGrowth), 1.0f) << moved.x << ", " << moved.y;
        // Swapping the components of worldGrowth picks the other axis. For D, a move of (3, 1)
        // passes, since 1 is less than half of 3; (3, 2) fails. The absolute value catches drift
        // to either side.
        EXPECT_LT(std::abs(glm::dot(moved, Vector2(leg.worldGrowth.y, leg.worldGrowth.x))),
                  0.5f * glm::dot(moved, leg.worldGrowth));
        // Seen through the same camera, the top went right, then up the screen.
        Vector3 from = camera->WorldToScreenPoint(before), to = camera->WorldToScreenPoint(after);
        // The projection must grow by more than 5 pixels the asked way, so a camera turned round
        // or mirrored fails even when the world movement is right.
        EXPECT_GT(glm::dot(Vector2(to.x - from.x, to.y - from.y), leg.screenGrowth), 5.0f);
    }
}

TEST_F(PlayFlowTest, HoldingSpaceOpensTheRingLikeHoldingThePointer) {
    StartFight();
    const WeaponControl& ring = *Player()->weaponControl;
    struct Step {
        const char* what;
        std::function<void(InputState&)> feed;
        bool defending;
    };
    const Vector2 lowerScreen(360, 300);
    // The steps build on each other: each release undoes the hold before it, so the order cannot
    // change. The first has an empty function, which Frame() skips. An open ring is one that is
    // not defending.
    const Step steps[] = {
        {"nothing held", {}, true},
        {"space held", [](InputState& in) { in.InjectKey(KeyCode::Space, true); }, false},
        {"space released", [](InputState& in) { in.InjectKey(KeyCode::Space, false); }, true},
        {"pointer held",
         [&](InputState& in) {
             in.SetMousePosition(lowerScreen);
             in.InjectMouseButton(0, true);
         },
         false},
        {"pointer released", [](InputState& in) { in.InjectMouseButton(0, false); }, true},
    };
    for (const Step& step : steps) {
        Frame(step.feed);
        // Three frames without new input show that the ring follows the held state and not just
        // the press edge.
        Frames(3);
        EXPECT_EQ(ring.IsDefending(), step.defending) << step.what;
    }
}

TEST_F(PlayFlowTest, ReviveOfferWithoutAVideoSaysSoAndRunsOut) {
    StartFight();
    Player()->Die();
    ASSERT_TRUE(RunUntil([] { return Look()->RevivePanel()->activeInHierarchy(); }, 10));
    EXPECT_EQ(Look()->ReviveCountdown()->text, "3");
    EXPECT_EQ(Look()->ReviveNotice()->text, MenuTexts::Get("no_video"));

    Click(CentreOf(Look()->ReviveButton()));
    // The click took two frames, so with these 60 just over a second has passed since the offer
    // showed 3. A countdown halted by the click would still show 3.
    Frames(60);
    EXPECT_EQ(Look()->ReviveCountdown()->text, "2") << "the click must not pause or restart the offer";
    EXPECT_TRUE(Player()->IsDead());
    ASSERT_TRUE(RunUntil([] { return !Look()->RevivePanel()->activeInHierarchy(); }, 60 * 3));
    EXPECT_TRUE(Player()->IsDead());
    // The result has only five frames to follow the closed offer, and the player is still dead:
    // running out is not a revive.
    EXPECT_TRUE(RunUntil([] { return Look()->ResultPanel()->activeInHierarchy(); }, 5));
}

TEST_F(PlayFlowTest, ResultPanelListsTheFinalPlaces) {
    StartFight();
    LoseTheRevive();
    Frames(1);
    const RankingManager& ranking = *RankingManager::instance;
    // The heading is built from the rank, so a rank that was never set has to fail first. Rank 4
    // gives "You placed #4".
    ASSERT_GT(ranking.PlayerRank(), 0);
    EXPECT_EQ(Look()->ResultHeading()->text, "You placed #" + std::to_string(ranking.PlayerRank()));
    const auto& result = ranking.Result();
    ASSERT_EQ(Look()->RowsShown(), static_cast<int>(result.size()));
    bool playerListed = false;
    // Row i must show entry i, so this checks the order of the places as well as their texts.
    for (size_t i = 0; i < result.size(); ++i) {
        const RankingEntry& e = result[i];
        const FlowLook::Row& row = Look()->Rows()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(row.rank->text, "#" + std::to_string(e.rank));
        // An entry that is not valid keeps its place number, but its name and bonus stay blank.
        if (!e.isValid) {
            EXPECT_EQ(row.name->text, "");
            EXPECT_EQ(row.bonus->text, "");
            continue;
        }
        // The test binds as (player and nameless) ? "You" : name. A player who has chosen a name
        // is listed under it, and a nameless bot would show an empty text.
        EXPECT_EQ(row.name->text, e.isPlayer && e.displayName.empty() ? "You" : e.displayName);
        EXPECT_EQ(row.bonus->text, std::to_string(e.GetBonusNubmer()) + " XP");
        // Once found, the player stays found. The entry must also carry the rank the heading used,
        // so list and heading cannot disagree.
        playerListed = playerListed || (e.isPlayer && e.rank == ranking.PlayerRank());
    }
    EXPECT_TRUE(playerListed);
}

TEST_F(PlayFlowTest, PlayAgainReloadsOnceAndTheNextMatchWaitsForItsStart) {
    StartFight();
    LoseTheRevive();
    // A weak handle: the next manager may well live at the same address.
    Ref<GameManager> finished(GameManager::instance);
    // Taken after the loss and before the press, so only what the replay adds is counted.
    int replays = DataHelper::gameCountPlayed;

    Vector2 at = CentreOf(Look()->ReplayButton());
    // Press and release are split here, where Click() would join them, so the stick can be looked
    // at while the pointer is down. A scene without a stick skips that check.
    PointerDown(at);
    if (auto* stick = World::Get().FindObjectOfType<platform::Joystick>()) {
        EXPECT_FALSE(stick->heldByPointer()) << "the stick took the button's press";
    }
    // Enter in the same frame as the release: still one replay.
    Frame([&](InputState& in) {
        in.SetMousePosition(at);
        in.InjectMouseButton(0, false);
        in.InjectKey(KeyCode::Return, true);
    });
    EXPECT_EQ(DataHelper::gameCountPlayed, replays + 1);

    // The weak handle must have gone empty, so the old match is really destroyed, and a new
    // manager must be waiting at the menu.
    ASSERT_TRUE(RunUntil([&] { return GameManager::instance && !finished.Get() && Waiting(); }, 600))
        << "no new match came up";
    // Look() searches the world again on each call, so this is the new scene's panel and not the
    // one that was just showing.
    EXPECT_FALSE(Look()->ResultPanel()->activeSelf());
    // The count is read again after the reload, because a second replay set off by Enter could
    // arrive late.
    EXPECT_EQ(DataHelper::gameCountPlayed, replays + 1);
    TapKey(KeyCode::Space);
    EXPECT_TRUE(RunUntil([] { return State() == GameState::GameStarted; }, 60 * 10));
}

}  // namespace
