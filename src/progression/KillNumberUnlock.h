#pragma once
#include "progression/UnlockStatus.h"

// Reached by targetNumber kills over all matches.
class KillNumberUnlock : public UnlockStatus {
  public:
    int GetCurrentNumber() const override;
    const char* KindName() const override { return "KillNumberUnlock"; }
};
