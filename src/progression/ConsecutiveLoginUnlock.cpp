/*
 * Reads the login streak from the current player profile at each call, keeping no copy.
 */
#include "progression/ConsecutiveLoginUnlock.h"

#include "progression/PlayerData.h"

int ConsecutiveLoginUnlock::GetCurrentNumber() const {
    return PlayerData::Instance().consecutiveLoginDays;
}
