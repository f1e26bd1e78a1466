/*
 * Builds a World with the managers and screens a match needs, and lets a test push that match
 * forward by hand. SetUp registers the templates and scenes, LoadMatch creates and wires the
 * objects and waits for GameLoaded, and StartMatch or StartFight carries the state on to
 * GameStarted. The order matters, because the later steps use the registrations and pointers left
 * by the earlier ones. Those pointers belong to the world, so a test that repeats TearDown and
 * SetUp must call LoadMatch again before it uses them.
 */
#pragma once
// A fresh world and run for match tests: shipped content and tables, an empty preference store, the
// project's layers, and plain tops (a real Gyro with a ring, no physics body or skin) to stand in for
// the full top template, so deaths and weapon counts are set directly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponUnit.h"
#include "effects/ItemManager.h"
#include "match/ArenaLoader.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/MovingObject.h"
#include "match/RankingManager.h"
#include "match/TimeManager.h"
#include "match/WeaponSpawner.h"
#include "platform/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Content.h"
#include "platform/services/TempDir.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "screens/GameUIManager.h"
#include "screens/UICountDown.h"
#include "screens/UIGameResult.h"
#include "screens/UIJoining.h"
#include "screens/UIRealtimeRankingBoard.h"
#include "screens/UIRealtimeRankingElement.h"
#include "screens/UIResurrect.h"
#include "screens/UITimer.h"
#include "support/GameRun.h"

class MatchFixture : public ::testing::Test {
  public:
    static constexpr const char* TOP = "TestPlainTop";
    static constexpr const char* PIECE = "TestLoosePiece";
    static constexpr const char* EMPTY_SCENE = "TestEmptyScene";

  public:
    // Must work more than once per fixture object: some tests call TearDown and SetUp in a loop to
    // get a fresh match for each case.
    void SetUp() override {
        ResetRun();
        world = std::make_unique<World>();
        // A fixed seed makes the random draws of a test repeat from run to run.
        Random::InitState(4242);
        Layers::DefineProjectLayers();
        ASSERT_TRUE(platform::PlayerPrefs::Open(dir / "prefs.sqlite"));
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        ASSERT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();
        World::RegisterTemplate(TOP, [] {
            GameObject* top = GameObject::Create("Top");
            top->SetLayer(Layers::Gyro());
            Gyro* gyro = top->AddComponent<Gyro>();
            GameObject* ring = GameObject::Create("Ring", &top->transform());
            gyro->weaponControl = ring->AddComponent<WeaponControl>();
            // The link is set in both directions by hand: the top knows its ring, and the ring
            // knows its owner.
            gyro->weaponControl->owner = gyro;
            return top;
        });
        World::RegisterTemplate(PIECE, [] { return GameObject::Create("LoosePiece"); });
        SceneManager::Register(EMPTY_SCENE, [](Scene&) {});
        ArenaLoader::RegisterArenaScenes();
    }

    void TearDown() override {
        // Unloading runs every OnDestroy, so no singleton or static event points into the dead world.
        world->LoadSceneNow(EMPTY_SCENE);
        // The event is static and outlives the world, so listeners left in it would be called by
        // the next test.
        MovingObject::startMovingEvent.Clear();
        world.reset();
        EndGameRun();
    }

    static void ResetRun() { ResetGameRun(); }

    // The game scene's singletons and screens, wired as the game scene wires them, with arena `mapId`
    // loaded and its eight tops placed.
    void LoadMatch(int mapId = 1) {
        // Chosen before GameManager exists, with the random map switched off, so that `mapId`
        // decides the arena.
        PlayerData::Instance().randomMap = false;
        PlayerData::Instance().mapId = mapId;
        GameObject* host = GameObject::Create("Game");
        gm = host->AddComponent<GameManager>();
        gm->gyroBasePrefab = TOP;
        timeManager = host->AddComponent<TimeManager>();
        ranking = host->AddComponent<RankingManager>();
        spawner = host->AddComponent<WeaponSpawner>();
        spawner->weaponPrefab = PIECE;
        items = host->AddComponent<ItemManager>();
        ui = host->AddComponent<GameUIManager>();
        ui->gamePlayObject = GameObject::Create("GamePlay");
        // Timer and Ranking are made as children of this object, so they stay inactive with it
        // until it is shown.
        ui->gamePlayObject->SetActive(false);
        GameObject* timerObject = GameObject::Create("Timer", &ui->gamePlayObject->transform());
        ui->timer = timerObject->AddComponent<UITimer>();
        board = GameObject::Create("Ranking", &ui->gamePlayObject->transform())
                    ->AddComponent<UIRealtimeRankingBoard>();
        ui->rankingBoard = board;
        ui->playerJoiningObject = Hidden<UIJoining>("Joining", joining);
        ui->countDownObject = Hidden<UICountDown>("CountDown", countDown);
        // Carries the end of the countdown to GameManager; StartFight waits for the clock that
        // runs from then on.
        countDown->onFinished.Add(gm, &GameManager::OnCountDownComplete);
        ui->resurrectObject = Hidden<UIResurrect>("Resurrect", resurrect);
        ui->resultObject = Hidden<UIGameResult>("Result", result);
        // No frame runs before this point, so the fields set after AddComponent are in place when
        // updates begin. The wait is bounded: a load that does not finish fails the test instead
        // of hanging it.
        ASSERT_TRUE(world->RunUntil([&] { return gm->CurrentState() == GameState::GameLoaded; }, 30));
        ASSERT_EQ(gm->Gyros().size(), 8u);
    }

    // Returns the object for the GameUIManager field and hands the typed component back through
    // `component`.
    template <class T>
    static GameObject* Hidden(const char* name, T*& component) {
        GameObject* o = GameObject::Create(name);
        component = o->AddComponent<T>();
        o->SetActive(false);
        return o;
    }

    // Start pressed and joining skipped: countdown running, tops placed, state GameStarted.
    void StartMatch() {
        gm->GetPlayersReady();
        // Left active, the joining screen would list the tops for several seconds and then start
        // the game itself.
        ui->playerJoiningObject->SetActive(false);
        gm->StartGame();
        ASSERT_EQ(gm->CurrentState(), GameState::GameStarted);
    }

    // Start pressed, the countdown over: the fight runs.
    void StartFight() {
        StartMatch();
        // A failed ASSERT leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(world->RunUntil([&] { return timeManager->IsRunning(); }, 400));
    }

    Gyro* Player() const { return gm->PlayerGyro(); }
    // Index 0 is the player, so the bots are 1 to 7.
    Gyro* Bot(int i) const { return gm->Gyros()[static_cast<size_t>(i)]; }

    // Null until LoadMatch has run.
    GameManager* gm = nullptr;
    TimeManager* timeManager = nullptr;
    RankingManager* ranking = nullptr;
    WeaponSpawner* spawner = nullptr;
    ItemManager* items = nullptr;
    GameUIManager* ui = nullptr;
    UIRealtimeRankingBoard* board = nullptr;
    UIJoining* joining = nullptr;
    UICountDown* countDown = nullptr;
    UIResurrect* resurrect = nullptr;
    UIGameResult* result = nullptr;

    void Frames(int n, float dt = 1.0f / 60.0f) { world->RunFrames(n, dt); }
    // Adding a half rounds to the nearest frame: 0.05 s at 60 frames per second gives 3, even if
    // the division lands just below it.
    void Seconds(float s, float dt = 1.0f / 60.0f) { world->RunFrames(static_cast<int>(s / dt + 0.5f), dt); }

    Gyro* MakeTop(const std::string& name, bool bot) {
        Gyro* g = Instantiate(TOP, Vector3(0), Quaternion(1, 0, 0, 0))->GetComponent<Gyro>();
        g->SetPlayerName(name);
        g->isBot = bot;
        return g;
    }

    // Gives the top's ring exactly n pieces.
    static void SetWeaponCount(Gyro* g, int n) {
        // `n` must not be negative, or the first loop would go on to take back() of an empty ring.
        // A ring that already holds n pieces is left alone.
        WeaponControl* ring = g->weaponControl;
        while (ring->GetWeaponCount() > n) ring->RemoveWeaponUnit(ring->Units().back());
        while (ring->GetWeaponCount() < n)
            ring->AppendWeaponUnit(
                GameObject::Create("Piece", &ring->transform())->AddComponent<WeaponUnit>());
    }

    // Looks at root objects alone, so a piece parented to another object is not counted.
    static int CountObjectsNamed(const std::string& name) {
        int n = 0;
        for (GameObject* o : World::Get().RootObjects())
            if (o->name() == name) ++n;
        return n;
    }

    // Members are destroyed in reverse order, which would remove `dir` before the world; TearDown
    // has emptied this pointer by then.
    std::unique_ptr<World> world;
    platform::ScopedLogCapture log;
    platform::testing::TempDir dir;
};
