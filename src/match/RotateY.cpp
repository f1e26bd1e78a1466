/*
 * Advances its own copy of the target's starting angles and writes all three back each frame.
 */
#include "match/RotateY.h"

void RotateY::Start() {
    if (target) _angles = target->localEulerAngles();
}

void RotateY::Update() {
    if (!target) return;
    _angles.y += speed * Time::deltaTime();
    if (_angles.y <= -180.0f) _angles.y += 360.0f;
    if (_angles.y > 180.0f) _angles.y -= 360.0f;
    target->SetLocalEulerAngles(_angles);
}
