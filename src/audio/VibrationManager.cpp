/*
 * Gates haptic pops behind the player's setting and a cool-down. A pop arms the timer, Update
 * counts it down, and requests made while it is above zero are dropped.
 */
#include "audio/VibrationManager.h"

#include "platform/haptics/Haptics.h"
#include "progression/PlayerData.h"

void VibrationManager::Awake() {
    instance = this;
}

void VibrationManager::Start() {
    vibrationEnabled = PlayerData::Instance().vibrationEnabled;
}

void VibrationManager::OnDestroy() {
    // Another manager's Awake may have replaced the pointer already; that one must stay.
    if (instance == this) instance = nullptr;
}

void VibrationManager::VibrateTinyPop() {
    if (!vibrationEnabled || _coolDownTimer > 0) return;
    platform::Haptics::Pop();
    _coolDownTimer = TINY_COOL_DOWN;
}

void VibrationManager::Update() {
    // Real time, so pauses and slow motion do not stretch the cool-down.
    if (_coolDownTimer > 0) _coolDownTimer -= Time::unscaledDeltaTime();
}
