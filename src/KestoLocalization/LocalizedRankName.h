#pragma once
// Rank screens show a rank by its Chinese name in a Chinese package and by its English name otherwise.
#include <string>

#include "KestoLocalization/KestoLocalization.h"
#include "progression/DataHelper.h"
#include "progression/PlayerRankEntry.h"

inline const std::string& LocalizedRankName(const PlayerRankEntry& entry) {
    return Kesto::Localization::KestoLocalization::PickName(entry.name, entry.name_en);
}

inline const std::string& LocalizedRankName(int rank) {
    return LocalizedRankName(DataHelper::GetPlayerRankEntry(rank));
}
