/*
 * Adds speed times the step length to the target's local yaw; 12 degrees per second makes a full
 * turn in 30 seconds.
 */
#include "match/ClockHand.h"

void ClockHand::FixedUpdate() {
    if (!target) return;
    Vector3 e = target->localEulerAngles();
    e.y += speed * Time::fixedDeltaTime();
    target->SetLocalEulerAngles(e);
}
