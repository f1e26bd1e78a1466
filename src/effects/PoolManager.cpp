/*
 * Picks a pool by kind, both for handing out status effects and for taking them back. On the way
 * out the caller names the kind; on the way back the effect reports its own. A new pooled kind
 * needs a case in both switches and a line in Fill.
 */
#include "effects/PoolManager.h"

#include <algorithm>
#include <vector>

#include "effects/LandMinesBuffPool.h"
#include "effects/SpeedUpBuffPool.h"
#include "effects/StunnedDebuffPool.h"
#include "effects/WeaponCircleBuffPool.h"

namespace {
// The class is checked as well as the kind: a pool must only ever hold its own class.
template <class Effect, class Pool>
void ReleaseAs(StatusEffect* effect) {
    if (auto* typed = dynamic_cast<Effect*>(effect)) Pool::Release(typed);
}

template <class Pool>
void FillPool(size_t want) {
    // Effects already idle count towards the target: with 4 wanted and 1 idle, three more are
    // made.
    auto& pool = Pool::Pool();
    std::vector<decltype(pool.Get())> made;
    // Taken effects stay here until the target is met; released one by one, the same effect could
    // be handed out again and the total would never rise.
    made.reserve(want);
    while (made.size() + static_cast<size_t>(pool.countInactive()) < want) made.push_back(pool.Get());
    for (auto* effect : made) pool.Release(effect);
}
}  // namespace

void PoolManager::Fill(int perKind) {
    // A negative count becomes zero first, as casting it to size_t would give a huge number.
    const size_t want = static_cast<size_t>(std::max(perKind, 0));
    FillPool<StunnedDebuffPool>(want);
    FillPool<LandMinesBuffPool>(want);
    FillPool<WeaponCircleBuffPool>(want);
    FillPool<SpeedUpBuffPool>(want);
}

StatusEffect* PoolManager::GetPooledStatusEffect(StatusEffectType type) {
    switch (type) {
        case StatusEffectType::Stunned:
            return StunnedDebuffPool::Get();
        case StatusEffectType::LandMines:
            return LandMinesBuffPool::Get();
        case StatusEffectType::WeaponCircle:
            return WeaponCircleBuffPool::Get();
        case StatusEffectType::SpeedUp:
            return SpeedUpBuffPool::Get();
        default:
            return nullptr;
    }
}

void PoolManager::ReleaseStatusEffectToPool(StatusEffect* effect) {
    if (!effect) return;
    switch (effect->GetStatusEffectType()) {
        case StatusEffectType::Stunned:
            ReleaseAs<StunnedDebuff, StunnedDebuffPool>(effect);
            break;
        case StatusEffectType::LandMines:
            ReleaseAs<LandMinesBuff, LandMinesBuffPool>(effect);
            break;
        case StatusEffectType::WeaponCircle:
            ReleaseAs<WeaponCircleBuff, WeaponCircleBuffPool>(effect);
            break;
        case StatusEffectType::SpeedUp:
            ReleaseAs<SpeedUpBuff, SpeedUpBuffPool>(effect);
            break;
        default:
            break;
    }
}
