#pragma once
// Plays whole matches without a person: presses start, lets a pilot steer the
// player's top through its own controls, answers the revive offer with a
// seeded draw, and takes the replay button on the result screen. Lives across
// scene loads.
#include <functional>
#include <vector>

#include "dev/MatchRecord.h"
#include "platform/Engine.h"

class GameManager;

class AutoplayDirector : public Component {
  public:
    int matchesToPlay = 1;
    float reviveChance = 0.5f;
    // A match that has not ended after this much game time is reported as stuck.
    float stuckAfterSeconds = 600.0f;
    std::function<void(const MatchRecord&)> onMatchFinished;

    void Update() override;

    const std::vector<MatchRecord>& Records() const { return _records; }
    bool Done() const { return static_cast<int>(_records.size()) >= matchesToPlay || _stuck; }
    bool Stuck() const { return _stuck; }

  private:
    void OnNewMatch(GameManager& gm);
    void DriveLoaded(GameManager& gm);
    void DriveRevive();
    void DriveResult(GameManager& gm);
    MatchRecord Collect(GameManager& gm) const;

    Ref<GameManager> _match;
    bool _started = false;
    bool _reviveAnswered = false;
    bool _revived = false;
    bool _recorded = false;
    bool _replayPressed = false;
    bool _stuck = false;
    float _matchStartTime = 0;
    std::vector<MatchRecord> _records;
};
