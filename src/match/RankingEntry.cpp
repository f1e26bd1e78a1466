/*
 * Builds a ranking place and works out its experience from the bonus table, looked up by rank.
 */
#include "match/RankingEntry.h"

#include <utility>

#include "progression/DataHelper.h"
#include "utilities/Saturating.h"

RankingEntry::RankingEntry(int rank_, int playerId_, std::string displayName_, int kills_, bool isPlayer_,
                           bool isValid_)
    : rank(rank_),
      playerId(playerId_),
      displayName(std::move(displayName_)),
      kills(kills_),
      isPlayer(isPlayer_),
      isValid(isValid_) {}

int RankingEntry::GetBonusNubmer() const {
    // A place bonus of 50 with 3 kills gives 50 + 10 * 3 = 80.
    return SaturatingMulAdd(DataHelper::GetBonusEntry(rank).bonus, 10, kills);
}
