#pragma once
#include <string>

// One step of the rank ladder, one row of rank.csv.
class PlayerRankEntry {
  public:
    int rank = 0;
    std::string name;     // Chinese
    std::string name_en;  // English
    int exp = 0;          // experience needed to complete this rank
};
