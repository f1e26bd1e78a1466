/*
 * Progress is the profile's best single-match kill count, read when asked.
 */
#include "progression/MaxKillInOneGameUnlock.h"

#include "progression/PlayerData.h"

int MaxKillInOneGameUnlock::GetCurrentNumber() const {
    return PlayerData::Instance().maxKillInOneGame;
}
