/*
 * Connects a bot's top with its brain in both directions. Each physics step runs the brain, which
 * calls back through the BotControls methods to turn and move the top or change the ring's stance;
 * the ring's lost-weapon event is passed on to the brain. Awake must bind the top before the brain
 * can act, and the query and travel methods simply forward.
 */
#include "bots/BotGyro.h"

#include <utility>

#include "bots/BotBrain.h"
#include "combat/Gyro.h"
#include "combat/WeaponControl.h"

// The factory receives an object still under construction, so a brain's constructor may store the
// reference but must not call through it.
BotGyro::BotGyro(BrainFactory makeBrain) : _brain(makeBrain(*this)) {}

// Defined here because unique_ptr needs the complete BotBrain type to delete it.
BotGyro::~BotGyro() = default;

void BotGyro::Awake() {
    _gyro = GetComponent<Gyro>();
    // The brain stays unbound in this case, and its CheckCanAct then answers Waiting.
    if (!_gyro) {
        Log::Warning("BotGyro on " + gameObject().name() + " has no Gyro to steer");
        return;
    }
    _gyro->isBot = true;
    _gyroTransform = _gyro->root;
    _weaponControl = _gyro->weaponControl;
    _brain->Bind(_gyro);
    if (_weaponControl) {
        _weaponControl->onLoseWeapon.Add(this, &BotGyro::OnLoseWeapons);
        // Kept as a handle so that OnDestroy can tell whether the ring still exists before
        // unsubscribing.
        _subscribedRing = _weaponControl;
    }
}

void BotGyro::Start() {
    _brain->Begin();
}

void BotGyro::FixedUpdate() {
    // Bots are never revived, so a dead top's bot stops for good.
    if (_brain->FixedStep() == BotBrain::StepResult::TopDead) SetEnabled(false);
}

void BotGyro::OnDestroy() {
    if (WeaponControl* ring = _subscribedRing.Get()) ring->onLoseWeapon.Remove(this, &BotGyro::OnLoseWeapons);
}

void BotGyro::SetSpawnPoints(std::vector<Transform*> points) {
    _brain->SetSpawnPoints(std::move(points));
}

void BotGyro::SetRoster(const BotRoster& roster) {
    _brain->SetRoster(roster);
}

bool BotGyro::AreGyrosAround(float range) const {
    return _brain->AreGyrosAround(range);
}
Gyro* BotGyro::FindNearestGyro() const {
    return _brain->FindNearestGyro();
}
Gyro* BotGyro::FindFurthestGyro() const {
    return _brain->FindFurthestGyro();
}
Gyro* BotGyro::FindGyroToRevenge() const {
    return _brain->FindGyroToRevenge();
}
Transform* BotGyro::FindRandomSpawnPoint() const {
    return _brain->FindRandomSpawnPoint();
}
Transform* BotGyro::FindFurthestSpawnPoint() const {
    return _brain->FindFurthestSpawnPoint();
}
bool BotGyro::UpdateSafeMoveToTarget(Transform* target) {
    return _brain->UpdateSafeMoveToTarget(target);
}
bool BotGyro::RunAwayFromTarget(Transform* target) {
    return _brain->RunAwayFromTarget(target);
}

void BotGyro::OnLoseWeapons(WeaponControl* weaponControl) {
    _brain->OnLoseWeapons(weaponControl);
}

// Asks the ring rather than a stored copy; without a ring the bot never counts as defending.
bool BotGyro::IsDefending() const {
    return _weaponControl && _weaponControl->IsDefending();
}

void BotGyro::SetDefending(bool defending) {
    if (_weaponControl) _weaponControl->SetDefending(defending);
}

void BotGyro::MoveInDirection(const Vector3& direction) {
    if (!_gyro) return;
    // LookAt keeps the heading for a zero direction instead of snapping to yaw 0.
    if (_gyroTransform) _gyroTransform->LookAt(_gyroTransform->position() + direction);
    _gyro->MoveUpdateInDirection(direction);
}
