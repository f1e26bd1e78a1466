// The result screen's rows and buttons: where the rows sit, the winner's background, places filled in
// while the screen is open, and presses that must count once.
#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ConfirmKeys.h"
#include "screens/ScreenTexts.h"
#include "screens/UIFinalRankingElement.h"

namespace {

using platform::Input;
using platform::KeyCode;

// The screen gets a row template and a heading built in code, with sizes chosen so that the row
// positions can be worked out by hand.
class ResultScreenTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadMatch();
        World::RegisterTemplate("TestFinalRow", [] {
            GameObject* o = GameObject::Create("Row");
            o->AddComponent<platform::RectTransform>()->sizeDelta = {500, 60};
            auto* row = o->AddComponent<UIFinalRankingElement>();
            // Goes through the addresses of the three text fields, so each gets its own child
            // object with a text.
            for (platform::Text** text : {&row->rank, &row->displayName, &row->starNumber})
                *text = GameObject::Create("Text", &o->transform())->AddComponent<platform::Text>();
            return o;
        });
        result->finalRankElement = "TestFinalRow";
        result->board = GameObject::Create("Board")->AddComponent<platform::RectTransform>();
        heading = GameObject::Create("Heading")->AddComponent<platform::Image>();
        // A known colour to start from, so a test can tell whether the winner's background was
        // applied.
        heading->color = Color(0, 0, 0, 1);
        result->rankBackground = heading;
        result->elementPadding = 10;
    }
    // Ends the player's part at `place` (1: every bot knocked out first).
    void FinishAt(int place) {
        // Any place other than 1 takes the second path: the player is knocked out first and turns
        // down the revival, which makes it eighth of eight.
        StartFight();
        if (place == 1) {
            for (int i = 0; i < 8; ++i)
                if (Bot(i) != Player()) Bot(i)->Die();
        } else {
            Player()->Die();
            resurrect->Answer(false);
        }
        ASSERT_TRUE(world->RunUntil([&] { return result->gameObject().activeInHierarchy(); }, 600));
    }
    platform::Image* heading = nullptr;
};

TEST_F(ResultScreenTest, RowsStandInACentredColumnFirstPlaceOnTopAndTheWinnerGetsTheBackground) {
    FinishAt(1);
    ASSERT_EQ(result->Rows().size(), 8u);
    // A row is 60 high with 10 between, so the step is 70. Eight rows centred on 0 start at 3.5 *
    // 70 = 245 and end at -245.
    for (size_t i = 0; i < 8; ++i) {
        auto* rt = result->Rows()[i]->GetComponent<platform::RectTransform>();
        EXPECT_FLOAT_EQ(rt->anchoredPosition.y, 245.0f - 70.0f * static_cast<float>(i)) << i;
    }
    EXPECT_EQ(heading->color, result->winnerRankBackground);
    EXPECT_EQ(result->Rows()[0]->rank->color, result->topColor[0]);
    EXPECT_EQ(result->Rows()[3]->rank->color, result->normalColor);
}

TEST_F(ResultScreenTest, PlacesDecidedWhileOpenFillInAndUndecidedOnesShowOnlyTheirNumber) {
    FinishAt(8);
    EXPECT_NE(heading->color, result->winnerRankBackground);
    const auto& rows = result->Rows();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_FALSE(rows[0]->displayName->gameObject().activeSelf()) << "first place is not decided yet";
    EXPECT_EQ(rows[0]->rank->text, ScreenTexts::Text("result_no") + "1");
    EXPECT_TRUE(rows[7]->displayName->gameObject().activeSelf());
    int living = 0;
    // The counter goes up only for living bots, and its old value is tested, so the first one
    // found is spared and the rest die. That decides second place while the screen is open.
    for (int i = 0; i < 8; ++i)
        if (Bot(i) != Player() && !Bot(i)->IsDead() && living++ > 0) Bot(i)->Die();
    Frames(2);
    EXPECT_TRUE(rows[1]->displayName->gameObject().activeSelf()) << "second place was decided while open";
}

TEST_F(ResultScreenTest, ReplayCountsOnceHoweverOftenItIsPressed) {
    FinishAt(8);
    ASSERT_TRUE(world->RunUntil([&] { return result->ButtonsShown(); }, 200));
    int replays = DataHelper::gameCountPlayed;
    result->Button_Replay();
    result->Button_Replay();
    // After the first press the other button must be dead too, otherwise one match could be left
    // in two ways.
    result->Button_DoubleBonus();
    EXPECT_EQ(DataHelper::gameCountPlayed, replays + 1);
    EXPECT_TRUE(result->Leaving());
}

// The experience may end up in exactly one place: in the stored rank when the screen is just
// closed, or in playerExp when a replay leads on to the next load. Both at once would count it
// twice.
TEST_F(ResultScreenTest, TheMatchsExperienceIsNeverLostHoweverTheScreenIsLeft) {
    struct Case {
        const char* how;
        float secondsOpen;  // the buttons appear after one second
        bool expectStored;  // else pending for the menu
    };
    for (Case c : {Case{"closed", 2.0f, true}, Case{"closed", 0.3f, true}, Case{"replay", 2.0f, false},
                   Case{"replay", 0.3f, false}}) {
        SCOPED_TRACE(std::string(c.how) + " after " + std::to_string(c.secondsOpen) + " s");
        // Each case needs a fresh match, so the fixture is taken down and set up again by hand
        // inside the loop.
        TearDown();
        SetUp();
        PlayerData::Instance().rank = 1;
        PlayerData::Instance().rankExp = 0;
        PlayerData::Instance().SaveToJson(PlayerData::JSON_DATA_KEY);
        // This field is static and would otherwise carry over from the case before.
        DataHelper::playerExp = 0;
        FinishAt(8);
        Seconds(c.secondsOpen);
        int bonus = 0;
        for (const RankingEntry& e : ranking->Result())
            if (e.isPlayer) bonus = e.GetBonusNubmer();
        ASSERT_GT(bonus, 0);
        if (std::string(c.how) == "replay") result->Button_Replay();
        world->LoadSceneNow(EMPTY_SCENE);
        ASSERT_TRUE(PlayerData::LoadFromJson(PlayerData::JSON_DATA_KEY));
        // Each rank above 1 adds a million, so an unexpected rank-up cannot pass as the right
        // amount. The check relies on the bonus being smaller than the bar of rank 1.
        int stored = PlayerData::Instance().rankExp + (PlayerData::Instance().rank - 1) * 1000000;
        EXPECT_EQ(stored, c.expectStored ? bonus : 0);
        EXPECT_EQ(DataHelper::playerExp, c.expectStored ? 0 : bonus) << "pending for the menu";
    }
}

TEST(ConfirmKeysTest, AKeyHeldWhenTheScreenOpenedCountsOnlyAfterItWasLetGo) {
    platform::InputState& input = Input::State();
    // Starts a new input frame and then sets the key, so each call is one frame in which the key
    // goes down or up.
    auto frame = [&](KeyCode key, bool down) {
        input.BeginFrame();
        input.InjectKey(key, down);
    };
    for (KeyCode key : {KeyCode::Space, KeyCode::Return}) {
        ConfirmKeys confirm;
        frame(key, true);  // pressed in the fight, the frame the screen opens
        confirm.Arm();
        EXPECT_FALSE(confirm.Pressed());
        // A new frame without any key event: the key stays down but is no longer freshly pressed.
        input.BeginFrame();
        EXPECT_FALSE(confirm.Pressed()) << "still held";
        frame(key, false);
        EXPECT_FALSE(confirm.Pressed());
        frame(key, true);
        EXPECT_TRUE(confirm.Pressed()) << "a new press";
        // The input state is shared by the whole program, so the key is let go before the next
        // round starts.
        frame(key, false);
    }
    ConfirmKeys fresh;
    input.BeginFrame();
    fresh.Arm();
    frame(KeyCode::Return, true);
    EXPECT_TRUE(fresh.Pressed()) << "nothing held at opening: the first press counts";
    frame(KeyCode::Return, false);
}

}  // namespace
