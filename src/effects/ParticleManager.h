#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatTemplates.h"
#include "effects/EffectTemplates.h"
#include "effects/RecyleAction.h"
#include "platform/Engine.h"
#include "utilities/pooling/GameObjectPool.h"
#include "utilities/pooling/ObjectPool.h"

// Short hit effects played at contact points, taken from pools and handed back
// after a fixed time of game time, so collisions allocate nothing once warm.
class ParticleManager : public Component {
  public:
    static inline ParticleManager* instance = nullptr;

    std::string normalHitParticles = "NormalHitParticles";
    std::string smashHitParticles = "SmashHitParticles";
    float normalHitLifeTime = 2.0f;
    float smashHitLifeTime = 2.0f;
    // The mine blast is kept here too when its template exists (it plays for the time its mine asks).
    std::string mineBlastParticles = EffectTemplates::MINE_EXPLODE_VFX;
    // So are a top's death effect (one for each top a match can hold) and an item's pickup flash.
    std::string topDeathParticles = CombatTemplates::GYRO_DIE_VFX;
    std::string itemPickupParticles = EffectTemplates::ITEM_ACTIVE_VFX;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SpawnNormalHitParticles(const Vector3& point);
    void SpawnSmashHitParticles(const Vector3& point);
    void SpawnObject(const Vector3& point, Kesto::Pooling::GameObjectPool* pool, float lifeTime);
    // Plays a clone of `prefab` from its pool; false when no pool keeps that template.
    bool SpawnPooled(const std::string& prefab, const Vector3& point, float lifeTime);

    // Clones made ahead, so that up to `playing` effects of each kind (and
    // their records) start without building anything; the match calls it on load.
    void FillPools(int playing);

    // Match hooks, so hit effects can be cleared between phases.
    void OnGameStarted();
    void OnGameEnded();

    Kesto::Pooling::GameObjectPool* NormalHitPool() const { return _normalHitPool.get(); }
    Kesto::Pooling::GameObjectPool* SmashHitPool() const { return _smashHitPool.get(); }
    int PendingRecycleCount() const { return static_cast<int>(_toRecycle.size()); }
    const Kesto::Pooling::ObjectPool<RecyleAction>* RecyclePool() const { return _recyclePool.get(); }

  private:
    void EnsurePools();
    // Every pool, kept or not (nullptr when its template is missing).
    std::array<Kesto::Pooling::GameObjectPool*, 5> Pools() const;

    std::unique_ptr<Kesto::Pooling::GameObjectPool> _normalHitPool;
    std::unique_ptr<Kesto::Pooling::GameObjectPool> _smashHitPool;
    std::unique_ptr<Kesto::Pooling::GameObjectPool> _mineBlastPool;
    std::unique_ptr<Kesto::Pooling::GameObjectPool> _topDeathPool;
    std::unique_ptr<Kesto::Pooling::GameObjectPool> _itemPickupPool;
    std::unique_ptr<Kesto::Pooling::ObjectPool<RecyleAction>> _recyclePool;
    std::vector<RecyleAction*> _toRecycle;
};
