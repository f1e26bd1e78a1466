/*
 * Shares one ObjectPool of StunnedDebuff objects across the program; the first call to any of its
 * methods makes the pool, and effects taken with Get go back through Release.
 */
#pragma once
#include <memory>

#include "effects/StunnedDebuff.h"
#include "utilities/pooling/ObjectPool.h"

class StunnedDebuffPool {
  public:
    static StunnedDebuff* Get() { return Pool().Get(); }
    static void Release(StunnedDebuff* effect) { Pool().Release(effect); }
    static Kesto::Pooling::ObjectPool<StunnedDebuff>& Pool() {
        if (!s_pool) s_pool = std::make_unique<Kesto::Pooling::ObjectPool<StunnedDebuff>>();
        return *s_pool;
    }

  private:
    static inline std::unique_ptr<Kesto::Pooling::ObjectPool<StunnedDebuff>> s_pool;
};
