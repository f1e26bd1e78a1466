// The top's side of status effects: it keeps them in order, ticks them once a
// frame and hands them back to their pools when they end.
#include "combat/Gyro.h"
#include "effects/PoolManager.h"
#include "effects/StatusEffect.h"
#include "effects/StatusEffectResource.h"

void Gyro::StartStatusEffect(StatusEffectResource* resource) {
    if (!resource) return;
    const StatusEffectType type = resource->statusEffectType;
    for (StatusEffect* effect : _activeEffects) {
        if (effect->GetStatusEffectType() != type) continue;
        // The same kind never stacks: a second pick-up restarts the running one.
        if (effect->Active())
            effect->ResetTime();
        else
            effect->StartEffect(this);
        return;
    }
    StatusEffect* effect = resource->GetPooledStatusEffect();
    if (!effect) {
        Log::Error("No pooled status effect for type: " + StatusEffectTypeName(type));
        return;
    }
    _activeEffects.push_back(effect);
    effect->StartEffect(this);
}

void Gyro::UpdateStatusEffects() {
    for (StatusEffect* effect : _activeEffects) effect->Tick(this);
    for (size_t i = _activeEffects.size(); i-- > 0;) {
        StatusEffect* effect = _activeEffects[i];
        if (effect->Active()) continue;
        effect->EndEffect(this);
        PoolManager::ReleaseStatusEffectToPool(effect);
        _activeEffects.erase(_activeEffects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Gyro::CleanStatusEffects() {
    for (StatusEffect* effect : _activeEffects) {
        effect->EndEffect(this);
        PoolManager::ReleaseStatusEffectToPool(effect);
    }
    _activeEffects.clear();
}
