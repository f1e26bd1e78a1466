/*
 * Adds each step's turn to a yaw wrapped at 360 degrees.
 */
#include "combat/RingTurner.h"

void RingTurner::FixedUpdate() {
    _yaw = math::Repeat(_yaw + degreesPerSecond * Time::fixedDeltaTime(), 360.0f);
    transform().SetLocalRotation(math::Euler(0, _yaw, 0));
}
