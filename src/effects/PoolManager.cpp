#include "effects/PoolManager.h"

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
}  // namespace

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
