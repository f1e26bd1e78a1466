// The fight HUD's widgets: the kill feed and its queue, the multi-kill banner, the markers and their
// edge dots, the effect icons' layout, and names that cannot reach the rich-text markup.
#include "match/MatchFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTexts.h"
#include "screens/UIBuffHud.h"
#include "screens/UIGameHud.h"
#include "screens/UIKillCount.h"
#include "screens/UIKillInfo.h"
#include "screens/UIPlayerHud.h"
#include "screens/UITouchGuide.h"

namespace {

TEST(EdgePointTest, TheRayFromTheCentreLeavesTheInnerRectangleWithoutDividingByZero) {
    // A 720 x 1280 HUD shrunk by 20 on every side.
    const Vector2 lo(-340, -620), hi(340, 620);
    struct Case {
        Vector2 p, expected;
        const char* what;
    };
    // The ray is scaled until it meets the nearer edge. For (1000, 4000) the right edge needs
    // 340/1000 = 0.34 and the top 620/4000 = 0.155; the smaller wins and gives (155, 620). For
    // (680, 340) the right edge wins with 0.5. A zero component has no edge to meet on its axis,
    // and with both zero the answer is straight up.
    const Case cases[] = {
        {{5000, 0}, {340, 0}, "far right, level with the centre"},
        {{-5000, 0}, {-340, 0}, "far left, level with the centre"},
        {{1000, 4000}, {155, 620}, "far above and right: top edge"},
        {{-1000, -4000}, {-155, -620}, "far below and left: bottom edge"},
        {{680, 340}, {340, 170}, "right edge, above the centre"},
        {{0, 900}, {0, 620}, "straight up"},
        {{0, -900}, {0, -620}, "straight down"},
        {{0, 0}, {0, 620}, "straight ahead: no direction at all"},
    };
    for (const Case& c : cases) {
        Vector2 at = UIPlayerHud::CalculateOffscreenEdgePoint(c.p, lo, hi);
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << c.what;
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.what;
    }
}

TEST(EdgePointTest, TheEdgeArrowPointsTheNearestOfEightWaysTowardsTheTop) {
    struct Case {
        Vector2 p;
        const char* arrow;
    };
    // The small offsets, such as 10 against 900, show that an arrow covers a sector and not just
    // an exact axis. With no direction at all the arrow points up, in line with the edge point's
    // fallback.
    for (Case c : {Case{{900, 10}, "\u25B6"}, Case{{-900, -10}, "\u25C0"}, Case{{5, 900}, "\u25B2"},
                   Case{{5, -900}, "\u25BC"}, Case{{600, 600}, "\u25E5"}, Case{{-600, 600}, "\u25E4"},
                   Case{{-600, -600}, "\u25E3"}, Case{{600, -600}, "\u25E2"}, Case{{0, 0}, "\u25B2"}})
        EXPECT_STREQ(UIPlayerHud::ArrowToward(c.p), c.arrow) << c.p.x << ", " << c.p.y;
}

// Below two kills the key is an empty string and not null, which EXPECT_STREQ tells apart. From 7
// on it no longer changes, so 40 reads nothing past the last name.
TEST(KillCountTest, BannerKeyFollowsThePlayersKillsAndStopsAtLegendary) {
    struct Case {
        int kills;
        const char* key;
    };
    for (Case c :
         {Case{0, ""}, Case{1, ""}, Case{2, "double_kill"}, Case{3, "triple_kill"}, Case{4, "quadra_kill"},
          Case{5, "penta_kill"}, Case{6, "god_like"}, Case{7, "legendary"}, Case{40, "legendary"}})
        EXPECT_STREQ(UIKillCount::KeyFor(c.kills), c.key) << c.kills;
}

TEST(SafeNameTest, NamesCannotOpenOrCloseColours) {
    for (const char* name : {"</color>", "<color=#FF0000>red", "<b>bold</b>", "a<color=red>b</color>c"}) {
        std::string line = "<color=#FEDD54>" + ScreenTexts::SafeName(name) + "</color> joined";
        auto runs = platform::RichText::Parse(line);
        // Exactly two runs means the name stayed inside its colour. A working closing tag in it
        // would end the yellow early, and a working colour tag would split off a third run.
        ASSERT_EQ(runs.size(), 2u) << name;
        EXPECT_EQ(runs[0].color, platform::RichText::ParseColor("#FEDD54")) << name;
        EXPECT_EQ(runs[1].text, " joined") << name;
    }
    // A name without markup must come through unchanged.
    EXPECT_EQ(ScreenTexts::SafeName("Plain Name 7"), "Plain Name 7");
}

TEST(BuffLayoutTest, ThreeIconsALineTheFourthStartsTheNextRowOneHeightLessThePaddingDown) {
    UIBuffHud hud;
    const Vector2 size(60, 50);
    struct Case {
        int index;
        Vector2 at;
    };
    // Columns are 66 apart, the width 60 plus 6, and centred on x = 0; rows are 44 apart, the
    // height 50 less 6. Index 5 is column 2 of row 1: x = 66, y = -90 - 44 = -134. Index 6 opens
    // row 2 at -178.
    for (Case c : {Case{0, {-66, -90}}, Case{1, {0, -90}}, Case{2, {66, -90}}, Case{3, {-66, -134}},
                   Case{5, {66, -134}}, Case{6, {-66, -178}}}) {
        Vector2 at = hud.LayoutAt(c.index, size);
        EXPECT_FLOAT_EQ(at.x, c.at.x) << c.index;
        EXPECT_FLOAT_EQ(at.y, c.at.y) << c.index;
    }
    hud.maxCountInLine = 0;  // a broken setting still lays out, one icon a line
    // With one icon a line, index 2 sits on the third line, two steps of 44 down.
    EXPECT_FLOAT_EQ(hud.LayoutAt(2, size).y, -90 - 2 * 44);
}

// The widgets are built by hand over the fixture's loaded match and hung on its ui object, so
// kills and deaths in the match reach them the way they do in the game. Only the parts these tests
// read are set up.
class HudTest : public MatchFixture {
  protected:
    void SetUp() override {
        MatchFixture::SetUp();
        LoadMatch();
        GameObject* feedObject = GameObject::Create("KillInfo");
        feedObject->AddComponent<platform::RectTransform>()->sizeDelta = {400, 50};
        feed = feedObject->AddComponent<UIKillInfo>();
        GameObject* strip = GameObject::Create("Strip", &feedObject->transform());
        strip->AddComponent<platform::RectTransform>();
        // The strip is a child, so the feed can hide it between kills while its own object stays
        // active and keeps working through the queue.
        feed->infoObject = strip;
        feed->showTime = 2;
        ui->killInfo = feed;
        banner = GameObject::Create("KillCount")->AddComponent<UIKillCount>();
        ui->killCount = banner;
        hud = GameObject::Create("Markers")->AddComponent<UIGameHud>();
        hud->gameObject().AddComponent<platform::RectTransform>()->sizeDelta = {720, 1280};
        ui->gameHud = hud;
    }
    // Runs until the feed shows nothing and has nothing queued; the seconds it took.
    float DrainFeed() {
        float t = 0;
        // The 30 s cap ends the loop for a feed that never empties; the caller's check on the time
        // then fails instead of the test hanging.
        while ((feed->Showing() || feed->Queued() > 0) && t < 30) {
            Frames(1);
            t += 1.0f / 60.0f;
        }
        return t;
    }
    UIKillInfo* feed = nullptr;
    UIKillCount* banner = nullptr;
    UIGameHud* hud = nullptr;
};

TEST_F(HudTest, TwoKillsAtOnceShowOneAfterTheOtherEachForItsTimeWithShortenedNames) {
    StartFight();
    Bot(1)->SetPlayerName("AbcdefghijklmnO");  // 15 characters
    Bot(2)->SetPlayerName("</color>Evil");
    ui->ShowKillInfo(Bot(1), Bot(3));
    ui->ShowKillInfo(Bot(2), Bot(4));
    Frames(1);
    ASSERT_TRUE(feed->Showing());
    // Fifteen characters are cut to the first twelve, a to l, plus three dots.
    EXPECT_EQ(feed->KillerLine(), "Abcdefghijkl..." + ScreenTexts::Text("has_killed"));
    // The kill on show is not counted as queued, so of two kills one is waiting.
    EXPECT_EQ(feed->Queued(), 1u);
    // The strip's time runs from the moment it starts sliding in: gone after 2 s and a 0.25 s slide out.
    Seconds(2.5f);
    ASSERT_TRUE(feed->Showing());
    EXPECT_EQ(feed->KillerLine().find('<'), std::string::npos) << feed->KillerLine();
    EXPECT_EQ(feed->Queued(), 0u);
    float rest = DrainFeed();
    // The second kill starts at about 2.27 s and needs 2.25 s, so it ends near 4.52 s. About 2.52
    // s have already run, which leaves 2.0.
    EXPECT_NEAR(rest, 2.0f, 0.1f)
        << "the second kill started the frame after the first was hidden, at 2.27 s";
    EXPECT_FALSE(feed->infoObject->activeSelf());
}

TEST_F(HudTest, OnlyThePlayersKillsShowTheBannerFromTheSecondOn) {
    StartFight();
    // Bot(0) can be the player's own top, so the next one is taken in that case.
    Gyro* bot = Player() == Bot(0) ? Bot(1) : Bot(0);
    bot->AddKill(Bot(5));
    bot->AddKill(Bot(6));
    EXPECT_FALSE(banner->gameObject().activeSelf()) << "a bot's kills show only the feed";
    Player()->AddKill(Bot(2));
    EXPECT_FALSE(banner->gameObject().activeSelf());
    Player()->AddKill(Bot(3));
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_STREQ(banner->ShownKey(), "double_kill");
    Seconds(1.0f);
    Player()->AddKill(Bot(4));  // cuts the second banner short
    EXPECT_STREQ(banner->ShownKey(), "triple_kill");
    // The second banner began a second before the third and would have ended 1.15 s after it.
    // Still showing at 2.0 s means the time was restarted; 0.3 s later the 2.15 s are over.
    Seconds(2.0f);
    EXPECT_TRUE(banner->gameObject().activeSelf()) << "the third banner runs its own 2.15 s";
    Seconds(0.3f);
    EXPECT_FALSE(banner->gameObject().activeSelf());
    // Five kills at about 2.27 s each take over eleven seconds and only 3.3 have passed, so the
    // feed must still be busy.
    EXPECT_GE(feed->Queued() + (feed->Showing() ? 1u : 0u), 1u);
}

TEST_F(HudTest, OneMarkerPerTopABotsHidesForGoodTheIPlayersComesBackOnRevive) {
    StartFight();
    ASSERT_EQ(hud->Huds().size(), 8u);
    ASSERT_NE(hud->PlayerHud(), nullptr);
    EXPECT_EQ(hud->PlayerHud()->GetGyro(), Player());
    // Checked in both directions: the player's marker follows the player, and no other marker
    // does.
    for (UIPlayerHud* marker : hud->Huds())
        EXPECT_EQ(marker == hud->PlayerHud(), marker->GetGyro() == Player());
    // Half of 720 and of 1280, less the margin of 20, gives 340 and 620.
    EXPECT_NEAR(hud->PlayerHud()->MaxPoint().x, 340, 0.01f);
    EXPECT_NEAR(hud->PlayerHud()->MinPoint().y, -620, 0.01f);

    Gyro* bot = Player() == Bot(0) ? Bot(1) : Bot(0);
    UIPlayerHud* botMarker = nullptr;
    for (UIPlayerHud* marker : hud->Huds())
        if (marker->GetGyro() == bot) botMarker = marker;
    ASSERT_NE(botMarker, nullptr);
    bot->Die();
    // 1.9 s and 2.1 s close in on the two seconds a marker outlasts its top. The five seconds
    // after that show that a bot's marker does not return.
    Seconds(1.9f);
    EXPECT_TRUE(botMarker->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(botMarker->gameObject().activeSelf());
    Seconds(5);
    EXPECT_FALSE(botMarker->gameObject().activeSelf());

    Player()->Die();
    Seconds(2.2f);
    EXPECT_FALSE(hud->PlayerHud()->gameObject().activeSelf());
    gm->ResurrectPlayer();
    Frames(1);
    EXPECT_TRUE(hud->PlayerHud()->gameObject().activeSelf());
    // Three seconds is longer than the hiding delay, so a timer left over from the death would
    // have hidden the marker again by now.
    Seconds(3);
    EXPECT_TRUE(hud->PlayerHud()->gameObject().activeSelf())
        << "the death before the revive no longer counts";
}

}  // namespace

namespace {

// The revive offer and the result lie over the player's marker, where the tip's box is.
TEST_F(HudTest, TouchGuideTipHidesWhileARevivePanelOrTheResultIsOpenAndComesBackAfter) {
    StartFight();
    // Each panel gets a guide of its own, so the second round does not start from a tip the first
    // one left half done.
    for (GameObject* panel : {ui->resurrectObject, ui->resultObject}) {
        SCOPED_TRACE(panel->name());
        GameObject* root = GameObject::Create("Guide");
        auto* guide = root->AddComponent<UITouchGuide>();
        guide->box = GameObject::Create("Box", &root->transform())->AddComponent<platform::RectTransform>();
        guide->tips = GameObject::Create("Tips", &guide->box->transform())->AddComponent<platform::Text>();
        Seconds(0.5f);
        ASSERT_TRUE(guide->box->gameObject().activeSelf());
        panel->SetActive(true);
        Frames(1);
        EXPECT_FALSE(guide->box->gameObject().activeSelf());
        EXPECT_STREQ(guide->ShownKey(), "guide_hold_move") << "the tip is only out of sight";
        panel->SetActive(false);
        Frames(1);
        EXPECT_TRUE(guide->box->gameObject().activeSelf());
        // In its first frame back the box has its full size, so the return does not begin with a
        // shrunken tip.
        EXPECT_EQ(guide->box->transform().localScale().x, 1.0f);
        Destroy(root);
        // The frame lets the destroyed guide go before the next one is made.
        Frames(1);
    }
}

TEST_F(HudTest, TouchGuideWaitsForTheFirstMoveThenWalksThroughItsTips) {
    StartFight();
    GameObject* root = GameObject::Create("Guide");
    auto* guide = root->AddComponent<UITouchGuide>();
    guide->box = GameObject::Create("Box", &root->transform())->AddComponent<platform::RectTransform>();
    guide->tips = GameObject::Create("Tips", &guide->box->transform())->AddComponent<platform::Text>();
    Seconds(3);
    EXPECT_STREQ(guide->ShownKey(), "guide_hold_move") << "nothing moves on before the player does";
    // The player holds the pointer down: the ring leaves its defence.
    platform::Input::State().BeginFrame();
    // The button is pressed once and stays held for the whole walk through the tips; the frames
    // below inject nothing more.
    platform::Input::State().InjectMouseButton(0, true);
    Frames(1);
    ASSERT_FALSE(Player()->weaponControl->IsDefending());
    struct Step {
        float at;  // seconds after the first move
        const char* key;
    };
    float now = 0;
    // Times count from the first move, so each step waits only the difference: from 7.9 to 8.5 is
    // 0.6 s. An empty key means no tip is showing, as in the pauses between tips.
    for (Step step :
         {Step{7.9f, "guide_hold_move"}, Step{8.5f, ""}, Step{9.2f, "guide_release"},
          Step{11.2f, "guide_defend"}, Step{15.2f, ""}, Step{20.2f, "guide_attack"}, Step{25.2f, ""}}) {
        Seconds(step.at - now);
        now = step.at;
        EXPECT_STREQ(guide->ShownKey(), step.key) << step.at << " s";
    }
    platform::Input::State().BeginFrame();
    // The input state is shared through a static accessor, so a button left down could carry over
    // into the next test.
    platform::Input::State().InjectMouseButton(0, false);
}

}  // namespace
