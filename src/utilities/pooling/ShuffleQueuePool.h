/*
 * Lends out ShuffleQueue objects from one shared pool per element type; the pool keeps ownership,
 * so a caller must drop its pointer after Release.
 */
#pragma once
// Shared shuffle bags; a released bag comes back empty.
#include <memory>

#include "utilities/ShuffleQueue.h"
#include "utilities/pooling/ObjectPool.h"

namespace Kesto::Pooling {

template <class T>
class ShuffleQueuePool {
  public:
    static ShuffleQueue<T>* Get() { return Pool().Get(); }
    static void Release(ShuffleQueue<T>* queue) { Pool().Release(queue); }

  private:
    // Built on the first Get or Release. Nothing here locks, so calls must not overlap between
    // threads.
    static ObjectPool<ShuffleQueue<T>>& Pool() {
        if (!_queuePool)
            _queuePool =
                std::make_unique<ObjectPool<ShuffleQueue<T>>>(nullptr, [](ShuffleQueue<T>& q) { q.Clear(); });
        return *_queuePool;
    }
    static inline std::unique_ptr<ObjectPool<ShuffleQueue<T>>> _queuePool;
};

}  // namespace Kesto::Pooling
