#pragma once
#include "progression/UnlockStatus.h"

// Reached by finishing targetNumber matches.
class GameNumberUnlock : public UnlockStatus {
  public:
    int GetCurrentNumber() const override;
    const char* KindName() const override { return "GameNumberUnlock"; }
};
