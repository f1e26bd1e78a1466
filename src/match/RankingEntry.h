#pragma once
#include <string>

// One place of the final ranking.
class RankingEntry {
  public:
    RankingEntry() = default;
    RankingEntry(int rank, int playerId, std::string displayName, int kills, bool isPlayer, bool isValid);

    int rank = 0;  // 1 = winner
    int playerId = 0;
    std::string displayName;
    int kills = 0;
    bool isPlayer = false;
    bool isValid = false;

    // Rank experience of the place: the place bonus plus ten per kill.
    int GetBonusNubmer() const;
};
