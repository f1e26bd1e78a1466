// The match manager driven through whole matches on a real arena: placing the field, the states,
// deaths, the revive offer, the clock and what ends up in the ranking and the profile.
#include <set>
#include <utility>

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizedJson.h"
#include "match/Map.h"
#include "match/MatchFixture.h"

namespace {

class MatchFlowTest : public MatchFixture {
  protected:
    // Both ends are included and the deaths fall in one frame, in rising order. Places fill from
    // the bottom, so KillBots(1, 7) in a full field gives bot 1 place 8 and bot 7 place 2.
    void KillBots(int from, int to) {
        for (int i = from; i <= to; ++i) Bot(i)->Die();
    }
    // Places count from 1 and the result list from 0, so Place(1) reads index 0. A place nobody
    // has taken yet is there with isValid false. Place 0 would wrap round to a huge index.
    const RankingEntry& Place(int place) const { return ranking->Result()[static_cast<size_t>(place - 1)]; }
};

TEST_F(MatchFlowTest, LoadPlacesEightTopsOnDistinctPointsWithOnlyThePlayerRunning) {
    LoadMatch(3);
    // A set keeps equal positions once, so eight entries mean that no two tops share a spot.
    std::set<std::pair<float, float>> spots;
    for (Gyro* g : gm->Gyros()) spots.insert({g->transform().position().x, g->transform().position().z});
    EXPECT_EQ(spots.size(), 8u);
    EXPECT_EQ(gm->Gyros().front(), Player());
    EXPECT_FALSE(Player()->isBot);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Bot(i)->PlayerId(), i);
    EXPECT_TRUE(Player()->enabled());
    // The bots wait disabled until GetPlayersReady enables them.
    for (int i = 1; i < 8; ++i) EXPECT_FALSE(Bot(i)->enabled()) << i;
    EXPECT_FLOAT_EQ(Player()->DeathY(), gm->CurrentMap()->GetDeathY());
}

TEST_F(MatchFlowTest, StartGameRunsOnceSoEachDeathTakesOnePlace) {
    LoadMatch();
    StartMatch();
    // If the second call took effect, one death could be handled twice and fill place 7 as well as
    // place 8.
    gm->StartGame();
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning, "StartGame ignored"));
    Bot(5)->Die();
    EXPECT_TRUE(Place(8).isValid);
    EXPECT_EQ(Place(8).playerId, 5);
    EXPECT_FALSE(Place(7).isValid);
    EXPECT_EQ(log.sink().Count(platform::LogLevel::Error), 0);
}

TEST_F(MatchFlowTest, LastTopStandingIsThePlayerWhoWinsFirstPlaceAndTheProfileCountsIt) {
    LoadMatch();
    StartFight();
    // A bot's kill, to show that the profile counts the player's two kills and not all three.
    Bot(3)->AddKill(Bot(4));
    Player()->AddKill(Bot(1));
    Player()->AddKill(Bot(2));
    KillBots(1, 7);
    // The manager notices in its next update that one top is left, so the end needs a frame after
    // the deaths.
    Frames(1);
    EXPECT_EQ(gm->CurrentState(), GameState::GameEnded);
    for (int place = 8; place >= 2; --place) EXPECT_TRUE(Place(place).isValid) << place;
    EXPECT_EQ(Place(8).playerId, 1);
    EXPECT_EQ(Place(2).playerId, 7);
    EXPECT_TRUE(Place(1).isPlayer);
    EXPECT_EQ(ranking->PlayerRank(), 1);
    // Two kills at ten each make the 20 on top of the bonus for place 1.
    EXPECT_EQ(Place(1).GetBonusNubmer(), DataHelper::GetBonusEntry(1).bonus + 20);
    PlayerData& profile = PlayerData::Instance();
    EXPECT_EQ(profile.gameCount, 1);
    EXPECT_EQ(profile.winCount, 1);
    EXPECT_EQ(profile.killCount, 2);
    EXPECT_EQ(profile.maxKillInOneGame, 2);
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("Player"));
    // After a win the result screen comes up about two seconds later: still hidden at 1.9 s, shown
    // at 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(ui->resultObject->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ui->resultObject->activeSelf());
}

TEST_F(MatchFlowTest, PendingReviveHoldsTheEndAndDecliningLetsTheLastBotWin) {
    LoadMatch();
    StartFight();
    // Six bots take places 8 to 3. Bot 1 stays alive, so the player's open offer is all that keeps
    // the match from ending.
    KillBots(2, 7);
    Player()->Die();
    Frames(2);
    EXPECT_EQ(gm->CurrentState(), GameState::GameStarted);
    EXPECT_TRUE(resurrect->IsOfferOpen());
    // Declining makes the loss final at once and gives the player place 2; bot 1 is crowned in the
    // following frame.
    resurrect->Answer(false);
    EXPECT_TRUE(Place(2).isPlayer);
    Frames(1);
    EXPECT_EQ(gm->CurrentState(), GameState::GameEnded);
    EXPECT_EQ(Place(1).playerId, 1);
    EXPECT_EQ(PlayerData::Instance().winCount, 0);
    EXPECT_EQ(PlayerData::Instance().gameCount, 1);
    Frames(1);
    EXPECT_TRUE(ui->resultObject->activeSelf());
}

TEST_F(MatchFlowTest, ReviveOfferTimesOutInRealSecondsEvenWhenGameTimeStands) {
    LoadMatch();
    StartFight();
    Player()->Die();
    Frames(1);
    ASSERT_TRUE(resurrect->IsOfferOpen());
    // With game time stopped, the offer can run down in unscaled time alone. It is open at 2.9 s
    // and closed at 3.1 s.
    Time::SetTimeScale(0);
    Seconds(2.9f);
    EXPECT_TRUE(resurrect->IsOfferOpen());
    Seconds(0.2f);
    Time::SetTimeScale(1);
    EXPECT_FALSE(resurrect->IsOfferOpen());
    EXPECT_TRUE(gm->PlayerLost());
    EXPECT_TRUE(Place(8).isPlayer);
}

TEST_F(MatchFlowTest, TakenReviveBringsThePlayerBackOnceAndTheSecondDeathIsFinal) {
    LoadMatch();
    StartFight();
    Player()->Die();
    Frames(1);
    resurrect->Answer(true);
    EXPECT_FALSE(Player()->IsDead());
    EXPECT_FALSE(gm->WaitingPlayerResurrect());
    // A death that is taken back uses up no place, so place 8 is still free for the second one.
    EXPECT_FALSE(Place(8).isValid);
    Player()->Die();
    Frames(1);
    // The second death brings no new offer, and the place is given straight away.
    EXPECT_FALSE(ui->resurrectObject->activeSelf());
    EXPECT_TRUE(Place(8).isPlayer);
    // After a final loss the result screen follows in about one second, where a win takes about
    // two.
    Seconds(0.9f);
    EXPECT_FALSE(ui->resultObject->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(ui->resultObject->activeSelf());
}

// A revive video can end after its moment has passed; the answer must then change nothing.
TEST_F(MatchFlowTest, LateReviveAfterTheMatchEndedOrTheLossWasCountedDoesNothing) {
    struct Case {
        const char* name;
        void (*closeTheOffer)(MatchFlowTest&);
    };
    const Case cases[] = {
        {"clock ran out", [](MatchFlowTest& t) { t.gm->OnTimeIsUp(); }},
        {"loss processed", [](MatchFlowTest& t) { t.gm->OnPlayerGiveUpResurrect(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the case a match of its own; the SetUp and TearDown that gtest calls still frame
        // the whole test.
        TearDown();
        SetUp();
        LoadMatch();
        StartFight();
        Player()->Die();
        Frames(1);
        int games = PlayerData::Instance().gameCount;
        // The comma runs closeTheOffer first and reads the state after it, so `before` is the
        // state the late revive must leave as it is.
        GameState before = (c.closeTheOffer(*this), gm->CurrentState());
        gm->ResurrectPlayer();
        EXPECT_TRUE(Player()->IsDead());
        EXPECT_EQ(gm->CurrentState(), before);
        // Closing the offer counts one game, and the late answer must not add a second.
        EXPECT_EQ(PlayerData::Instance().gameCount, games + 1);
    }
}

TEST_F(MatchFlowTest, ClockRunningOutWhileReviveIsPendingCrownsALivingTopAndLeavesPlaceOneOpen) {
    LoadMatch();
    StartFight();
    // Bot 4 holds the most pieces among the living, which puts it ahead of the other bots when
    // time runs out.
    SetWeaponCount(Bot(4), 6);
    Player()->Die();
    Frames(1);
    gm->OnTimeIsUp();
    EXPECT_EQ(gm->CurrentState(), GameState::GameEnded);
    EXPECT_TRUE(gm->PlayerLost());
    EXPECT_EQ(Place(2).playerId, 4);
    // The best living bot gets place 2 and place 1 stays invalid. PlayerRank is 0 because the
    // player holds no place in the list.
    EXPECT_FALSE(Place(1).isValid);
    EXPECT_EQ(ranking->PlayerRank(), 0);
}

TEST_F(MatchFlowTest, TimeUpRanksSurvivorsByWeaponsAndNeverCrownsATopThatJustDied) {
    LoadMatch();
    StartFight();
    // Bots 1 to 6 keep as many pieces as their number. Bot 7 is raised to 20 and the player gets
    // 10, so the living order without bot 7 is player, 6, 5, 4, 3, 2, 1.
    for (int i = 1; i < 8; ++i) SetWeaponCount(Bot(i), i);
    SetWeaponCount(Bot(7), 20);
    SetWeaponCount(Player(), 10);
    // Gives the board time to sort, so that bot 7 stands at its head when it dies.
    Seconds(1.5f);
    ASSERT_EQ(board->Elements().front()->GetGyro(), Bot(7));
    // Dies and the clock runs out before the board has looked again.
    Bot(7)->Die();
    // The death has already put bot 7 in place 8. The ranking must go by who is alive now and not
    // by the board's last order, which still begins with bot 7.
    gm->OnTimeIsUp();
    EXPECT_TRUE(Place(1).isPlayer);
    EXPECT_EQ(PlayerData::Instance().winCount, 1);
    EXPECT_EQ(Place(2).playerId, 6);
    EXPECT_EQ(Place(7).playerId, 1);
    EXPECT_EQ(Place(8).playerId, 7);
}

TEST_F(MatchFlowTest, ClockShowsTwoThirtyAtStartAndZeroAfterALongFinalFrame) {
    LoadMatch();
    StartMatch();
    ui->gamePlayObject->SetActive(true);
    timeManager->SetTimer(150);
    EXPECT_EQ(ui->timer->timeText, "2:30");
    // Longer than the countdown, so the clock is running before it is cut down to one second.
    Seconds(4.1f);
    ASSERT_TRUE(timeManager->IsRunning());
    timeManager->SetTimer(1);
    Frames(1);
    // A hitch at a raised time scale carries the clock well past zero in one frame.
    Time::SetTimeScale(10);
    // 0.3 s at scale 10 is 3 s of game time, while less than one second is left. The label must
    // stop at 0:00 and not show a negative time.
    Frames(1, 0.3f);
    Time::SetTimeScale(1);
    EXPECT_EQ(ui->timer->timeText, "0:00");
    EXPECT_EQ(gm->CurrentState(), GameState::GameEnded);
}

TEST_F(MatchFlowTest, ClockRunningOutAfterTheMatchWasDecidedCountsNothingTwice) {
    LoadMatch();
    StartFight();
    KillBots(1, 7);
    Frames(1);
    ASSERT_EQ(PlayerData::Instance().winCount, 1);
    // The win has been counted already, so the late clock must add neither a game nor a win.
    gm->OnTimeIsUp();
    EXPECT_EQ(PlayerData::Instance().gameCount, 1);
    EXPECT_EQ(PlayerData::Instance().winCount, 1);
}

TEST_F(MatchFlowTest, WeaponWavesFollowTheCountdownAndStopAtTheEnd) {
    LoadMatch();
    spawner->spawnInteval = 3;
    spawner->spawnCount = 5;
    StartMatch();
    // These 30 lie there as soon as the match starts; the waves of five come on top of them.
    EXPECT_EQ(CountObjectsNamed("LoosePiece"), 30);
    Seconds(2.5f);
    EXPECT_FALSE(spawner->IsSpawning());
    EXPECT_EQ(CountObjectsNamed("LoosePiece"), 30);
    ASSERT_TRUE(world->RunUntil([&] { return spawner->IsSpawning(); }, 120));
    // The first wave comes a full interval after spawning starts: nothing new at 2.9 s, 35 pieces
    // at 3.1 s and 40 at 6.1 s.
    Seconds(2.9f);
    EXPECT_EQ(CountObjectsNamed("LoosePiece"), 30);
    Seconds(0.2f);
    EXPECT_EQ(CountObjectsNamed("LoosePiece"), 35);
    Seconds(3.0f);
    EXPECT_EQ(CountObjectsNamed("LoosePiece"), 40);
    KillBots(1, 7);
    Frames(1);
    ASSERT_EQ(gm->CurrentState(), GameState::GameEnded);
    // Long enough for three more waves, which would bring the count to 55 if spawning went on.
    Seconds(10);
    EXPECT_EQ(CountObjectsNamed("LoosePiece"), 40);
    EXPECT_FALSE(items->IsStarted());
}

TEST_F(MatchFlowTest, JoiningListsEveryTopThenStartsTheCountdownWhichFreesTheControls) {
    LoadMatch();
    gm->GetPlayersReady();
    for (int i = 1; i < 8; ++i) EXPECT_TRUE(Bot(i)->enabled());
    Frames(1);
    EXPECT_EQ(joining->ProgressText(), "1/8");
    const std::string joined = Kesto::Localization::KestoLocalization::GetText(
        Kesto::Localization::LocalizedJson::Keys::JOINED_BATTLE);
    // With an empty text the ends_with check below would prove little.
    ASSERT_FALSE(joined.empty());
    EXPECT_TRUE(joining->LastLine().ends_with("</color> " + joined)) << joining->LastLine();
    // All eight are listed, yet the state is still GameLoaded: the countdown starts a moment after
    // the last line.
    Seconds(3.6f);
    EXPECT_EQ(joining->ProgressText(), "8/8");
    EXPECT_EQ(gm->CurrentState(), GameState::GameLoaded);
    ASSERT_TRUE(world->RunUntil([&] { return gm->CurrentState() == GameState::GameStarted; }, 60));
    EXPECT_FALSE(ui->playerJoiningObject->activeSelf());
    EXPECT_EQ(countDown->Content(), "3");
    EXPECT_FALSE(Player()->controlEnabled);
    // Controls stay locked while the numbers run and are freed at about three seconds, together
    // with the clock and the items.
    Seconds(2.9f);
    EXPECT_FALSE(Player()->controlEnabled);
    Seconds(0.2f);
    EXPECT_EQ(countDown->Content(), Kesto::Localization::KestoLocalization::GetText(
                                        Kesto::Localization::LocalizedJson::Keys::START_GO));
    for (Gyro* g : gm->Gyros()) EXPECT_TRUE(g->controlEnabled);
    EXPECT_TRUE(timeManager->IsRunning());
    EXPECT_TRUE(items->IsStarted());
    Seconds(1.0f);
    EXPECT_FALSE(ui->countDownObject->activeSelf());
}

}  // namespace
