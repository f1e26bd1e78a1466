#pragma once

// Reward of one finishing place, one row of bonus.csv.
class BonusEntry {
  public:
    int rank = 0;  // finishing place, 1 is the winner
    int bonus = 0;
};
