#pragma once
// The look of one top: meshes on its skin models, a few hand-made details,
// its shadow, crown, speed glow and shield, and the rider's small motions.
// Added by the GyroDresser; the skin models appear when the match lets the
// top in (and again after a skin change), so dressing is retried until the
// current models carry meshes.
#include <memory>

#include "combat/AnimationController.h"
#include "platform/Engine.h"
#include "platform/render/Material.h"

class Gyro;
namespace platform {
class BlobShadow;
}

class TopLook : public Component {
  public:
    static constexpr float APPEAR_TIME = 0.45f;
    static constexpr float SHADOW_RADIUS = 0.85f;

    // The rider's state: the model's own controller when it has one, else read off the top.
    AnimationController::State RiderState() const;
    bool BodyDressed() const { return _body.Get() != nullptr; }
    bool RiderDressed() const { return _rider.Get() != nullptr; }
    // How many times the body model was given meshes (a new model after a skin change counts again).
    int BodyDressCount() const { return _bodyDressCount; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void DressBody(Gyro& gyro);
    void DressRider(Gyro& gyro);
    void DressCrown(Gyro& gyro);
    void DressSpeedGlow(Gyro& gyro);
    void DressShield(Gyro& gyro);
    void DressArrow(Gyro& gyro);
    void AnimateRider(float t);
    void AnimateExtras(float t);

    Gyro* _gyro = nullptr;
    platform::BlobShadow* _shadow = nullptr;
    Ref<GameObject> _body;
    Ref<GameObject> _rider;
    Ref<AnimationController> _riderController;
    bool _extrasDressed = false;
    int _bodyDressCount = 0;
    float _appearStart = -10;
    float _attackPhase = 0;
    Transform* _crownSpin = nullptr;
    Transform* _glow = nullptr;
    Transform* _shieldLook = nullptr;
    std::shared_ptr<platform::Material> _glowMaterial, _trailMaterial, _shieldMaterial, _shieldFill;
};
