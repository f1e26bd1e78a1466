#pragma once
// Touch feedback behind a seam: phones have a vibration motor, a desktop may have a gamepad with
// rumble motors, tests put a recording double in. Without a back end every call does nothing.
#include <memory>

namespace platform {

class HapticsBackend {
  public:
    virtual ~HapticsBackend() = default;
    // Called every time a game scene starts; a back end that is ready already says so again.
    virtual bool Init() = 0;
    // One short, light pulse.
    virtual void Pop() = 0;
};

class Haptics {
  public:
    static void SetBackend(std::shared_ptr<HapticsBackend> backend) { s_backend = std::move(backend); }
    static const std::shared_ptr<HapticsBackend>& Backend() { return s_backend; }
    static bool Init() { return s_backend && s_backend->Init(); }
    static void Pop() {
        if (s_backend) s_backend->Pop();
    }

  private:
    static inline std::shared_ptr<HapticsBackend> s_backend;
};

}  // namespace platform
