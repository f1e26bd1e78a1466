/*
 * Keeps one shared pool of land-mine effects behind static calls, built on first use, so that
 * taking, returning and filling ahead all reach the same pool.
 */
#pragma once
#include <memory>

#include "effects/LandMinesBuff.h"
#include "utilities/pooling/ObjectPool.h"

class LandMinesBuffPool {
  public:
    static LandMinesBuff* Get() { return Pool().Get(); }
    static void Release(LandMinesBuff* effect) { Pool().Release(effect); }
    static Kesto::Pooling::ObjectPool<LandMinesBuff>& Pool() {
        if (!s_pool) s_pool = std::make_unique<Kesto::Pooling::ObjectPool<LandMinesBuff>>();
        return *s_pool;
    }

  private:
    static inline std::unique_ptr<Kesto::Pooling::ObjectPool<LandMinesBuff>> s_pool;
};
