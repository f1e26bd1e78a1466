#pragma once
#include "progression/UnlockStatus.h"

// Reached by a login streak of targetNumber days.
class ConsecutiveLoginUnlock : public UnlockStatus {
  public:
    int GetCurrentNumber() const override;
    const char* KindName() const override { return "ConsecutiveLoginUnlock"; }
};
