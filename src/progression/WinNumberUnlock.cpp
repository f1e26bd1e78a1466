/*
 * Takes the win count from the shared profile at each call, keeping no copy.
 */
#include "progression/WinNumberUnlock.h"

#include "progression/PlayerData.h"

int WinNumberUnlock::GetCurrentNumber() const {
    return PlayerData::Instance().winCount;
}
