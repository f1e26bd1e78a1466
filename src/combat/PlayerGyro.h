#pragma once
// The player's steering: the stick gives the heading and the move, a finger on
// the screen puts the ring in the attack stance, lifting it defends.
#include <functional>

#include "combat/PlayerPointer.h"
#include "platform/Engine.h"
#include "platform/ui/Joystick.h"

class Gyro;
class WeaponControl;

class PlayerGyro : public Component {
  public:
    // Finds the scene's on-screen stick when none is set.
    void InitControl();
    void SetJoystick(platform::Joystick* joystick) { _joystick = joystick; }
    platform::Joystick* GetJoystick() const { return _joystick.Get(); }

    // Reads the engine's input unless replaced (autoplay and tests drive it directly).
    std::function<PlayerPointer()> readPointer;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

  private:
    static PlayerPointer ReadEnginePointer();
    void Bind();

    Gyro* _gyro = nullptr;
    WeaponControl* _weaponControl = nullptr;
    Ref<platform::Joystick> _joystick;
    Transform* _gyroTransform = nullptr;
};
