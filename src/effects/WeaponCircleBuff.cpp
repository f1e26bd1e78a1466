/*
 * Sets the fixed lifetime before the base class starts the effect, overriding any value set
 * earlier.
 */
#include "effects/WeaponCircleBuff.h"

void WeaponCircleBuff::StartEffect(Gyro* gyro) {
    lifeTime = DEFAULT_LIFE_TIME;
    StatusEffect::StartEffect(gyro);
}
