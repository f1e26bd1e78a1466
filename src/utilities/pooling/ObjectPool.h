#pragma once
// A stack of reusable plain objects. The pool owns every element it creates, so
// an element handed out and never returned is still freed with the pool; callers
// hold plain pointers and give them back with Release.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace Kesto::Pooling {

template <class T>
class ObjectPool {
  public:
    using Action = std::function<void(T&)>;

    ObjectPool() = default;
    ObjectPool(Action actionOnGet, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)), m_ActionOnRelease(std::move(actionOnRelease)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int countAll() const { return _countAll; }
    void SetCountAll(int count) { _countAll = count; }
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    int countActive() const { return _countAll - countInactive(); }

    T* Get() {
        T* element;
        if (!m_Stack.empty()) {
            element = m_Stack.back();
            m_Stack.pop_back();
        } else {
            _owned.push_back(std::make_unique<T>());
            element = _owned.back().get();
            ++_countAll;
            // Room on the stack for every element made, so giving one back never allocates.
            if (m_Stack.capacity() < _owned.size()) m_Stack.reserve(_owned.capacity());
        }
        if (m_ActionOnGet) m_ActionOnGet(*element);
        return element;
    }

    // A second release of the element on top would hand the same element to two
    // callers later, so it is reported and not pushed again.
    void Release(T* element) {
        if (!element) return;
        if (!m_Stack.empty() && m_Stack.back() == element) {
            Log::Error("Internal error. Trying to destroy object that is already released to pool.");
            return;
        }
        if (m_ActionOnRelease) m_ActionOnRelease(*element);
        m_Stack.push_back(element);
    }

  private:
    std::vector<T*> m_Stack;
    std::vector<std::unique_ptr<T>> _owned;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    int _countAll = 0;
};

}  // namespace Kesto::Pooling
