#pragma once
// Invincibility after a revive, shown by blinking the top model.
#include "platform/Engine.h"

class Gyro;

class RespawnEffect : public Component {
  public:
    static constexpr float INVINCIBLE_TIME = 3.0f;
    static constexpr float BLINK_TIME = 0.1f;

    void ScheduleNextBlink();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    Gyro* _target = nullptr;
    // Until the renderer exists, hiding the top model means deactivating its node.
    GameObject* _gyroRender = nullptr;
    float _endTime = 0;
    float _nextBlinkTime = 0;
};
