/*
 * An unlock condition that holds without consulting the player's profile, so its progress stays at
 * zero.
 */
#pragma once
#include "progression/UnlockStatus.h"

// Owned from the start.
class DefaultUnlock : public UnlockStatus {
  public:
    bool IsUnlocked() const override { return true; }
    int GetCurrentNumber() const override { return 0; }
    const char* KindName() const override { return "DefaultUnlock"; }
};
