#include "effects/StatusEffect.h"

#include "platform/Engine.h"

float StatusEffect::RemainProgress() const {
    // A stun started without a duration would otherwise divide 0 by 0.
    if (lifeTime <= 0) return 0;
    return _remainTime / lifeTime;
}

void StatusEffect::StartEffect(Gyro*) {
    _active = true;
    _remainTime = lifeTime;
}

void StatusEffect::Tick(Gyro*) {
    _remainTime -= Time::deltaTime();
    if (_remainTime <= 0) _active = false;
}
