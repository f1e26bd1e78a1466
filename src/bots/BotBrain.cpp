/*
 * Supplies the senses, target bookkeeping and travel steps from which a concrete brain builds its
 * FixedStep. Decisions leave through _controls as a stance or a direction, so nothing here moves a
 * top itself. Bind has to come before any use of Position, which dereferences the top unchecked;
 * the distance searches and travel calls test _gyro first. A target is held as two handles: the
 * node to travel by, and a top whose death cancels it.
 */
#include "bots/BotBrain.h"

#include <functional>
#include <utility>

#include "bots/BotControls.h"
#include "bots/MatchRoster.h"
#include "combat/Gyro.h"
#include "combat/WeaponControl.h"

namespace {

// Dropping the height keeps both the reach test and the heading horizontal, as BotControls
// expects.
Vector3 Flat(Vector3 v) {
    v.y = 0;
    return v;
}

}  // namespace

// Only the roster's address is kept, here and in SetRoster, so a roster must outlive the brain.
BotBrain::BotBrain(BotControls& controls) : _controls(controls), _roster(&MatchRoster::Shared()) {}

BotBrain::~BotBrain() = default;

// The ring is read once, so a ring given to the top later is not seen until the next Bind.
void BotBrain::Bind(Gyro* gyro) {
    _gyro = gyro;
    _weaponControl = gyro ? gyro->weaponControl : nullptr;
}

void BotBrain::SetSpawnPoints(std::vector<Transform*> points) {
    _spawnPoints = std::move(points);
}

void BotBrain::OnLoseWeapons(WeaponControl*) {}

// Control is tested before death, so a dead top whose control is off reports Waiting, not TopDead.
BotBrain::StepResult BotBrain::CheckCanAct() const {
    if (!_gyro || !_gyro->controlEnabled) return StepResult::Waiting;
    if (_gyro->IsDead()) return StepResult::TopDead;
    return StepResult::Decided;
}

const std::vector<Gyro*>& BotBrain::Others() const {
    return _roster->Gyros();
}

Vector3 BotBrain::Position() const {
    return _gyro->transform().position();
}

float BotBrain::RingRadius() const {
    return _weaponControl ? _weaponControl->Radius() : 0.0f;
}

Gyro* BotBrain::TargetGyro() const {
    return _targetGyro.Get();
}

Transform* BotBrain::Target() const {
    GameObject* node = _target.Get();
    return node ? &node->transform() : nullptr;
}

void BotBrain::SetTarget(Transform* node) {
    _target = node ? &node->gameObject() : nullptr;
}

void BotBrain::ClearTarget() {
    _targetGyro.Reset();
    _target.Reset();
}

void BotBrain::DropDeadTarget() {
    Gyro* targetGyro = _targetGyro.Get();
    if (targetGyro && targetGyro->IsDead()) _target.Reset();
}

// Returns true even on the step that lifts the stance, so a caller that stops on true moves again
// one step later at the earliest. With now at 20, a range of 10 to 30 and a cool-down of 10, the
// next check falls between 30 and 50 and the cool-down ends at 30.
bool BotBrain::HoldDefence(float now, float nextCheckMin, float nextCheckMax, float coolDown) {
    if (!_controls.IsDefending()) return false;
    if (now > _endDefenseTimer) {
        _controls.SetDefending(false);
        _checkDefenseTimer = now + Random::Range(nextCheckMin, nextCheckMax);
        _defenseCoolDownTimer = now + coolDown;
    }
    return true;
}

namespace {

// The other living tops: listed, not this one, not dead, not being destroyed.
bool IsOther(const Gyro* candidate, const Gyro* self) {
    return candidate && candidate != self && !candidate->IsDestroyed() && !candidate->IsDead();
}

// The other top whose squared distance from `from` beats every earlier one's by `better`; only
// strictly better counts, so a tie keeps the earlier top of the list.
template <class Better>
Gyro* PickGyro(const std::vector<Gyro*>& others, const Gyro* self, Vector3 from, Better better) {
    Gyro* best = nullptr;
    float bestSqr = 0;
    for (Gyro* g : others) {
        if (!IsOther(g, self)) continue;
        float sqr = math::SqrMagnitude(g->transform().position() - from);
        // The first candidate is taken without a comparison; otherwise the initial 0 would beat
        // every distance when looking for the nearest.
        if (!best || better(sqr, bestSqr)) {
            best = g;
            bestSqr = sqr;
        }
    }
    return best;
}

}  // namespace

bool BotBrain::AreGyrosAround(float range) const {
    if (!_gyro) return false;
    const Vector3 self = Position();
    // Comparing squares avoids a root per top: a range of 10 tests against 100, and a top exactly
    // 10 away does not count.
    const float sqrRange = range * range;
    for (Gyro* g : Others())
        if (IsOther(g, _gyro) && math::SqrMagnitude(g->transform().position() - self) < sqrRange) return true;
    return false;
}

Gyro* BotBrain::FindNearestGyro() const {
    if (!_gyro) return nullptr;
    return PickGyro(Others(), _gyro, Position(), std::less<float>());
}

Gyro* BotBrain::FindFurthestGyro() const {
    if (!_gyro) return nullptr;
    return PickGyro(Others(), _gyro, Position(), std::greater<float>());
}

Gyro* BotBrain::FindGyroToRevenge() const {
    return _gyro ? _gyro->HitMeEnemy() : nullptr;
}

Transform* BotBrain::FindRandomSpawnPoint() const {
    // A pilot or bot given no points has nowhere to wander; drawing from an
    // empty list would read past its end.
    if (_spawnPoints.empty()) return nullptr;
    return _spawnPoints[Random::Range(0, static_cast<int>(_spawnPoints.size()))];
}

Transform* BotBrain::FindFurthestSpawnPoint() const {
    if (!_gyro) return nullptr;
    const Vector3 self = Position();
    Transform* best = nullptr;
    float bestSqr = 0;
    for (Transform* p : _spawnPoints) {
        // Empty entries are skipped here, so the result is null only without a top or a usable
        // point.
        if (!p) continue;
        float sqr = math::SqrMagnitude(p->position() - self);
        if (!best || sqr > bestSqr) {
            best = p;
            bestSqr = sqr;
        }
    }
    return best;
}

bool BotBrain::UpdateSafeMoveToTarget(Transform* target) {
    if (!_gyro || !target) return false;
    Vector3 d = Flat(target->position() - Position());
    // With a ring radius of 2 the top stops once it is closer than 3. No direction is sent on that
    // step, and the false result tells the caller it has arrived.
    if (math::Magnitude(d) < APPROACH_RADIUS_SCALE * RingRadius()) return false;
    _controls.MoveInDirection(d);
    return true;
}

// There is no stopping distance, so the caller has to decide when a flight ends.
bool BotBrain::RunAwayFromTarget(Transform* target) {
    if (!_gyro || !target) return false;
    _controls.MoveInDirection(-Flat(target->position() - Position()));
    return true;
}
