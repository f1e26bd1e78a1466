#pragma once
#include "effects/StatusEffectType.h"

class StatusEffect;

// Routes status effects to and from the pool of their kind.
class PoolManager {
  public:
    // nullptr for None or any value outside the four kinds.
    static StatusEffect* GetPooledStatusEffect(StatusEffectType type);
    // An effect whose kind has no pool (or whose class does not match its kind) is ignored.
    static void ReleaseStatusEffectToPool(StatusEffect* effect);
    // Makes effects ahead so that `perKind` of every kind are ready at once; tops up only.
    // The match calls it on load, so items and mines late in a fight take no memory.
    static void Fill(int perKind);
};
