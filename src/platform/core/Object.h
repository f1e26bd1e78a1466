#pragma once
// Base of everything the world can hand out weak handles to.
#include <cstdint>
#include <string>

namespace platform {

class World;

class Object {
  public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Flagged by Destroy: the object has left dispatch and queries and is freed
    // at the end of the frame.
    bool IsDestroyed() const { return _destroyed; }
    uint32_t HandleIndex() const { return _handleIndex; }
    uint32_t HandleGeneration() const { return _handleGeneration; }

  private:
    friend class World;
    friend class ObjectRegistry;
    uint32_t _handleIndex = 0;
    uint32_t _handleGeneration = 0;
    bool _destroyed = false;
};

}  // namespace platform
