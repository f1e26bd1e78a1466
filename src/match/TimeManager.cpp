/*
 * Counts the match clock down by frame time, shows whole seconds on the timer UI and tells
 * GameManager when none are left. SetTimer loads the length, and nothing moves until StartTimer.
 */
#include "match/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "match/GameManager.h"
#include "screens/UITimer.h"

void TimeManager::Awake() {
    instance = this;
}

void TimeManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TimeManager::SetUI(UITimer* ui) {
    _ui = ui;
}

void TimeManager::SetTimer(int totalSeconds) {
    _totalSeconds = totalSeconds;
    _remainSeconds = static_cast<float>(totalSeconds);
    if (_ui) _ui->UpdateTimeText(totalSeconds);
}

void TimeManager::StartTimer() {
    _started = true;
}

float TimeManager::GetElapsedTimeInSeconds() const {
    return static_cast<float>(_totalSeconds) - _remainSeconds;
}

void TimeManager::Update() {
    if (!_started) return;
    _remainSeconds -= Time::deltaTime();
    // A long frame can carry the clock past zero; the display never goes below 0:00.
    int s = std::max(0, static_cast<int>(std::ceil(_remainSeconds)));
    // Goes on only when the rounded-up second changes: 59.3 still shows 60.
    if (s == _notifiedSeconds) return;
    if (_ui) _ui->UpdateTimeText(s);
    if (s <= 0) {
        // Cleared before the call, so IsRunning() is already false inside OnTimeIsUp.
        _started = false;
        if (GameManager::instance) GameManager::instance->OnTimeIsUp();
    }
    _notifiedSeconds = s;
}
