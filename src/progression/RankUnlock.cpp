/*
 * Progress is the profile's current rank, read on every call.
 */
#include "progression/RankUnlock.h"

#include "progression/PlayerData.h"

int RankUnlock::GetCurrentNumber() const {
    return PlayerData::Instance().rank;
}
