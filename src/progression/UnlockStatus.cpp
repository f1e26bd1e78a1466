/*
 * Turns the current number and the target into a fraction and a label: 3 of 4 gives 0.75 and
 * "3/4".
 */
#include "progression/UnlockStatus.h"

float UnlockStatus::Progress() const {
    if (targetNumber <= 0) return 1.0f;
    return static_cast<float>(GetCurrentNumber()) / static_cast<float>(targetNumber);
}

std::string UnlockStatus::ProgressText() const {
    return std::to_string(GetCurrentNumber()) + "/" + std::to_string(targetNumber);
}
