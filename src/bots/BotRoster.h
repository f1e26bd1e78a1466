#pragma once
#include <vector>

class Gyro;

// The tops a brain looks at. The match's list in play; a staged list where a
// situation is set up by hand.
class BotRoster {
  public:
    virtual ~BotRoster() = default;

    // Every top of the match in registration order, the player's first.
    virtual const std::vector<Gyro*>& Gyros() const = 0;
    virtual Gyro* PlayerGyro() const = 0;
};
