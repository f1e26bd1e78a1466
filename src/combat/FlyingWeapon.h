#pragma once
// A piece of the separate weapon-ring visual; it only recognises the top it touched.
#include "platform/Engine.h"

class Gyro;

class FlyingWeapon : public Component {
  public:
    static constexpr float STUN_TIME = 3.0f;
    static constexpr float PUSH_FORCE = 200.0f;

    Gyro* owner = nullptr;

    void OnTriggerEnter(platform::Collider& other) override;
};
