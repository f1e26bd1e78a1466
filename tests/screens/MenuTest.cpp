// The menu over the real game scene, headless: what it applies when the arena is ready (login days,
// the last match's experience, new skins), the name field, the skin list and the settings, all
// driven through the event system.
#include <gtest/gtest.h>

#include <string>

#include "audio/MusicPlayer.h"
#include "audio/VibrationManager.h"
#include "combat/Gyro.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/TextInput.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/DataHelper.h"
#include "screens/UINewSkinUnlocked.h"
#include "screens/UIPlayerRankInfo.h"
#include "screens/UISettings.h"
#include "screens/UISkinElement.h"
#include "screens/UISkinList.h"
#include "support/MenuHarness.h"
#include "ui/PoolingScrollRect.h"
#include "ui/UIToggleButton.h"
#include "visuals/MenuTexts.h"

namespace {

using Ticks = std::int64_t;
// Every date in these tests is a whole multiple of this, so going back some days is plain
// subtraction, as in kToday - 3 * kDay.
constexpr Ticks kDay = MenuUIManager::TICKS_PER_DAY;
// 24 December 2026 as ticks of its local midnight.
constexpr Ticks kToday = 739973 * kDay;

// SetUp makes the harness but does not load the game. A test can therefore put a profile in the
// store or set the static hand-over fields first, and then call LoadGame to see what the menu
// makes of them.
class MenuTest : public ::testing::Test {
  protected:
    // The date is pinned before any load, because the menu compares it with the last login while
    // the game loads. With the real date the login counts would depend on the day the tests run.
    void SetUp() override {
        h = std::make_unique<MenuHarness>("menu");
        MenuUIManager::today = [] { return kToday; };
    }
    void TearDown() override { h.reset(); }
    // The profile as a new run finds it in the store.
    static void Store(const std::function<void(PlayerData&)>& change) {
        // The change is made on the live profile and the whole profile is saved, so fields a test
        // set earlier go to the store as well. The function has to return void for ASSERT_TRUE to
        // be usable in it.
        PlayerData& p = PlayerData::Instance();
        change(p);
        ASSERT_TRUE(p.SaveToJson(PlayerData::JSON_DATA_KEY));
    }
    static PlayerData& Profile() { return PlayerData::Instance(); }
    // Gives 0 both when there is no stored profile and when the profile has no login date, so 0
    // reads as "never saved".
    static Ticks StoredLogin() {
        auto stored = MenuHarness::StoredProfile();
        return stored ? stored->value("lastLoginDate", Ticks{0}) : 0;
    }
    // Looks the menu up on each call, so it also works after a Reload. It dereferences the result,
    // so a load must have succeeded before.
    MenuUIManager& Menu() { return *MenuHarness::Menu(); }

    std::unique_ptr<MenuHarness> h;
};

// The expected day number can be checked by hand: 2025 full years are 739125 days and 491 leap
// days, and 24 December is 357 days after 1 January, which gives 739973.
TEST(MenuDateTest, TicksCountWholeDaysFromTheFirstOfJanuaryOfYearOne) {
    std::tm noon{};
    noon.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 11 is December. Noon together with a tm_isdst of -1 keeps an hour
    // of summer time from moving the date to a neighbouring day.
    noon.tm_mon = 11;
    noon.tm_mday = 24;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    EXPECT_EQ(MenuUIManager::LocalDateTicks(std::mktime(&noon)), kToday);
    // Now 1 January 2001, with exactly 2000 full years before it. Of these, 500 are divisible by
    // 4; taking off 20 centuries and adding back the 5 divisible by 400 leaves 485 leap days.
    noon.tm_mday = 1;
    noon.tm_mon = 0;
    noon.tm_year = 2001 - 1900;
    // 2000 years of 365 days and 485 leap days.
    EXPECT_EQ(MenuUIManager::LocalDateTicks(std::mktime(&noon)), (2000 * 365 + 485) * kDay);
}

struct LoginCase {
    const char* name;
    Ticks last;     // 0: never
    int daysAfter;  // consecutive days after the load, from 2
    // The login date in the store after the load; 0 means the load saved nothing.
    Ticks storedAfter;
};
// Each row starts from a count of 2. Only a last login exactly one day back raises it to 3; after
// three days the count stays at 2 and is not reset, though the new date is stored.
const LoginCase kLogins[] = {
    {"FirstRunRecordsTodayWithoutSaving", 0, 2, 0},
    {"YesterdayCountsOneMoreDay", kToday - kDay, 3, kToday},
    {"TodayAgainChangesNothing", kToday, 2, kToday},
    {"AGapKeepsTheCountAndRecordsToday", kToday - 3 * kDay, 2, kToday},
};

class LoginDays : public MenuTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginDays, AreCountedByCalendarDay) {
    const LoginCase& c = GetParam();
    // Set on the live profile for each row, including the first run, where nothing is stored and
    // the count must still be 2 after the load.
    Profile().consecutiveLoginDays = 2;
    Profile().lastLoginDate = c.last;
    // The empty change still saves the two fields set just above. The first-run row skips this, so
    // a stored date of 0 at the end shows that the load itself did not save.
    if (c.last != 0) Store([](PlayerData&) {});
    ASSERT_TRUE(h->LoadGame());
    EXPECT_EQ(Profile().consecutiveLoginDays, c.daysAfter);
    EXPECT_EQ(Profile().lastLoginDate, kToday);
    EXPECT_EQ(StoredLogin(), c.storedAfter);
    // A second load the same day counts nothing more.
    ASSERT_TRUE(h->Reload());
    EXPECT_EQ(Profile().consecutiveLoginDays, c.daysAfter);
}

// The name of a row becomes part of the test's name, so it must be unique within the table and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Days, LoginDays, ::testing::ValuesIn(kLogins),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExpCase {
    const char* name;
    int rank, rankExp, kingStars, gained;
    int rankAfter, rankExpAfter, kingStarsAfter, rankUps;
};
// In the second row 70 + 30 fills the 100 of rank 1 exactly, which gives rank 2 with nothing left
// over. In the third, 90 + 140 = 230 passes 100 for rank 1 and 122 for rank 2 and leaves 8 at rank
// 3. At rank 35 a full bar adds a king's star instead, and this counts as one rank-up shown.
const ExpCase kExp[] = {
    {"WithinTheRank", 1, 10, 0, 30, 1, 40, 0, 0},   {"ExactlyFillingTheRank", 1, 70, 0, 30, 2, 0, 0, 1},
    {"ThroughTwoRanks", 1, 90, 0, 140, 3, 8, 0, 2}, {"AtTheTopAKingsStar", 35, 3000, 4, 100, 35, 8, 5, 1},
    {"NothingGained", 4, 12, 0, 0, 4, 12, 0, 0},
};

class MatchExperience : public MenuTest, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(MatchExperience, IsAddedToTheRankAndStoredWhenTheMenuComesUp) {
    const ExpCase& c = GetParam();
    // Written to the store before the load, so the gain is added to a rank that was read back and
    // not just left in memory.
    Store([&](PlayerData& p) {
        p.rank = c.rank;
        p.rankExp = c.rankExp;
        p.kingStars = c.kingStars;
    });
    // A static field carries the gain from the match to the menu. The load must set it back to 0,
    // or the next menu would add the same gain again.
    DataHelper::playerExp = c.gained;
    ASSERT_TRUE(h->LoadGame());
    EXPECT_EQ(DataHelper::playerExp, 0) << "the experience is handed over once";
    // The gain is counted in over many frames, so the stored values are read only once the count
    // is over, with 600 frames as the limit.
    ASSERT_TRUE(h->RunUntil([&] { return !Menu().rankInfo->Counting(); }, 60 * 10))
        << "the count never ended";
    auto stored = MenuHarness::StoredProfile();
    ASSERT_TRUE(stored);
    // The fallback values are ones no row expects, so a field missing from the store fails the
    // test instead of passing as a 0.
    EXPECT_EQ(stored->value("rank", 0), c.rankAfter);
    EXPECT_EQ(stored->value("rankExp", -1), c.rankExpAfter);
    EXPECT_EQ(stored->value("kingStars", -1), c.kingStarsAfter);
    EXPECT_EQ(Menu().RankUpsShown(), c.rankUps);
}

INSTANTIATE_TEST_SUITE_P(Gains, MatchExperience, ::testing::ValuesIn(kExp),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, TwoSkinsUnlockedAtOnceArePresentedOnePerLoad) {
    ASSERT_TRUE(h->LoadGame());
    EXPECT_FALSE(Menu().newSkinUnlocked->gameObject().activeSelf()) << "skins owned at the start are no news";
    // A match that passes both knock-out goals (10 and 50).
    Profile().killCount = 60;
    std::vector<int> presented;
    // One load more than there are skins: the third must present nothing, otherwise the list would
    // get a third entry and differ from {3, 5}.
    for (int load = 0; load < 3; ++load) {
        ASSERT_TRUE(h->Reload()) << "load " << load;
        h->Frames(40);
        UINewSkinUnlocked* popup = Menu().newSkinUnlocked;
        // A load without a popup is not a failure here. If one is missing that should have come,
        // the comparison after the loop finds it.
        if (!popup->gameObject().activeSelf()) continue;
        ASSERT_NE(popup->Data(), nullptr);
        presented.push_back(popup->Data()->skinId);
        EXPECT_FALSE(Menu().TitleInFront()) << "the popup takes the touches";
        h->Click(*popup->closeButton);
        // The popup may stay active for some frames after the click, so the title is checked only
        // when it has gone.
        ASSERT_TRUE(h->RunUntil([&] { return !popup->gameObject().activeSelf(); }, 60));
        EXPECT_TRUE(Menu().TitleInFront());
    }
    EXPECT_EQ(presented, (std::vector<int>{3, 5})) << "display order: the 10 goal first";
}

TEST_F(MenuTest, UsingTheNewSkinWearsItAndStoresIt) {
    ASSERT_TRUE(h->LoadGame());
    // 12 passes the goal of 10 but not the one of 50, so skin 3 is the only one to present.
    Profile().killCount = 12;
    ASSERT_TRUE(h->Reload());
    h->Frames(40);
    UINewSkinUnlocked* popup = Menu().newSkinUnlocked;
    ASSERT_TRUE(popup->gameObject().activeSelf());
    std::vector<platform::Button*> buttons;
    popup->gameObject().GetComponentsInChildren(buttons);
    platform::Button* use = nullptr;
    // The button is picked by the name of its object, so renaming it in the scene makes the
    // assertion below fail.
    for (auto* b : buttons)
        if (b->gameObject().name() == "UseButton") use = b;
    ASSERT_NE(use, nullptr);
    h->Click(*use);
    h->Frames(30);
    // The choice has to arrive in three places: the live profile, the store and the top standing
    // in the arena.
    EXPECT_EQ(Profile().skinId, 3);
    EXPECT_EQ(MenuHarness::StoredProfile()->value("skinId", 0), 3);
    EXPECT_EQ(GameManager::instance->PlayerGyro()->Skin(), 3);
    EXPECT_TRUE(GameManager::instance->PlayerGyro()->gameObject().activeSelf());
}

TEST_F(MenuTest, TheNameFieldStoresWhatIsTypedAndAnEmptyNameBecomesTheDefault) {
    ASSERT_TRUE(h->LoadGame());
    platform::InputField& field = *Menu().nameText;
    const std::string fallback = MenuTexts::Get("player_default_name");
    EXPECT_EQ(field.text(), fallback) << "a nameless player sees the default name";
    auto before = MenuHarness::StoredProfile();
    // Both outcomes are fine: no profile stored yet, or a stored one whose name is still empty.
    // The default name must not have been written into it.
    EXPECT_TRUE(!before || before->value("displayName", std::string()).empty()) << "showing it saves nothing";

    struct Edit {
        std::string typed;
        std::string stored;
    };
    // The first edit shows that tags are stored letter for letter. The second commits nothing into
    // a cleared field, so the default name is what gets shown, stored and given to the top.
    for (const Edit& e : {Edit{"Ace <b>x</b>", "Ace <b>x</b>"}, Edit{"", fallback}}) {
        h->Click(field);
        ASSERT_TRUE(field.isFocused());
        // Cleared first, so that the committed text is all the field holds when Return ends the
        // edit.
        field.SetText("");
        platform::TextInput::Commit(e.typed);
        h->Frames(1);
        h->TapKey(platform::KeyCode::Return);
        EXPECT_FALSE(field.isFocused());
        // Focus alone would not prove enough, since the same key press could also reach the menu
        // and start the match.
        EXPECT_EQ(MenuHarness::State(), GameState::GameLoaded)
            << "the Return that ends the edit starts nothing";
        EXPECT_EQ(field.text(), e.stored);
        EXPECT_EQ(MenuHarness::StoredProfile()->value("displayName", std::string()), e.stored);
        EXPECT_EQ(GameManager::instance->PlayerGyro()->PlayerName(), e.stored);
    }
    EXPECT_FALSE(field.textComponent->supportRichText) << "tags in a name are shown, not applied";
}

TEST_F(MenuTest, TheSkinListFocusesTheSkinInUseAndOffersOnlyUnlockedSkins) {
    Store([](PlayerData& p) {
        p.killCount = 10;  // the blue top (third in the list) is unlocked
        p.skinId = 3;
    });
    ASSERT_TRUE(h->LoadGame());
    UISkinList& list = *Menu().skinList;
    std::vector<platform::Button*> buttons;
    Menu().menuObject->GetComponentsInChildren(buttons);
    // Returns the first button whose object has this name. The null is cast because both returns
    // of a lambda without a stated type must have the same type.
    auto named = [&](const char* name) {
        for (auto* b : buttons)
            if (b->gameObject().name() == name) return b;
        return static_cast<platform::Button*>(nullptr);
    };
    h->Click(*named("SkinButton"));
    h->Frames(40);
    ASSERT_TRUE(list.Shown());
    EXPECT_FALSE(Menu().TitleInFront());
    // Indices count from 0, so 2 is the third card, which shows skin 3.
    EXPECT_EQ(list.SnapIndex(), 2);
    // The arena's top is hidden while the list is open; the end of the test checks that it comes
    // back.
    EXPECT_FALSE(GameManager::instance->PlayerGyro()->gameObject().activeSelf());
    GameObject* card = list.poolingScroll->GetVisibleItem(2);
    ASSERT_NE(card, nullptr);
    auto* element = card->GetComponent<UISkinElement>();
    EXPECT_TRUE(element->Focused());
    EXPECT_TRUE(element->selectedObject->activeSelf()) << "the skin in use is marked";
    EXPECT_TRUE(list.selectButton->gameObject().activeSelf());

    // One card to the left: the second skin needs seven login days.
    Vector2 centre = MenuHarness::CentreOf(*list.poolingScroll);
    // Dragging the content to the right brings the left neighbour to the middle, so the index goes
    // from 2 to 1. The frames after it let the list settle on the card.
    h->Drag(centre, {300, 0}, 90);
    h->Frames(120);
    EXPECT_EQ(list.SnapIndex(), 1);
    EXPECT_FALSE(list.selectButton->gameObject().activeSelf()) << "a locked skin cannot be chosen";
    auto* locked = list.poolingScroll->GetVisibleItem(1)->GetComponent<UISkinElement>();
    EXPECT_TRUE(locked->lockObject->activeSelf());
    EXPECT_EQ(locked->unlockCondition->text, MenuTexts::Get("log_in_7_days"));
    EXPECT_EQ(locked->progressText->text, "0/7");

    // Back on the skin in use: choosing it saves and rebuilds nothing, and the list still closes.
    h->Drag(centre, {-300, 0}, 90);
    h->Frames(120);
    ASSERT_EQ(list.SnapIndex(), 2);
    // The same pointer afterwards shows that the top was not built anew, and the same stored text
    // shows that no field of the profile changed.
    Gyro* before = GameManager::instance->PlayerGyro();
    std::string stored = *StorageUtility::LoadText(PlayerData::JSON_DATA_KEY);
    h->Click(*list.selectButton);
    h->Frames(40);
    EXPECT_FALSE(list.gameObject().activeSelf());
    EXPECT_TRUE(Menu().TitleInFront());
    EXPECT_EQ(GameManager::instance->PlayerGyro(), before);
    EXPECT_TRUE(before->gameObject().activeSelf());
    EXPECT_EQ(*StorageUtility::LoadText(PlayerData::JSON_DATA_KEY), stored);
}

TEST_F(MenuTest, ARecordConditionShowsTheBestSoFar) {
    // 12 is above the five this skin asks for, so the test also shows that the record is printed
    // as it is and not cut off at the goal.
    Store([](PlayerData& p) { p.maxKillInOneGame = 12; });
    ASSERT_TRUE(h->LoadGame());
    Menu().Button_ShowSkinList();
    h->Frames(40);
    UISkinList& list = *Menu().skinList;
    // The dark top (fifth in the list) asks for a best of five knock-outs in one match.
    list.poolingScroll->ScrollToItemAtIndex(4, false);
    h->Frames(2);
    auto* element = list.poolingScroll->GetVisibleItem(4)->GetComponent<UISkinElement>();
    // The card shows either the record or the progress, not both, and this kind of condition takes
    // the record.
    EXPECT_TRUE(element->record->gameObject().activeSelf());
    EXPECT_FALSE(element->unlockProgress->gameObject().activeSelf());
    EXPECT_EQ(element->record->text, MenuTexts::Get("best_record") + "12");
}

TEST_F(MenuTest, SwitchesApplyAtOnceAndSurviveARestart) {
    ASSERT_TRUE(h->LoadGame());
    Menu().Button_ShowSettings();
    h->Frames(40);
    UISettings& settings = *Menu().settings;
    auto* music = Kesto::Audio::MusicPlayer::Instance();
    ASSERT_NE(music, nullptr);
    // Started by hand, so that the check for silence after the click has something to stop.
    music->PlayCurrentMusic();

    h->Click(*settings.audioToggle);
    EXPECT_FALSE(Profile().audioEnabled);
    EXPECT_FALSE(settings.audioToggle->isOn());
    EXPECT_FALSE(music->IsPlaying()) << "the music stops at once";
    h->Click(*settings.vibrationToggle);
    EXPECT_FALSE(VibrationManager::instance->vibrationEnabled);
    h->Click(*settings.musicToggle);
    // This switch is read through UISettings, while the other two are checked in the profile and
    // the vibration manager.
    EXPECT_FALSE(UISettings::MusicEnabled());

    // Closed before any other save: the switches are stored all the same.
    auto stored = MenuHarness::StoredProfile();
    ASSERT_TRUE(stored);
    // The fallback is true, so a switch missing from the store fails the test.
    EXPECT_FALSE(stored->value("audioEnabled", true));
    EXPECT_FALSE(stored->value("vibrationEnabled", true));
}

}  // namespace
