#pragma once
// The frame clock. Inside FixedUpdate, deltaTime reads the fixed step.
namespace platform {

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    // Scaled game time since start-up.
    static float time();
    static float unscaledTime();
    static float fixedTime();
    // Real (wall or, headless, simulated unscaled) time since start-up.
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static unsigned long frameCount();
    static bool inFixedTimeStep();
};

}  // namespace platform
