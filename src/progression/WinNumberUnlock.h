#pragma once
#include "progression/UnlockStatus.h"

// Reached by winning targetNumber matches.
class WinNumberUnlock : public UnlockStatus {
  public:
    int GetCurrentNumber() const override;
    const char* KindName() const override { return "WinNumberUnlock"; }
};
