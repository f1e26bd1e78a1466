/*
 * Marks the top as speeding up at the start and unmarks it at the end.
 */
#include "effects/SpeedUpBuff.h"

#include "combat/Gyro.h"

void SpeedUpBuff::StartEffect(Gyro* gyro) {
    // Set before the base call, which copies lifeTime into the remaining time.
    lifeTime = DEFAULT_LIFE_TIME;
    StatusEffect::StartEffect(gyro);
    if (gyro) gyro->SetSpeedingUp(true);
}

void SpeedUpBuff::EndEffect(Gyro* gyro) {
    if (gyro) gyro->SetSpeedingUp(false);
}
