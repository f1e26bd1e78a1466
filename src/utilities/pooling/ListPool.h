#pragma once
// Shared scratch lists; a released list comes back empty but keeps its capacity.
#include <memory>
#include <vector>

#include "utilities/pooling/ObjectPool.h"

namespace Kesto::Pooling {

template <class T>
class ListPool {
  public:
    static std::vector<T>* Get() { return Pool().Get(); }
    static void Release(std::vector<T>* list) { Pool().Release(list); }

  private:
    static ObjectPool<std::vector<T>>& Pool() {
        if (!s_listPool)
            s_listPool =
                std::make_unique<ObjectPool<std::vector<T>>>(nullptr, [](std::vector<T>& l) { l.clear(); });
        return *s_listPool;
    }
    static inline std::unique_ptr<ObjectPool<std::vector<T>>> s_listPool;
};

}  // namespace Kesto::Pooling
