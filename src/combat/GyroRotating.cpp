/*
 * Advances the yaw each frame and writes it with the tilt as local angles.
 */
#include "combat/GyroRotating.h"

void GyroRotating::Start() {
    _angles = Vector3(0, 0, 0);
    _rotateSpeed = ROTATE_SPEED;
}

void GyroRotating::Update() {
    _angles.y += _rotateSpeed * Time::deltaTime();
    // Wraps the yaw into (-180, 180] for steps under a full turn: 175 + 12 = 187 becomes -173.
    if (_angles.y <= -180.0f)
        _angles.y += 360.0f;
    else if (_angles.y > 180.0f)
        _angles.y -= 360.0f;
    transform().SetLocalEulerAngles(_angles);
}

void GyroRotating::SetStableState(bool isStable) {
    _angles.x = isStable ? 0.0f : UNSTABLE_ANGLE_X;
    _rotateSpeed = isStable ? ROTATE_SPEED : ROTATE_SPEED * UNSTABLE_ROTATE_SCALE;
}
