/*
 * Plays short effects from pools. A spawn takes a clone, places and shows it, and queues a record
 * holding its pool and remaining time; Update counts the records down and gives both clone and
 * record back. Each spawn call makes sure the pools exist first, so it does not depend on Start
 * having run.
 */
#include "effects/ParticleManager.h"

#include <algorithm>

#include "match/ConstGameConfig.h"

using Kesto::Pooling::GameObjectPool;
using Kesto::Pooling::ObjectPool;

namespace {
// Enough for a busy brawl without the list growing mid-match.
constexpr size_t kExpectedPlaying = 64;

// The null returned here is kept as the pool, and SpawnObject takes a null pool to mean there is
// nothing to play.
std::unique_ptr<GameObjectPool> MakeHitPool(const std::string& prefab) {
    // A missing template would otherwise log on every collision of the match.
    if (prefab.empty() || !World::HasTemplate(prefab)) {
        Log::Warning("ParticleManager: no hit effect template \"" + prefab + "\"; those hits play nothing");
        return nullptr;
    }
    return std::make_unique<GameObjectPool>(prefab, nullptr);
}
}  // namespace

void ParticleManager::Awake() {
    instance = this;
}

void ParticleManager::OnDestroy() {
    // Another manager may have registered since, and its pointer must survive this one's end.
    if (instance == this) instance = nullptr;
}

void ParticleManager::Start() {
    EnsurePools();
}

void ParticleManager::EnsurePools() {
    // The record pool is made last and stands for the whole set, so once it exists no template is
    // looked up again.
    if (_recyclePool) return;
    if (!_normalHitPool) _normalHitPool = MakeHitPool(normalHitParticles);
    if (!_smashHitPool) _smashHitPool = MakeHitPool(smashHitParticles);
    // Optional: without it a mine makes its blast itself.
    if (!_mineBlastPool && World::HasTemplate(mineBlastParticles))
        _mineBlastPool = std::make_unique<GameObjectPool>(mineBlastParticles, nullptr);
    if (!_topDeathPool && World::HasTemplate(topDeathParticles))
        _topDeathPool = std::make_unique<GameObjectPool>(topDeathParticles, nullptr);
    if (!_itemPickupPool && World::HasTemplate(itemPickupParticles))
        _itemPickupPool = std::make_unique<GameObjectPool>(itemPickupParticles, nullptr);
    _recyclePool = std::make_unique<ObjectPool<RecyleAction>>();
    _toRecycle.clear();
    _toRecycle.reserve(kExpectedPlaying);
}

std::array<GameObjectPool*, 5> ParticleManager::Pools() const {
    return {_normalHitPool.get(), _smashHitPool.get(), _mineBlastPool.get(), _topDeathPool.get(),
            _itemPickupPool.get()};
}

void ParticleManager::FillPools(int playing) {
    EnsurePools();
    const size_t n = static_cast<size_t>(std::max(playing, 0));
    std::vector<GameObject*> made;
    made.reserve(n);
    for (GameObjectPool* pool : Pools()) {
        if (!pool) continue;
        // Blasts are few: one per mine, and a match holds a few dozen mines at most. Pickups come
        // a wave of items at a time. A top dies once a match, or twice when revived, so one death
        // effect each plays at a time.
        size_t want = n;
        // With playing at 32, each hit pool is filled to 32, the blasts to 16 and the pickups to
        // 8.
        if (pool == _mineBlastPool.get()) want = n / 2;
        if (pool == _itemPickupPool.get()) want = n / 4;
        if (pool == _topDeathPool.get()) want = static_cast<size_t>(ConstGameConfig::MAX_PLAYER_COUNT);
        // The sum covers clones in hand and clones idle, so taking an idle one leaves it unchanged
        // and only a newly built one raises it. That is why the clones are held in the list and
        // released together afterwards.
        while (made.size() + static_cast<size_t>(pool->CountInactive()) < want) {
            GameObject* object = pool->Get();
            // A pool that yields nothing would otherwise keep this loop running for ever.
            if (!object) break;
            object->SetActive(false);
            made.push_back(object);
        }
        for (GameObject* object : made) pool->Release(object);
        made.clear();
    }
    std::vector<RecyleAction*> records;
    records.reserve(2 * n);
    // Records are shared by all the pools, so they are filled once, to twice the count: 64 for 32
    // playing.
    while (records.size() + static_cast<size_t>(_recyclePool->countInactive()) < 2 * n)
        records.push_back(_recyclePool->Get());
    for (RecyleAction* record : records) _recyclePool->Release(record);
    // EnsurePools has already reserved 64 entries, so 32 playing needs no growth, while 40 raises
    // the room to 80.
    if (_toRecycle.capacity() < 2 * n) _toRecycle.reserve(2 * n);
}

void ParticleManager::SpawnNormalHitParticles(const Vector3& point) {
    EnsurePools();
    SpawnObject(point, _normalHitPool.get(), normalHitLifeTime);
}

void ParticleManager::SpawnSmashHitParticles(const Vector3& point) {
    EnsurePools();
    SpawnObject(point, _smashHitPool.get(), smashHitLifeTime);
}

bool ParticleManager::SpawnPooled(const std::string& prefab, const Vector3& point, float lifeTime) {
    EnsurePools();
    for (GameObjectPool* pool : Pools()) {
        // The first pool with a matching template wins, in the order Pools() lists them.
        if (!pool || pool->prefab() != prefab) continue;
        SpawnObject(point, pool, lifeTime);
        return true;
    }
    return false;
}

void ParticleManager::SpawnObject(const Vector3& point, GameObjectPool* pool, float lifeTime) {
    if (!pool) return;
    EnsurePools();
    GameObject* object = pool->Get();
    // Leaving before a record is taken keeps the queue free of entries without a clone.
    if (!object) return;
    object->transform().SetPosition(point);
    object->SetActive(true);
    RecyleAction* action = _recyclePool->Get();
    action->pool = pool;
    action->target = object;
    action->time = lifeTime;
    _toRecycle.push_back(action);
}

void ParticleManager::Update() {
    const float dt = Time::deltaTime();
    // Walked from the back, because erasing an entry shifts only those after it, which have
    // already been counted down this frame.
    for (size_t i = _toRecycle.size(); i-- > 0;) {
        RecyleAction* action = _toRecycle[i];
        action->time -= dt;
        if (action->time > 0) continue;
        // The clone may have been destroyed while it played; then only its record goes back.
        if (GameObject* target = action->target.Get()) action->pool->Release(target);
        _toRecycle.erase(_toRecycle.begin() + static_cast<std::ptrdiff_t>(i));
        // Cleared before release, so an idle record does not go on naming a clone that now belongs
        // to its pool.
        action->target.Reset();
        _recyclePool->Release(action);
    }
}

void ParticleManager::OnGameStarted() {}

void ParticleManager::OnGameEnded() {}
