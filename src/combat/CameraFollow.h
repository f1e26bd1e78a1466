#pragma once
// Keeps the camera rig over the player's top and zooms out as its ring grows
// and while it attacks.
#include "platform/Engine.h"

class Gyro;
class WeaponControl;

class CameraFollow : public Component {
  public:
    static inline CameraFollow* instance = nullptr;

    // Scene settings.
    float forwardThreshold = 0;
    float dampTime = 0.2f;
    float cameraMinSize = 10;
    float cameraMaxSize = 15;
    float cameraSizeRange = 2;
    float smooth = 10;
    bool useLerp = false;

    void SetTarget(Gyro* playerGyro);
    void SetDefendView(bool defending, int weaponCount, float playerRadiusProgress);

    // The orthographic size the renderer's camera takes.
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float TargetSize() const { return _cameraTargetSize; }
    bool IsChangingSize() const { return _needChangeCameraSize; }
    Transform* Target() const { return _target.Get() ? &_target->transform() : nullptr; }

    void Awake() override;
    void OnDestroy() override;
    // After every Update, so a ring that changed this frame has already been laid out.
    void LateUpdate() override;
    void FixedUpdate() override;

  private:
    float _orthographicSize = 10;
    Ref<WeaponControl> _playerWeapons;
    Ref<GameObject> _target;
    float _cameraTargetSize = 10;
    bool _needChangeCameraSize = false;
    float _cameraSizeChangeSpeed = 0;
    bool _displayDefendView = true;
    int _displayCount = 0;
    [[maybe_unused]] Vector3 _moveVelocity{0, 0, 0};
};
