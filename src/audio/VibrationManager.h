#pragma once
#include "platform/Engine.h"

// Short haptic pops for hits, kills and deaths of the player's top, rate-limited in real time.
class VibrationManager : public Component {
  public:
    static inline VibrationManager* instance = nullptr;
    static constexpr float TINY_COOL_DOWN = 0.1f;

    // The profile's switch, copied before the first frame; the settings screen sets it directly.
    bool vibrationEnabled = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // A pop, unless switched off or another one was given less than TINY_COOL_DOWN ago (dropped,
    // not queued).
    void VibrateTinyPop();

  private:
    float _coolDownTimer = 0;
};
