#pragma once
// Weak handle to a world object (game object or component). Reads as empty as
// soon as the target is destroyed; never dangles.
#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"

namespace platform {

Object* LookupHandle(uint32_t index, uint32_t generation);

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, like assigning a reference field
        if (object) {
            _index = object->HandleIndex();
            _generation = object->HandleGeneration();
        }
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : _index(other.RawIndex()), _generation(other.RawGeneration()) {}

    T* Get() const {
        if (_index == 0) return nullptr;
        return static_cast<T*>(LookupHandle(_index, _generation));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const {
        return _index == other._index && _generation == other._generation;
    }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { _index = _generation = 0; }
    // True when the handle was set at all (even if the target is gone now).
    bool WasSet() const { return _index != 0; }

    uint32_t RawIndex() const { return _index; }
    uint32_t RawGeneration() const { return _generation; }

  private:
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace platform
