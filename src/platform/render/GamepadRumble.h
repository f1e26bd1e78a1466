#pragma once
// Haptics on a desktop: the pop is a short rumble of the connected game controller; with none
// connected, or one without motors, nothing happens.
#include "platform/haptics/Haptics.h"

typedef struct _SDL_GameController SDL_GameController;

namespace platform {

class GamepadRumble : public HapticsBackend {
  public:
    // Motor strengths (0..65535) and length of the pop.
    static constexpr unsigned short kLowFrequency = 0x5000;
    static constexpr unsigned short kHighFrequency = 0xB000;
    static constexpr unsigned kPopMilliseconds = 45;

    bool Init() override;
    void Pop() override;

    // The event pump hands over the controller it opened, and nothing once it is gone.
    static void SetController(SDL_GameController* controller) { s_controller = controller; }

  private:
    static inline SDL_GameController* s_controller = nullptr;
};

}  // namespace platform
