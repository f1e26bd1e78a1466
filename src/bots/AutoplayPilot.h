#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "bots/BotControls.h"
#include "combat/PlayerPointer.h"
#include "platform/Engine.h"

namespace platform {
class Joystick;
}
class BotRoster;
class Gyro;
class NormalBotBrain;
class WeaponControl;

// Plays the player's top in autoplay. A normal bot's brain decides; the pilot
// only moves the stick and holds or lifts the pointer, so PlayerGyro steers the
// top exactly as it does for a person.
class AutoplayPilot : public Component, public BotControls {
  public:
    AutoplayPilot();
    ~AutoplayPilot() override;

    // The stick PlayerGyro reads; without one the pilot takes PlayerGyro's, or the scene's first.
    void SetJoystick(platform::Joystick* joystick);
    // How "pointer held" reaches the top's control. By default PlayerGyro reads it from the pilot
    // (pressing the engine's mouse would make the on-screen stick grab the pointer and pin it at
    // rest); without a PlayerGyro the engine's mouse button 0 is held.
    void SetPointerHook(std::function<void(bool)> setPointerHeld);
    // Where to wander; without any the pilot takes the match's, from the bots.
    void SetSpawnPoints(std::vector<Transform*> points);
    void SetRoster(const BotRoster& roster);

    // The stick deflection whose heading under PlayerGyro is `direction` (x right, z up the screen).
    static Vector2 StickForDirection(const Vector3& direction);

    NormalBotBrain& Brain() const { return *_brain; }
    bool IsPointerHeld() const { return _pointerHeld; }

    // BotControls: the stance is the pointer, travel is the stick.
    bool IsDefending() const override { return !_pointerHeld; }
    void SetDefending(bool defending) override;
    void MoveInDirection(const Vector3& direction) override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnLoseWeapons(WeaponControl* weaponControl);
    void ConnectPointer();
    void AdoptMatchSpawnPoints();
    platform::Joystick* FindJoystick();
    void WritePointer(bool held);

    std::unique_ptr<NormalBotBrain> _brain;
    Gyro* _gyro = nullptr;
    WeaponControl* _weaponControl = nullptr;
    Ref<platform::Joystick> _joystick;
    Ref<WeaponControl> _subscribedRing;
    std::function<void(bool)> _setPointerHeld;
    // What PlayerGyro read before the pilot took its pointer over, given back when the pilot goes.
    std::function<PlayerPointer()> _previousReadPointer;
    bool _readsThroughPlayerGyro = false;
    bool _pointerHeld = false;
    bool _movedThisStep = false;
    Vector2 _stick{0, 0};
};
