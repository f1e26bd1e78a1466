/*
 * Hands out places from last to first as tops report that they have finished. OnGameStarted
 * subscribes to every registered top and lays out one blank entry for each, so the tops must be
 * registered before it runs. Each finish event then fills the entry at _currentRank, tells the
 * listeners and steps the rank down. OnGameEnd drops the subscriptions but leaves the results
 * readable.
 */
#include "match/RankingManager.h"

#include <string>

#include "combat/Gyro.h"
#include "match/GameManager.h"

void RankingManager::Awake() {
    instance = this;
}

void RankingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RankingManager::OnGameStarted() {
    _subscribed.clear();
    int n = 0;
    if (GameManager::instance) {
        for (Gyro* g : GameManager::instance->Gyros()) {
            g->onFinishGame.Add(this, &RankingManager::OnGyroFinishGame);
            _subscribed.emplace_back(g);
        }
        n = static_cast<int>(GameManager::instance->Gyros().size());
    }
    _result.clear();
    _result.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) _result.emplace_back(i + 1, 0, std::string(), 0, false, false);
    // With 4 tops the first to finish takes place 4 in _result[3], and the last takes place 1 in
    // _result[0].
    _currentRank = n;
    // Zero means the player has no place yet.
    _playerRank = 0;
}

void RankingManager::OnGameEnd() {
    for (auto& ref : _subscribed)
        if (Gyro* g = ref.Get()) g->onFinishGame.Remove(this, &RankingManager::OnGyroFinishGame);
    _subscribed.clear();
}

void RankingManager::OnGyroFinishGame(Gyro* gyro) {
    ConfirmRank(gyro);
}

// Call it once for each top, since the order of calls alone decides the place.
void RankingManager::ConfirmRank(Gyro* gyro) {
    // Every place is already handed out: there is no entry to write, and counting further down
    // would index before the first place.
    if (_currentRank < 1 || _currentRank > static_cast<int>(_result.size())) {
        Log::Error("Rank not right - record_rank: none, current_rank: " + std::to_string(_currentRank));
        return;
    }
    RankingEntry& entry = _result[static_cast<size_t>(_currentRank - 1)];
    if (entry.isValid) {
        Log::Error("Rank not right - record_rank: " + std::to_string(entry.rank) +
                   ", current_rank: " + std::to_string(_currentRank));
    } else {
        if (!gyro->isBot) {
            _playerRank = _currentRank;
            entry.isPlayer = true;
        } else {
            entry.isPlayer = false;
        }
        entry.playerId = gyro->PlayerId();
        entry.displayName = gyro->PlayerName();
        entry.kills = gyro->KillCount();
        entry.isValid = true;
        // Listeners get the zero-based index, while entry.rank counts from one.
        onResultUpdate.Invoke(_currentRank - 1, entry);
    }
    _currentRank -= 1;
}
