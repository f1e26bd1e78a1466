#pragma once
#include "bots/BotRoster.h"

// The tops of the running match, read from the match manager at each call, so
// a brain never holds on to a manager of an earlier scene.
class MatchRoster : public BotRoster {
  public:
    const std::vector<Gyro*>& Gyros() const override;
    Gyro* PlayerGyro() const override;

    // Stateless, so every brain can share it.
    static const MatchRoster& Shared();
};
