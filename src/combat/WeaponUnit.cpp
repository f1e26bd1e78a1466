/*
 * Drives one weapon piece through its states: held in a ring, flying loose after a hit or drop,
 * lying on the ground, and sliding into a ring that collects it. A held piece is kinematic and
 * FixedUpdate moves it towards the target that SetDefending computed; FlyOut hands it to the
 * physics body until OnCollisionEnter lays it down. Trigger contacts decide whether it is
 * collected, knocked out or strikes a top. _weaponControl is null whenever the piece belongs to no
 * ring.
 */
#include "combat/WeaponUnit.h"

#include "audio/VibrationManager.h"
#include "combat/CombatTemplates.h"
#include "combat/Gyro.h"
#include "combat/GyroCollider.h"
#include "combat/WeaponControl.h"
#include "combat/WeaponSkinPool.h"
#include "effects/ParticleManager.h"
#include "match/Constants.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "match/Map.h"
#include "progression/ModelRecipe.h"

namespace {

void SpawnHitParticles(const Vector3& point) {
    if (ParticleManager::instance) ParticleManager::instance->SpawnNormalHitParticles(point);
}

// Turns the short way round: from 170 to -170 the difference is 20, so halfway is 180. The result
// is not wrapped.
float LerpAngle(float from, float to, float t) {
    return from + math::DeltaAngle(from, to) * t;
}

}  // namespace

// Wraps into -180 up to but not including 180 by at most one turn, so 270 gives -90 and 180 gives
// -180. Input must lie from -540 to below 540.
float WeaponUnit::ClampAngleRange(float angle) {
    if (angle >= 180.0f) return angle - 360.0f;
    if (angle < -180.0f) return angle + 360.0f;
    return angle;
}

void WeaponUnit::Awake() {
    _rigidbody = GetComponent<Rigidbody>();
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
}

void WeaponUnit::Start() {
    // A piece already added to a ring wears that ring's look by now and keeps it.
    if (!_skin) WearSkin(nullptr);
    // Pieces scattered on the arena lie loose where they appear.
    if (!_weaponControl) SetOnGround();
}

// The shelf index belongs to the current model, so the old model goes back before Take overwrites
// it. The top node and collider are part of the model and are looked up again with each change.
void WeaponUnit::WearSkin(const ModelRecipe* look) {
    WeaponSkinPool& pool = WeaponSkinPool::Get();
    if (_skin) pool.Give(*_skin, _skinShelf);
    _skin = pool.Take(look, defaultSkinPrefab, transform(), _skinShelf);
    _skinTop = _skin ? _skin->Find("top") : nullptr;
    _collider = _skin ? _skin->gameObject().GetComponent<BoxCollider>() : nullptr;
}

// Changing the model also sheds the extra box height that SetOnGround added, because the new one
// comes with its original box.
void WeaponUnit::SetUnderControl(WeaponControl* ring) {
    _weaponControl = ring;
    WearSkin(ring ? &ring->weaponSkinPrefab : nullptr);
    if (_collider) _collider->SetIsTrigger(true);
}

void WeaponUnit::SetAzimuth(float az) {
    _needsUpdate = true;
    _azimuth = ClampAngleRange(az);
}

void WeaponUnit::SetSize(float size) {
    if (_skin) _skin->SetLocalScale(Vector3(size));
}

// Sets the target pose for a stance; FixedUpdate carries it out after the delay. At azimuth 90 and
// radius 3, a defending piece aims at angle 90 and lies on the +x side, while an attacking one
// aims at 180, wrapped to -180. With needsRestart both stances turn by +90 degrees; without it the
// piece moves on from its present pose.
void WeaponUnit::SetDefending(bool defending, float radius, bool needsRestart, float delay) {
    _needsUpdate = true;
    _delay = delay;
    float reach;
    if (defending) {
        // Along the radius, pointing outward, tip on the circle.
        _targetAngleY = _azimuth;
        if (needsRestart) {
            _startAngleY = ClampAngleRange(_azimuth - 90.0f);
        } else {
            _startAngleY = transform().localEulerAngles().y;
        }
        reach = radius - (_skinTop ? _skinTop->localPosition().z : 0.0f);
    } else {
        // Along the circle.
        _targetAngleY = ClampAngleRange(_azimuth + 90.0f);
        if (needsRestart) {
            _startAngleY = _azimuth;
        } else {
            _startAngleY = transform().localEulerAngles().y;
        }
        reach = radius - DEFAULT_WEAPON_HALF_WIDTH;
    }
    if (needsRestart) {
        // A stance change swings from the last resting place, a quarter turn back.
        _angles.y = _startAngleY;
        transform().SetLocalEulerAngles(_angles);
        // This is still the previous target, so a half-finished move is completed before the new
        // target is computed below.
        transform().SetLocalPosition(_targetPosition);
    }
    _startPosition = transform().localPosition();
    const float a = _azimuth * math::kDeg2Rad;
    _targetPosition = Vector3(reach * std::sin(a), 0, reach * std::cos(a));
    _changeStateTime = 0;
}

// Needs a target from SetDefending first; ends any movement under way.
void WeaponUnit::UpdateImmediately() {
    transform().SetLocalPosition(_targetPosition);
    _angles.y = _targetAngleY;
    transform().SetLocalEulerAngles(_angles);
    _needsUpdate = false;
}

void WeaponUnit::FixedUpdate() {
    // Nothing is left to land on down there and it only ever sinks faster.
    if (_lost) return;
    const float dt = Time::fixedDeltaTime();
    if (_needsUpdate) {
        // A pick-up ignores the delay and the swing timer and runs at constant speed, so a layout
        // that shifts the target meanwhile only bends its path.
        if (_pickingUp) {
            const Vector3 p =
                math::MoveTowards(transform().localPosition(), _targetPosition, PICK_UP_SPEED * dt);
            transform().SetLocalPosition(p);
            if (math::SqrMagnitude(p - _targetPosition) <= 1e-12f) {
                _angles.y = _targetAngleY;
                transform().SetLocalEulerAngles(_angles);
                _pickingUp = false;
                _needsUpdate = false;
            } else {
                // Slides in without turning.
                transform().SetEulerAngles(_pickUpAngles);
            }
        } else if (_delay > 0) {
            // Each piece waits out its own delay, which makes a stance change run round the ring
            // as a wave.
            _delay -= dt;
            return;
        } else {
            _changeStateTime += dt;
            const float t = _changeStateTime / CHANGE_STATE_DURATION;
            if (t >= 1.0f) {
                transform().SetLocalPosition(_targetPosition);
                _angles.y = _targetAngleY;
                _needsUpdate = false;
            } else {
                transform().SetLocalPosition(_startPosition + (_targetPosition - _startPosition) * t);
                _angles.y = LerpAngle(_startAngleY, _targetAngleY, t);
            }
            transform().SetLocalEulerAngles(_angles);
        }
    }
    // A piece in flight never rises and always sinks; only a simulated body has a velocity to cap.
    if (!_onGround && _rigidbody && !_rigidbody->isKinematic()) {
        Vector3 v = _rigidbody->velocity();
        if (v.y > DROP_SPEED) {
            v.y = DROP_SPEED;
            _rigidbody->SetVelocity(v);
        }
        if (transform().position().y < _lostBelowY) {
            _lost = true;
            // From here FixedUpdate returns at once, until a landing, pick-up or new flight clears
            // _lost.
            _rigidbody->LeaveToFall();
        }
    }
}

// The random vector is not normalized, so dropped pieces differ in speed as well as direction.
void WeaponUnit::SetDropped() {
    const Vector2 u = Random::insideUnitCircle();
    FlyOut(Vector3(u.x, 0, u.y));
}

Gyro* WeaponUnit::GetOwner() const {
    return _weaponControl ? _weaponControl->owner : nullptr;
}

void WeaponUnit::SetOnGround() {
    _onGround = true;
    _lost = false;
    _pickingUp = false;
    if (_rigidbody) {
        _rigidbody->SetIsKinematic(true);
        _rigidbody->SetVelocity(Vector3(0));
        _rigidbody->SetAngularVelocity(Vector3(0));
    }
    if (_collider) {
        _collider->SetIsTrigger(true);
        _collider->gameObject().SetLayer(Layers::Weapon());
        // Taller upwards only, so ring pieces passing above a lying piece still touch it.
        Vector3 size = _collider->size();
        // Raising the centre by half the added height keeps the bottom in place: height 1 at
        // centre 0 with 2 added becomes height 3 at centre 1, from -0.5 to 2.5. The growth adds
        // up, so the box must be an original one on entry.
        size.y += ON_GROUND_DELTA_HEIGHT;
        _collider->SetSize(size);
        Vector3 center = _collider->center();
        center.y += ON_GROUND_DELTA_HEIGHT * 0.5f;
        _collider->SetCenter(center);
    }
    _needsUpdate = false;
}

// Expects a piece on the ground whose ring is already set.
void WeaponUnit::SetPickingUp() {
    if (!_onGround) {
        Log::Error("Not on ground while trying to pick up! " + gameObject().name());
        return;
    }
    _onGround = false;
    _lost = false;
    if (!_weaponControl) {
        Log::Error("WeaponControl is null when picking up!");
        return;
    }
    _pickingUp = true;
    // World angles, reapplied each step of the slide, so the turning ring does not turn the piece
    // with it.
    _pickUpAngles = transform().eulerAngles();
    transform().SetParent(&_weaponControl->transform(), true);
    // No restart here, as that would jump the piece to its old target instead of starting from
    // where it lies.
    SetDefending(_weaponControl->IsDefending(), _weaponControl->Radius(), false, 0);
}

// Only x and z of the direction count; the vertical speed is fixed.
void WeaponUnit::FlyOut(Vector3 direction) {
    _lost = false;
    if (GameManager* gm = GameManager::instance)
        if (const Map* map = gm->CurrentMap()) _lostBelowY = map->GetDeathY() - OUT_OF_VIEW_BELOW_DEATH_Y;
    transform().SetParent(nullptr, true);
    // Undoes the size the ring's layout gave the piece.
    SetSize(1);
    if (_rigidbody) {
        _rigidbody->SetIsKinematic(false);
        _rigidbody->SetVelocity(
            Vector3(FLY_OUT_SPEED * direction.x, DROP_SPEED, FLY_OUT_SPEED * direction.z));
        _rigidbody->SetAngularVelocity(Constants::ROTATE_SPEED);
    }
    if (_collider) {
        // Solid again, since landing is noticed through a collision and not a trigger.
        _collider->SetIsTrigger(false);
        _collider->gameObject().SetLayer(Layers::FlyingWeapon());
    }
    if (WeaponControl* ring = _weaponControl) {
        // Removal runs the ring's onLoseWeapon handlers. They find the piece already detached and
        // in flight, though GetOwner still names the old owner until the next line.
        ring->RemoveWeaponUnit(this);
        _weaponControl = nullptr;
    }
    _needsUpdate = false;
    _onGround = false;
    _lost = false;
}

void WeaponUnit::Collect(WeaponControl* ring) {
    // Must come before SetPickingUp, which needs the ring this call sets.
    ring->AppendWeaponUnit(this);
    SetPickingUp();
}

// Call before FlyOut, which clears the ring and with it the owner.
void WeaponUnit::VibrateIfPlayerRing() const {
    Gyro* owner = GetOwner();
    if (owner && GameManager::instance && GameManager::instance->PlayerGyro() == owner &&
        VibrationManager::instance)
        VibrationManager::instance->VibrateTinyPop();
}

void WeaponUnit::OnCollisionEnter(const Collision& collision) {
    // A piece touching two floor colliders in one step settles once.
    if (_onGround || !collision.gameObject) return;
    if (collision.gameObject->layer() == Layers::Ground()) SetOnGround();
}

void WeaponUnit::OnTriggerEnter(Collider& other) {
    const int layer = other.gameObject().layer();
    if (layer == Layers::Weapon())
        OnTouchWeapon(other);
    else if (layer == Layers::Gyro())
        OnTouchGyro(other);
    else if (layer == Layers::Obstacle())
        OnTouchObstacle(other);
}

void WeaponUnit::OnTouchWeapon(Collider& other) {
    WeaponUnit* otherUnit = other.gameObject().GetComponentInParent<WeaponUnit>();
    if (!_weaponControl) {
        // A ring sweeping over a loose piece collects it.
        if (_onGround && otherUnit && otherUnit->_weaponControl) Collect(otherUnit->_weaponControl);
        return;
    }
    if (!otherUnit) return;
    WeaponControl* otherRing = otherUnit->_weaponControl;
    // Once one piece of a pair has flown out it has no ring, so the same contact seen from the
    // other piece ends here and costs that ring nothing.
    if (!otherRing || otherRing == _weaponControl || otherUnit->_onGround) return;
    // A defending piece never gives way to an attacking one.
    if (_weaponControl->IsDefending() && !otherRing->IsDefending()) return;
    VibrateIfPlayerRing();
    // Sum of both pieces' offsets from their ring centres: (3, 0, 1) and (-3, 0, 1) give (0, 0,
    // 2), sideways out from between the two rings.
    Vector3 away = (transform().position() - _weaponControl->transform().position()) +
                   (otherUnit->transform().position() - otherRing->transform().position());
    away.y = 0;
    const Vector3 at = transform().position();
    FlyOut(math::SafeNormalize(away));
    SpawnHitParticles(at);
}

void WeaponUnit::OnTouchGyro(Collider& other) {
    auto* link = other.gameObject().GetComponent<GyroCollider>();
    if (!link) {
        Log::Error("Failed to get componet GyroCollider!");
        return;
    }
    Gyro* gyro = link->gyro;
    if (!gyro) {
        Log::Error("Failed to get componet Gyro in " + other.gameObject().name());
        return;
    }
    if (!_weaponControl) {
        // Driving over a loose piece collects it.
        if (_onGround && gyro->weaponControl) Collect(gyro->weaponControl);
        return;
    }
    // The stance is not checked, so a defending ring's pieces strike other tops too; the ring's
    // own top is left out.
    if (gyro != _weaponControl->owner) gyro->WeaponKill(_weaponControl->owner);
}

void WeaponUnit::OnTouchObstacle(Collider& other) {
    // Only attacking ring pieces are knocked off by obstacles; defending and loose ones are
    // unaffected.
    if (!_weaponControl || _weaponControl->IsDefending()) return;
    VibrateIfPlayerRing();
    const Vector3 at = transform().position();
    FlyOut(math::SafeNormalize(at - other.transform().position()));
    SpawnHitParticles(at);
}
