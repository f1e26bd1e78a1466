/*
 * Registers itself as TimeManager's display while enabled and keeps the clock text.
 */
#include "screens/UITimer.h"

#include <cstdio>

#include "match/TimeManager.h"

void UITimer::OnEnable() {
    if (TimeManager::instance) TimeManager::instance->SetUI(this);
}

void UITimer::OnDisable() {
    if (TimeManager::instance) TimeManager::instance->SetUI(nullptr);
}

std::string UITimer::FormatTime(int seconds) {
    // Negative time shows as 0:00; 125 seconds gives "2:05", the seconds padded to two digits.
    if (seconds < 0) seconds = 0;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

void UITimer::UpdateTimeText(int seconds) {
    timeText = FormatTime(seconds);
}
