/*
 * Holds a spin about y; Start resets tilt and speed, so an earlier SetStableState call is lost.
 */
#pragma once
// The spinning part of a top's look.
#include "platform/Engine.h"

class GyroRotating : public Component {
  public:
    static constexpr float ROTATE_SPEED = 720.0f;
    // An unstable top turns at 720 * 0.5 = 360 degrees per second.
    static constexpr float UNSTABLE_ROTATE_SCALE = 0.5f;
    static constexpr float UNSTABLE_ANGLE_X = 10.0f;

    void SetStableState(bool isStable);

    const Vector3& Angles() const { return _angles; }
    float RotateSpeed() const { return _rotateSpeed; }

    void Start() override;
    void Update() override;

  private:
    Vector3 _angles{0, 0, 0};
    float _rotateSpeed = ROTATE_SPEED;
};
