#include "effects/Mine.h"

#include <algorithm>
#include <vector>

#include "audio/GameSounds.h"
#include "combat/Gyro.h"
#include "combat/GyroCollider.h"
#include "effects/ItemManager.h"
#include "effects/MinePool.h"
#include "effects/ParticleManager.h"
#include "match/GameManager.h"
#include "match/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace {
// Bodies a blast can reach: every top's, with room to spare.
constexpr size_t kHitsRoom = 256;

std::vector<Collider*>& SharedHits() {
    static std::vector<Collider*> hits;
    return hits;
}
}  // namespace

Gyro* Mine::TargetGyro() const {
    return _targetGyro.Get();
}

void Mine::Start() {
    if (explodeTrigger) explodeTrigger->SetEnabled(false);
    _remainTime = lifeTime;
    _barMaxValue = lifeTime;
    _barValue = lifeTime;

    Vector3 p = transform().position();
    transform().SetPosition({p.x, GROUND_HEIGHT, p.z});
    transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Ref<Mine> self(this);
    DOScale(transform(), 1.0f, APPEAR_DURATION).SetEase(Ease::OutBack).OnComplete([self] {
        if (Mine* mine = self.Get()) mine->OnAppeared();
    });

    // The life bar is drawn flat towards the viewer.
    if (platform::Camera* camera = platform::Camera::main(); camera && worldCanvas)
        worldCanvas->SetRotation(math::LookRotation(camera->transform().forward()));

    bool mine = GameManager::instance && owner.Get() && owner.Get() == GameManager::instance->PlayerGyro();
    _fillColor = mine ? safeColor : dangerColor;
    if (safeRange) safeRange->SetActive(mine);
    if (dangerRange) dangerRange->SetActive(!mine);
}

void Mine::OnAppeared() {
    if (explodeTrigger) {
        explodeTrigger->SetRadius(detectionRadius);
        explodeTrigger->SetEnabled(true);
    }
    _target = nullptr;
    _targetGyro.Reset();
}

void Mine::Update() {
    if (_exploded) return;
    _remainTime -= Time::deltaTime();
    if (_remainTime <= 0) {
        MinePool::Retire(gameObject());
        return;
    }
    _barValue = _remainTime;
}

void Mine::OnTriggerEnter(Collider& other) {
    if (_exploded) return;
    // While the trigger is off (appearing, locking on) contacts of the same step must not count.
    if (explodeTrigger && !explodeTrigger->enabled()) return;
    GameObject& object = other.gameObject();
    if (object.layer() != Layers::Gyro()) return;
    auto* link = object.GetComponent<GyroCollider>();
    if (!link) {
        Log::Error("Failed to get component GyroCollider! " + object.name());
        return;
    }
    Gyro* gyro = link->gyro;
    if (!_target) {
        if (!gyro) {
            Log::Error("Failed to find gyro! " + object.name());
            return;
        }
        if (gyro == owner.Get()) return;
        LockOn(gyro);
    } else {
        if (!gyro) {
            Log::Error("Null gyro in GyroCollider! " + object.name());
            return;
        }
        if (gyro == owner.Get()) return;
        Explode();
    }
}

void Mine::LockOn(Gyro* gyro) {
    _targetGyro = gyro;
    _target = &gyro->transform();
    if (explodeTrigger) {
        explodeTrigger->SetRadius(collisionRadius);
        explodeTrigger->SetEnabled(false);
    }
    StartCoroutine(ChaseSequence(this));
}

// clang's check of calls through function pointers (-fsanitize=function, in the fuzzing build) puts
// data before a function that points at it; for a static coroutine it lands in another section than
// the split-off body and the assembler refuses it.
#if defined(__clang__)
__attribute__((no_sanitize("function")))
#endif
Coroutine
Mine::ChaseSequence(Mine* self) {
    co_await WaitForSeconds{LOCK_ON_DELAY};
    if (self->explodeTrigger) self->explodeTrigger->SetEnabled(true);
    // The chase gets a full life of its own, however late the lock came.
    self->_remainTime = self->lifeTime;
    if (self->rangeSprite) self->rangeSprite->SetActive(false);
}

void Mine::KeepRoom(int count) {
    if (count <= 0) return;
    DOTween::KeepRoom(count);
    // A mine going off gives back its rules and times out its blast.
    constexpr size_t kDestroysPerMine = 4;
    World::Get().KeepRoom(static_cast<size_t>(count), kDestroysPerMine * static_cast<size_t>(count));
    SharedHits().reserve(kHitsRoom);
    // Sequences made and dropped unstarted leave their frames kept for the chases.
    std::vector<Coroutine> chases;
    chases.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) chases.push_back(ChaseSequence(nullptr));
}

void Mine::FixedUpdate() {
    if (_exploded || !_target) return;
    Gyro* quarry = _targetGyro.Get();
    if (!quarry) {
        // The quarry's object is gone altogether; treat it like its death.
        Explode();
        return;
    }
    Vector3 p = transform().position();
    Vector3 next = math::MoveTowards(p, _target->position(), CHASE_SPEED * Time::fixedDeltaTime());
    transform().SetPosition({next.x, p.y, next.z});
    if (quarry->IsDead()) Explode();
}

namespace {
Gyro* GyroOf(const Collider* collider) {
    auto* link = collider->gameObject().GetComponent<GyroCollider>();
    return link ? link->gyro : nullptr;
}
}  // namespace

void Mine::Explode() {
    if (_exploded) return;
    _exploded = true;
    GameSounds::Play(SoundEvent::MineBlast);
    const Vector3 centre = transform().position();
    Gyro* ownerGyro = owner.Get();
    // One list for every blast; a blast set off from inside another takes its own.
    static bool s_inUse = false;
    std::vector<Collider*> nested;
    std::vector<Collider*>& hits = s_inUse ? nested : SharedHits();
    const bool ownsShared = !s_inUse;
    s_inUse = true;
    hits.clear();
    if (platform::PhysicsWorld* physics = platform::PhysicsWorld::Current())
        physics->OverlapSphere(centre, explodeRadius, Layers::Masks::GyroMask(), hits);
    for (size_t i = 0; i < hits.size(); ++i) {
        Gyro* gyro = GyroOf(hits[i]);
        if (!gyro || gyro == ownerGyro) continue;
        // A top with several body colliders is still pushed once: only at its first one.
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = GyroOf(hits[j]) == gyro;
        if (seen) continue;
        if (ownerGyro && !gyro->IsInvincible()) {
            gyro->BeginStunned(0, ownerGyro);
            if (ItemManager::instance) ItemManager::instance->RecordMineHit(gyro, ownerGyro);
        }
        gyro->StartBounce();
        Vector3 away = gyro->transform().position() - centre;
        away.y = 0;
        gyro->PushInDirection(math::SafeNormalize(away) * PUSH_MAX_SCALE);
    }
    if (ownsShared) s_inUse = false;
    // The blast plays from the effects' pools where they keep it, else from a clone of its own.
    if (!explodeVfxPrefab.empty() &&
        !(ParticleManager::instance &&
          ParticleManager::instance->SpawnPooled(explodeVfxPrefab, centre, EXPLODE_VFX_LIFE_TIME))) {
        if (GameObject* vfx = Instantiate(explodeVfxPrefab, centre, Quaternion(1, 0, 0, 0)))
            Destroy(vfx, EXPLODE_VFX_LIFE_TIME);
    }
    MinePool::Retire(gameObject());
}

void Mine::OnDestroy() {
    DOKill(transform());
}
