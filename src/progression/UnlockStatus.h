#pragma once
// A skin's unlock condition, recomputed from the current profile every time it is asked.
#include <string>

#include "progression/UnlockDisplayType.h"

class UnlockStatus {
  public:
    virtual ~UnlockStatus() = default;

    std::string unlockCondition;  // localization key of the condition's description
    int targetNumber = 0;
    UnlockDisplayType displayType = UnlockDisplayType::None;

    // Reached once the current number is at least the target.
    virtual bool IsUnlocked() const { return GetCurrentNumber() >= targetNumber; }
    virtual int GetCurrentNumber() const = 0;
    // The name the skin database uses for this kind of condition.
    virtual const char* KindName() const = 0;

    // Current / target, not clamped. A target of 0 or less counts as already reached (1), so a bar
    // never shows NaN or a negative fill.
    float Progress() const;
    // "current/target".
    std::string ProgressText() const;
};
