#pragma once
// Turns SDL's events into the engine's input state: keys, mouse, touches
// (finger ids reused from 0 like a phone's), the gamepad stick and typed text.
// Positions become pixels from the lower left corner of the drawable.
#include <SDL_events.h>

#include <map>
#include <optional>

#include "platform/input/InputState.h"

typedef struct _SDL_GameController SDL_GameController;

namespace platform {

struct PumpOutcome {
    bool quit = false;
    bool resized = false;
    std::optional<bool> focused;  // set when focus changed this frame
};

class SdlEventPump {
  public:
    ~SdlEventPump();

    // Window points to drawable pixels (HiDPI) and the drawable size.
    void SetGeometry(float pixelsPerPointX, float pixelsPerPointY, int drawableWidth, int drawableHeight);
    void Handle(const SDL_Event& event, InputState& input, PumpOutcome& outcome);
    // Every pending event.
    PumpOutcome PumpAll(InputState& input);

  private:
    glm::vec2 FromWindow(int x, int y) const;
    glm::vec2 FromTouch(float x, float y) const;
    int FingerId(SDL_FingerID id, bool create);

    float _scaleX = 1, _scaleY = 1;
    int _width = 1, _height = 1;
    std::map<SDL_FingerID, int> _fingers;
    SDL_GameController* _controller = nullptr;
    int _controllerId = -1;
};

}  // namespace platform
