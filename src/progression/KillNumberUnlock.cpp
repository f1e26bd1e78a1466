/*
 * Progress is the profile's running kill total, read at call time.
 */
#include "progression/KillNumberUnlock.h"

#include "progression/PlayerData.h"

int KillNumberUnlock::GetCurrentNumber() const {
    return PlayerData::Instance().killCount;
}
