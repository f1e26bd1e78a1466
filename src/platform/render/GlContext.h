#pragma once
// Tracks whether a GL context is alive, so GPU objects held by shared assets
// (meshes, textures) know if their names are still valid when they are freed.
// A mesh outliving its window must not call glDelete* on a dead context.
#include <cstdint>

namespace platform {

class GlContext {
  public:
    static bool Alive() { return s_alive; }
    // Changes every time a context is created; GPU names from an older one are stale.
    static uint32_t Generation() { return s_generation; }
    static void MarkCreated() {
        s_alive = true;
        ++s_generation;
    }
    static void MarkDestroyed() { s_alive = false; }
    // True when names made under `generation` may be used or deleted now.
    static bool Owns(uint32_t generation) { return s_alive && generation == s_generation && generation != 0; }

  private:
    static inline bool s_alive = false;
    static inline uint32_t s_generation = 0;
};

}  // namespace platform
