/*
 * Progress is read from the current profile's gameCount on every call.
 */
#include "progression/GameNumberUnlock.h"

#include "progression/PlayerData.h"

int GameNumberUnlock::GetCurrentNumber() const {
    return PlayerData::Instance().gameCount;
}
