/*
 * Keeps one shared pool of speed-up effects behind static calls, built on first use and kept in a
 * static member, so every caller draws on the same stock.
 */
#pragma once
#include <memory>

#include "effects/SpeedUpBuff.h"
#include "utilities/pooling/ObjectPool.h"

class SpeedUpBuffPool {
  public:
    static SpeedUpBuff* Get() { return Pool().Get(); }
    static void Release(SpeedUpBuff* effect) { Pool().Release(effect); }
    static Kesto::Pooling::ObjectPool<SpeedUpBuff>& Pool() {
        if (!s_pool) s_pool = std::make_unique<Kesto::Pooling::ObjectPool<SpeedUpBuff>>();
        return *s_pool;
    }

  private:
    static inline std::unique_ptr<Kesto::Pooling::ObjectPool<SpeedUpBuff>> s_pool;
};
