/*
 * Gives static access to the clock values kept in the current World's TimeState. Nothing is stored
 * or advanced here; deltaTime and time switch to the fixed values while inFixedStep is set.
 */
#include "platform/time/Time.h"

#include "platform/core/World.h"

namespace platform {
namespace {
TimeState& T() {
    return World::Get().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    // Zero and negative steps are ignored and the old step stays.
    if (step > 0) T().fixedDeltaTime = step;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(T().fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtime);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales become 0, so -1 stops scaled time and does not run it backwards.
    T().timeScale = scale < 0 ? 0 : scale;
}
unsigned long Time::frameCount() {
    return T().frameCount;
}
bool Time::inFixedTimeStep() {
    return T().inFixedStep;
}

}  // namespace platform
