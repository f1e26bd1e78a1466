#pragma once
#include "progression/UnlockStatus.h"

// Reached by targetNumber kills in a single match.
class MaxKillInOneGameUnlock : public UnlockStatus {
  public:
    int GetCurrentNumber() const override;
    const char* KindName() const override { return "MaxKillInOneGameUnlock"; }
};
