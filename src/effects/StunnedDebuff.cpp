#include "effects/StunnedDebuff.h"

void StunnedDebuff::StartEffect(Gyro* gyro) {
    // Items carry no duration; without one the stun would end on its first tick.
    if (lifeTime <= 0) lifeTime = DEFAULT_LIFE_TIME;
    if (lifeTime > MAX_STUNNED_TIME) lifeTime = MAX_STUNNED_TIME;
    StatusEffect::StartEffect(gyro);
}
