#pragma once
#include "progression/UnlockStatus.h"

// Reached at player rank targetNumber.
class RankUnlock : public UnlockStatus {
  public:
    int GetCurrentNumber() const override;
    const char* KindName() const override { return "RankUnlock"; }
};
