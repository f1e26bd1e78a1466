#pragma once
// One weapon piece: lies loose until a top collects it, glides into the ring,
// swings between the stances, and flies off when knocked loose or dropped.
#include <limits>
#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/core/KeptMemory.h"

namespace platform {
class BoxCollider;
class Rigidbody;
}  // namespace platform
class Gyro;
class ModelRecipe;
class WeaponControl;

// Made and freed all match long; its memory is kept between them.
class WeaponUnit : public Component, public platform::KeptMemory {
  public:
    static constexpr float CHANGE_STATE_DURATION = 0.15f;
    static constexpr float PICK_UP_SPEED = 18.0f;
    static constexpr float ROTATE_SPEED = 540.0f;
    static constexpr float DEFAULT_WEAPON_HALF_WIDTH = 0.1f;
    static constexpr float ON_GROUND_DELTA_HEIGHT = 1.2f;
    static constexpr float FLY_OUT_SPEED = 5.0f;
    static constexpr float DROP_SPEED = -0.7f;
    // How far below the arena's death height a piece in flight has left every
    // view (the camera looks down at 40 degrees over at most 17 units).
    static constexpr float OUT_OF_VIEW_BELOW_DEATH_Y = 50.0f;

    // Template setting: the model of a piece that never belonged to a top. A
    // view of a name kept for the program's life (a template's), so that a
    // new piece copies no string.
    std::string_view defaultSkinPrefab;

    void SetUnderControl(WeaponControl* ring);
    void SetAzimuth(float az);
    void SetSize(float size);
    void SetDefending(bool defending, float radius, bool needsRestart, float delay);
    void UpdateImmediately();
    void SetDropped();
    Gyro* GetOwner() const;
    static float ClampAngleRange(float angle);
    void SetOnGround();
    void SetPickingUp();
    void FlyOut(Vector3 direction);

    WeaponControl* Control() const { return _weaponControl; }
    Transform* SkinTransform() const { return _skin; }
    Transform* SkinTop() const { return _skinTop; }
    platform::BoxCollider* BodyCollider() const { return _collider; }
    platform::Rigidbody* Body() const { return _rigidbody; }
    float Azimuth() const { return _azimuth; }
    float Delay() const { return _delay; }
    const Vector3& TargetPosition() const { return _targetPosition; }
    float TargetAngleY() const { return _targetAngleY; }
    bool NeedsUpdate() const { return _needsUpdate; }
    bool IsOnGround() const { return _onGround; }
    bool IsPickingUp() const { return _pickingUp; }
    // Fallen out of view: left to the simulation, no longer followed.
    bool IsLost() const { return _lost; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
    void OnTriggerEnter(platform::Collider& other) override;

  private:
    // Puts on a model: the collider frame carrying `look`, or the default model.
    void WearSkin(const ModelRecipe* look);
    void OnTouchWeapon(platform::Collider& other);
    void OnTouchGyro(platform::Collider& other);
    void OnTouchObstacle(platform::Collider& other);
    void VibrateIfPlayerRing() const;
    void Collect(WeaponControl* ring);

    WeaponControl* _weaponControl = nullptr;
    Transform* _skin = nullptr;
    Transform* _skinTop = nullptr;
    int _skinShelf = -1;  // where the model goes back in the skin pool
    platform::Rigidbody* _rigidbody = nullptr;
    platform::BoxCollider* _collider = nullptr;
    float _changeStateTime = 0;
    float _azimuth = 0;
    Vector3 _startPosition{0, 0, 0};
    Vector3 _targetPosition{0, 0, 0};
    float _startAngleY = 0;
    float _targetAngleY = 0;
    [[maybe_unused]] float _angleChangeSpeed = 0;
    Vector3 _angles{0, 0, 0};
    Vector3 _pickUpAngles{0, 0, 0};
    bool _needsUpdate = false;
    bool _onGround = false;
    bool _pickingUp = false;
    bool _lost = false;
    float _lostBelowY = std::numeric_limits<float>::lowest();
    float _delay = 0;
};
