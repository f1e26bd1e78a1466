#pragma once
// One engine data object per type, made on first use and kept for the whole run.
#include <memory>
#include <vector>

namespace Kesto::Utilities {

template <class T>
class SingletonSO {
  public:
    static T* Instance() {
        if (!s_instance) Create();
        return s_instance;
    }

    // Replaces the current instance; an earlier one stays alive (as an engine
    // asset would) so pointers taken from it never dangle.
    static T* Create() {
        s_all.push_back(std::make_unique<T>());
        s_instance = s_all.back().get();
        return s_instance;
    }

  protected:
    SingletonSO() = default;
    virtual ~SingletonSO() = default;

  private:
    static inline T* s_instance = nullptr;
    static inline std::vector<std::unique_ptr<T>> s_all;
};

}  // namespace Kesto::Utilities
