/*
 * Runs one match from loading to result, with `_state` as its guide. LoadSequence loads the arena,
 * creates the tops, fills the pools and sets GameLoaded; StartGame prepares the match and sets
 * GameStarted; OnCountDownComplete then hands over control and starts the clock. While the match
 * runs, Update looks for deaths each frame, and EndGame is reached either from there or from
 * OnTimeIsUp. `_gyros` holds the tops in order of their ids, and wins and losses reach the saved
 * profile through ProcessPlayerData.
 */
#include "match/GameManager.h"

#include <algorithm>
#include <string>

#include "audio/GameSounds.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundEffectPlayer.h"
#include "combat/CameraFollow.h"
#include "combat/Gyro.h"
#include "combat/PlayerGyro.h"
#include "effects/ItemManager.h"
#include "effects/Mine.h"
#include "effects/MinePool.h"
#include "effects/ParticleManager.h"
#include "effects/PoolManager.h"
#include "match/BotFactory.h"
#include "match/ConstGameConfig.h"
#include "match/InitOnce.h"
#include "match/Map.h"
#include "match/MovingObject.h"
#include "match/RankingManager.h"
#include "match/SpawnPointList.h"
#include "match/TimeManager.h"
#include "match/WeaponSpawner.h"
#include "mob/KestoMob.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "screens/GameUIManager.h"
#include "screens/MenuUIManager.h"
#include "screens/UISettings.h"
#include "utilities/Saturating.h"

using Kesto::Mob::KestoMob;

namespace {
const Quaternion kNoRotation(1, 0, 0, 0);
// Hit effects of one kind playing at once in a crowded brawl (each plays for two seconds).
constexpr int kHitEffectsAtOnce = 64;
// A top under the mine buff lays one every 3.2 s and a mine lives up to 20 s (10 more once it chases).
constexpr int kMinesAtOncePerTop = 7;
}  // namespace

Gyro* GameManager::PlayerGyro() const {
    return _playerGyro.Get();
}

Map* GameManager::CurrentMap() const {
    return _currentMap.Get();
}

void GameManager::Awake() {
    instance = this;
    InitOnce::Init(database);
}

void GameManager::Start() {
    if (SkinManager::instance) SkinManager::instance->Init();
    LoadGame();
}

void GameManager::OnDestroy() {
    // Cleared only if it still points here, so that a newer manager which has already set it in
    // its own Awake is not wiped out.
    if (instance == this) instance = nullptr;
}

void GameManager::Update() {
    if (_state == GameState::GameStarted) CheckGameEnd();
}

std::string GameManager::MapName() const {
    return PlayerData::Instance().GetCurrentMapName();
}

void GameManager::LoadGame() {
    // Ignores a second request while the first is still waiting for its scene; LoadSequence lowers
    // the flag once that wait is over.
    if (_loading) return;
    _loading = true;
    StartCoroutine(LoadSequence());
}

Coroutine GameManager::LoadSequence() {
    std::string sceneName = "map_" + std::to_string(PlayerData::Instance().GetMapId());
    // Loaded additively, so the scene that holds this manager stays alive beside the arena.
    auto op = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive);
    co_await *op;
    _loading = false;
    if (!op->scene()) {
        Log::Error("Arena scene \"" + sceneName + "\" could not be loaded");
        co_return;
    }
    SceneManager::SetActiveScene(op->scene());
    // Has to wait for the arena, since it takes the Map and the spawn points from it.
    CreateAllPlayers();
    // The fight's sounds are read with the arena, not at their first play.
    if (Kesto::Audio::SoundEffectPlayer::Instance()) GameSounds::LoadAll();
    if (ParticleManager::instance) ParticleManager::instance->FillPools(kHitEffectsAtOnce);
    // 8 tops times 7 mines gives 56. The 7 comes from a mine's plain life of 20 s over 3.2 s
    // between mines, 6.25, rounded up.
    const int minesAtOnce = ConstGameConfig::MAX_PLAYER_COUNT * kMinesAtOncePerTop;
    MinePool::Get().Fill(minesAtOnce);
    PoolManager::Fill(ConstGameConfig::MAX_PLAYER_COUNT);
    Mine::KeepRoom(minesAtOnce);
    // Leaves the state short of GameLoaded, so StartGame refuses to run a match without a map.
    if (!_currentMap) co_return;
    if (PlayerData::Instance().audioEnabled && UISettings::MusicEnabled())
        if (auto* music = Kesto::Audio::MusicPlayer::Instance()) music->PlayCurrentMusic();
    if (MenuUIManager::instance) {
        MenuUIManager::instance->HideLoading();
        MenuUIManager::instance->CheckPlayerDataUpdate();
    }
    _state = GameState::GameLoaded;
}

// Picks one spawn list for everybody. The player draws a point and registers first, then the bots
// draw from the same queue, so the player's top gets id 0.
void GameManager::CreateAllPlayers() {
    _gyros.clear();
    _currentMap = World::Get().FindObjectOfType<Map>();
    Map* map = _currentMap.Get();
    SpawnPointList* list = map ? map->GetRandomList() : nullptr;
    if (!list || list->points.empty()) {
        Log::Error(map ? "Map \"" + map->name() + "\" has no spawn points"
                       : std::string("No Map in the loaded arena"));
        return;
    }
    const std::vector<Transform*>& points = list->points;
    // Holds indexes into `points` rather than positions, so each draw leads back to its transform.
    ShuffleQueue<int> pointIndex = GetShuffleSpawnPointIndex(points);
    ReloadPlayer(points[static_cast<size_t>(pointIndex.GetNext())]->position());
    SpawnBots(ConstGameConfig::MAX_PLAYER_COUNT, points, pointIndex);
}

ShuffleQueue<int> GameManager::GetShuffleSpawnPointIndex(const std::vector<Transform*>& points) {
    ShuffleQueue<int> queue;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) queue.Add(i);
    return queue;
}

void GameManager::ReloadPlayer(const Vector3& spawnPosition) {
    // Destroys the old top but does not take it out of `_gyros`; the list must already be cleared,
    // as CreateAllPlayers does.
    if (Gyro* old = _playerGyro.Get()) Destroy(&old->gameObject());
    _playerGyro.Reset();
    GameObject* clone = Instantiate(gyroBasePrefab, spawnPosition, kNoRotation);
    Gyro* top = clone ? clone->GetComponent<Gyro>() : nullptr;
    if (!top) {
        Log::Error("Template \"" + gyroBasePrefab + "\" does not make a Gyro");
        return;
    }
    // The leading :: is needed because the member function PlayerGyro hides the class of that name
    // inside GameManager.
    clone->AddComponent<::PlayerGyro>();
    PlayerData& profile = PlayerData::Instance();
    top->SetPlayerName(profile.displayName);
    top->SetSkin(profile.skinId);
    top->SetRank(profile.rank);
    // Without a map the top keeps the death height it already has.
    top->SetDeathY(_currentMap ? _currentMap->GetDeathY() : top->DeathY());
    if (top->root) top->root->SetEulerAngles(Vector3(0, 180, 0));
    _playerGyro = top;
    RegisterPlayer(top);
    top->SetEnabled(true);
    if (CameraFollow::instance) CameraFollow::instance->SetTarget(top);
}

// Takes the random number `u` as an argument instead of drawing it, so the same rank and `u` give
// the same class.
GameManager::BotClass GameManager::ChooseBotClass(int rank, float u) {
    if (rank <= 10) return BotClass::Easy;
    if (rank <= 20) return u < 0.2f + 0.04f * static_cast<float>(rank) ? BotClass::Easy : BotClass::Normal;
    // At rank 30 the limit is 0.1 + 0.6 = 0.7, so a `u` of 0.5 gives Hard and 0.8 gives Normal.
    return u < 0.1f + 0.02f * static_cast<float>(rank) ? BotClass::Hard : BotClass::Normal;
}

void GameManager::SpawnBots(int maxPlayers, const std::vector<Transform*>& points,
                            ShuffleQueue<int>& pointIndex) {
    PlayerData& profile = PlayerData::Instance();
    ShuffleQueue<int> skins;
    if (database) skins = database->GetShuffleSkinsExcept(profile.skinId);
    int r = profile.rank;
    // Bots get ranks near the player's, from 7 below to 8 above, kept at 1 or more and within the
    // table. Rank 3 gives 1 to 11; rank 20 gives 13 to 28 if the table reaches that far.
    int low = std::max(r - 8, 0) + 1;
    int high = std::min(r + 8, DataHelper::GetMaxPlayerRank());
    if (high < low) high = low;  // an unloaded rank table must not give an empty range
    // Tops already registered count towards `maxPlayers`: with the player in the list and a
    // maximum of 8, seven bots follow.
    int count = static_cast<int>(_gyros.size());
    for (int i = count; i < maxPlayers; ++i) {
        GameObject* clone = Instantiate(
            gyroBasePrefab, points[static_cast<size_t>(pointIndex.GetNext())]->position(), kNoRotation);
        Gyro* top = clone ? clone->GetComponent<Gyro>() : nullptr;
        if (!top) {
            Log::Error("Template \"" + gyroBasePrefab + "\" does not make a Gyro");
            // Stops instead of trying the next bot, since all of them come from the same template.
            return;
        }
        top->SetPlayerName(DataHelper::NameArray().empty() ? std::string() : DataHelper::GetRandomName());
        if (skins.Count() > 0) top->SetSkin(skins.GetNext());
        // The + 1 lets `high` itself come up, as the upper end of the range is left out.
        int rank = Random::Range(low, high + 1);
        top->SetRank(rank);
        top->SetDeathY(_currentMap ? _currentMap->GetDeathY() : top->DeathY());
        // Up to rank 10 the class does not depend on `u`, so no random number is drawn.
        float u = rank > 10 ? Random::value() : 0.0f;
        BotFactory::Attach(*clone, ChooseBotClass(rank, u), points);
        RegisterPlayer(top);
    }
}

void GameManager::RegisterPlayer(Gyro* g) {
    // The id is the top's index in `_gyros`, so it must be set before the push; ids run from 0
    // without gaps.
    g->SetPlayerId(static_cast<int>(_gyros.size()));
    _gyros.push_back(g);
}

void GameManager::ClearPlayers() {
    for (Gyro* g : _gyros) Destroy(&g->gameObject());
    // The list holds raw pointers, so it is emptied in the same call that destroys the tops.
    _gyros.clear();
    _playerGyro.Reset();
}

void GameManager::GetPlayersReady() {
    for (Gyro* g : _gyros) g->SetEnabled(true);
    if (GameUIManager::instance) GameUIManager::instance->ShowPlayersJoining();
}

void GameManager::StartGame() {
    // Only a loaded, not yet started match may start; a second start would subscribe the ranking
    // to every top twice and hand out two places per finish.
    if (_state != GameState::GameLoaded) {
        Log::Warning("StartGame ignored in state " + std::to_string(static_cast<int>(_state)));
        return;
    }
    _timeStart = Time::time();
    if (GameUIManager::instance) GameUIManager::instance->PlayCountDown();
    if (RankingManager::instance) RankingManager::instance->OnGameStarted();
    if (WeaponSpawner::instance) WeaponSpawner::instance->PrepareGameOnMap(_currentMap.Get());
    // Each piece is a body with a blade or two, each mine a body with a trigger;
    // their physics entries are made now rather than when the fight reaches them.
    const size_t pieces =
        WeaponSpawner::instance
            ? static_cast<size_t>(WeaponSpawner::instance->MostPiecesInAMatch()) + 2 * _gyros.size()
            : 0;
    const size_t mines = static_cast<size_t>(ConstGameConfig::MAX_PLAYER_COUNT * kMinesAtOncePerTop);
    // Colliders first, then bodies. With 40 pieces from the spawner and 8 tops, pieces is 40 + 16
    // = 56; with 56 mines that asks for 2 * 56 + 56 = 168 colliders and 56 + 56 = 112 bodies.
    Physics::Prepare(2 * pieces + mines, pieces + mines);
    if (TimeManager::instance) TimeManager::instance->SetTimer(ConstGameConfig::MAX_GAME_TIME_IN_SECONDS);
    if (Gyro* player = _playerGyro.Get())
        if (auto* control = player->GetComponent<::PlayerGyro>()) control->InitControl();
    // Set while the countdown is still to run, so Update already watches for deaths before the
    // tops can be controlled.
    _state = GameState::GameStarted;
    KestoMob::OnGameStarted(MapName());
}

// Starts what was held back during the countdown: control of the tops, the clock, items, weapons
// and the moving obstacles.
void GameManager::OnCountDownComplete() {
    for (Gyro* g : _gyros) g->controlEnabled = true;
    if (GameUIManager::instance) GameUIManager::instance->StartGame();
    if (TimeManager::instance) TimeManager::instance->StartTimer();
    if (ItemManager::instance) ItemManager::instance->OnGameStarted();
    if (WeaponSpawner::instance) WeaponSpawner::instance->OnGameStarted();
    MovingObject::StartMovingAllObjects();
}

void GameManager::CheckGameEnd() {
    Gyro* player = _playerGyro.Get();
    if (player && player->IsDead()) ProcessPlayerDeath();
    // Read again because ProcessPlayerDeath calls out to the UI and the player's top, and the
    // state may no longer be the same.
    if (_state != GameState::GameStarted) return;
    int alive = 0;
    for (Gyro* g : _gyros)
        if (!g->IsDead()) ++alive;
    if (alive > 1) {
        _aliveGyros = alive;
        return;
    }
    // With one top or none left the match ends, unless the player is still being offered a revive;
    // then this is tried again each frame. The null winner tells EndGame to crown whoever is
    // alive.
    if (!_waitingPlayerResurrect) EndGame(nullptr);
    _aliveGyros = alive;
}

// Runs every frame while the player is dead. The first death opens the revive offer, the frames
// spent waiting do nothing, and a death after the chance is used counts as a loss.
void GameManager::ProcessPlayerDeath() {
    if (!_playerSecondsChanceUsed) {
        _playerSecondsChanceUsed = true;
        _waitingPlayerResurrect = true;
        if (GameUIManager::instance) GameUIManager::instance->ShowResurectPage();
    } else if (!_waitingPlayerResurrect) {
        OnPlayerLose(1.0f, true);
    }
}

void GameManager::OnPlayerGiveUpResurrect() {
    OnPlayerLose(0, true);
    // Lets CheckGameEnd finish the match again; the other tops fight on if more than one is alive.
    _waitingPlayerResurrect = false;
}

void GameManager::ResurrectPlayer() {
    // A video can end after the match was decided or the loss was counted; reviving then would
    // bring a finished top back into a match that is over and reopen its result.
    if (_state != GameState::GameStarted || !_waitingPlayerResurrect || _playerLost) {
        Log::Warning("ResurrectPlayer ignored: no revive is pending");
        return;
    }
    Gyro* player = _playerGyro.Get();
    Map* map = _currentMap.Get();
    SpawnPointList* list = map ? map->GetRandomList() : nullptr;
    Transform* point = list ? list->GetRandomPoint() : nullptr;
    if (!player || !point) {
        Log::Error("ResurrectPlayer: no player top or no spawn point");
        return;
    }
    player->Resurrect(point);
    if (CameraFollow::instance) CameraFollow::instance->SetTarget(player);
    _waitingPlayerResurrect = false;
    _state = GameState::GameStarted;
}

void GameManager::OnPlayerLose(float delay, bool finishGame) {
    // A loss counts once. The player may be out long before EndGame names another winner and calls
    // this again, and CheckGameEnd repeats the call each frame after a final death.
    if (_playerLost) return;
    if (finishGame)
        if (Gyro* player = _playerGyro.Get()) player->FinishGame();
    StartCoroutine(PendingShowResults(delay));
    GameSounds::Play(SoundEvent::Lose);
    ProcessPlayerData(false);
    _playerLost = true;
}

void GameManager::OnPlayerWin() {
    if (!victoryVfx.empty() && CameraFollow::instance)
        Instantiate(victoryVfx, &CameraFollow::instance->transform());
    if (GameUIManager::instance) GameUIManager::instance->ShowWinner();
    StartCoroutine(PendingShowResults(2.0f));
    GameSounds::Play(SoundEvent::Win);
    ProcessPlayerData(true);
}

void GameManager::ShowFinalGameResults(float delay) {
    StartCoroutine(PendingShowResults(delay));
}

Coroutine GameManager::PendingShowResults(float delay) {
    // A delay of 0 skips the wait and shows the result directly.
    if (delay > 0) co_await WaitForSeconds{delay};
    if (GameUIManager::instance) GameUIManager::instance->ShowGameResult(false, Time::time());
}

// Works in two ways: with a null winner every living top is crowned, and with a given winner only
// that one is. Either way all tops are disabled and lose control.
void GameManager::EndGame(Gyro* winner) {
    Gyro* player = _playerGyro.Get();
    for (Gyro* g : _gyros) {
        if (!winner && !g->IsDead()) {
            g->SetWinner();
            g->FinishGame();
            // A dead player gets no call here; that loss is counted on the ProcessPlayerDeath or
            // give-up path.
            if (g == player) OnPlayerWin();
        }
        g->SetEnabled(false);
        g->controlEnabled = false;
    }
    if (winner) {
        winner->SetWinner();
        if (winner == player)
            OnPlayerWin();
        else
            OnPlayerLose(0, false);
    }
    if (RankingManager::instance) RankingManager::instance->OnGameEnd();
    if (ItemManager::instance) ItemManager::instance->OnGameEnded();
    if (WeaponSpawner::instance) WeaponSpawner::instance->OnGameEnded();
    // From here on Update stops checking, and OnTimeIsUp and ResurrectPlayer turn back at their
    // state checks.
    _state = GameState::GameEnded;
}

void GameManager::OnTimeIsUp() {
    // The clock keeps running behind the result screen of a match decided earlier; a second end
    // would crown again and count the game twice in the profile.
    if (_state != GameState::GameStarted) return;
    // Without a UI there is no ranking to take a winner from, and the null makes EndGame crown
    // every top still alive.
    Gyro* winner = GameUIManager::instance ? GameUIManager::instance->FinializeRankings() : nullptr;
    EndGame(winner);
}

// Adds to the totals on each call, so callers must make sure it runs once per match; `_playerLost`
// and the state checks do that.
void GameManager::ProcessPlayerData(bool win) {
    std::string level = MapName();
    if (win)
        KestoMob::OnGameFinished(level);
    else
        KestoMob::OnGameFailed(level, "");
    PlayerData& profile = PlayerData::Instance();
    Gyro* player = _playerGyro.Get();
    // A player top that no longer exists counts as 0 kills, and the game itself is still recorded.
    int kills = player ? player->KillCount() : 0;
    profile.gameCount = SaturatingAdd(profile.gameCount, 1);
    if (win) profile.winCount = SaturatingAdd(profile.winCount, 1);
    profile.killCount = SaturatingAdd(profile.killCount, kills);
    // Keeps the best single game: with 7 stored, a match of 5 kills leaves it at 7.
    profile.maxKillInOneGame = std::max(profile.maxKillInOneGame, kills);
    profile.SaveToJson("Player");
}

void GameManager::SetPlayerGyroVisible(bool visible) {
    if (Gyro* player = _playerGyro.Get()) player->gameObject().SetActive(visible);
}

// Rebuilds the bots as well as the player, because their skins are drawn from those the player
// does not wear. The new player top is left hidden.
void GameManager::OnPlayerSkinChanged() {
    if (!_playerGyro) return;
    ClearPlayers();
    CreateAllPlayers();
    SetPlayerGyroVisible(false);
}

// Single mode replaces the loaded scenes, the added arena included, so the next match begins with
// a fresh manager and its Start.
void GameManager::ReloadGame() {
    SceneManager::LoadScene("Game", LoadSceneMode::Single);
}
