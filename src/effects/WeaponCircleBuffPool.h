/*
 * Lends out WeaponCircleBuff objects from a single static ObjectPool; Get and Release both go
 * through Pool, so whichever is called first creates it and later calls reuse it.
 */
#pragma once
#include <memory>

#include "effects/WeaponCircleBuff.h"
#include "utilities/pooling/ObjectPool.h"

class WeaponCircleBuffPool {
  public:
    static WeaponCircleBuff* Get() { return Pool().Get(); }
    static void Release(WeaponCircleBuff* effect) { Pool().Release(effect); }
    static Kesto::Pooling::ObjectPool<WeaponCircleBuff>& Pool() {
        if (!s_pool) s_pool = std::make_unique<Kesto::Pooling::ObjectPool<WeaponCircleBuff>>();
        return *s_pool;
    }

  private:
    static inline std::unique_ptr<Kesto::Pooling::ObjectPool<WeaponCircleBuff>> s_pool;
};
