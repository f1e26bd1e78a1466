#pragma once
#include "platform/Engine.h"

// Short haptic pops for hits, kills and deaths of the player's top, rate-limited in real time.
class VibrationManager : public Component {
  public:
    static inline VibrationManager* instance = nullptr;
    static constexpr float TINY_COOL_DOWN = 0.1f;

    bool vibrationEnabled = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void VibrateTinyPop();

    int PulseCount() const { return _pulseCount; }

  private:
    float _coolDownTimer = 0;
    int _pulseCount = 0;
};
