#pragma once
#include <vector>

#include "match/RankingEntry.h"
#include "platform/Engine.h"

class Gyro;

// Turns the order in which tops leave the match into places: the first out takes the last place.
class RankingManager : public Component {
  public:
    static inline RankingManager* instance = nullptr;

    Event<int, const RankingEntry&> onResultUpdate;

    void Awake() override;
    void OnDestroy() override;

    const std::vector<RankingEntry>& Result() const { return _result; }
    int PlayerRank() const { return _playerRank; }

    void OnGameStarted();
    void OnGameEnd();
    void OnGyroFinishGame(Gyro* gyro);
    void ConfirmRank(Gyro* gyro);

  private:
    std::vector<RankingEntry> _result;
    std::vector<Ref<Gyro>> _subscribed;
    int _currentRank = 0;
    int _playerRank = 0;
};
