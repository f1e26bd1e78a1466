/*
 * Enabling the component starts a timed spell of invincibility. Update blinks the model and
 * disables the component when time is up, and OnDisable undoes both effects, so disabling it early
 * also restores the top.
 */
#include "combat/RespawnEffect.h"

#include "combat/Gyro.h"

void RespawnEffect::OnEnable() {
    if (!_target) _target = GetComponent<Gyro>();
    // With no Gyro, _endTime keeps its initial 0 and the first Update disables the component.
    if (!_target) return;
    _target->SetInvincible(true);
    if (!_gyroRender && _target->gyroSkinTransform) _gyroRender = &_target->gyroSkinTransform->gameObject();
    if (_gyroRender) _gyroRender->SetActive(false);
    _endTime = Time::time() + INVINCIBLE_TIME;
}

void RespawnEffect::Update() {
    const float now = Time::time();
    if (now >= _endTime) {
        SetEnabled(false);
        return;
    }
    if (now >= _nextBlinkTime) {
        if (_gyroRender) _gyroRender->SetActive(!_gyroRender->activeSelf());
        ScheduleNextBlink();
    }
}

void RespawnEffect::ScheduleNextBlink() {
    _nextBlinkTime = Time::time() + BLINK_TIME;
}

void RespawnEffect::OnDisable() {
    if (_target) _target->SetInvincible(false);
    if (_gyroRender) _gyroRender->SetActive(true);
}
