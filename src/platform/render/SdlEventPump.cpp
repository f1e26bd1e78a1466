/*
 * Drains SDL's event queue once per PumpAll and sorts each event by type. Keys, mouse and touches
 * go into the InputState passed in, stick, rumble and text go to static classes, and window news
 * is collected in the PumpOutcome. SetGeometry must be called whenever the drawable changes,
 * because positions are converted with the scale and size it stored last. Between calls the pump
 * keeps the finger ids in use and the one open controller.
 */
#include "platform/render/SdlEventPump.h"

#include <SDL.h>

#include <set>

#include "platform/render/Gamepad.h"
#include "platform/render/GamepadRumble.h"
#include "platform/render/SdlKeyMap.h"
#include "platform/render/TextInput.h"

namespace platform {

SdlEventPump::~SdlEventPump() {
    // Rumble lets go of the controller before it is closed, so it is not left with a dangling
    // pointer.
    if (_controller) GamepadRumble::SetController(nullptr);
    if (_controller) SDL_GameControllerClose(_controller);
}

void SdlEventPump::SetGeometry(float pixelsPerPointX, float pixelsPerPointY, int drawableWidth,
                               int drawableHeight) {
    _scaleX = pixelsPerPointX;
    _scaleY = pixelsPerPointY;
    _width = drawableWidth;
    _height = drawableHeight;
}

// SDL counts window points downwards from the top. With a scale of 2 and a drawable 1080 high, y =
// 100 becomes 1080 - 200 = 880.
glm::vec2 SdlEventPump::FromWindow(int x, int y) const {
    return {float(x) * _scaleX, float(_height) - float(y) * _scaleY};
}

// Touches arrive as fractions of the window, so the point scale plays no part: y = 0.25 on a
// drawable 800 high gives 0.75 * 800 = 600.
glm::vec2 SdlEventPump::FromTouch(float x, float y) const {
    return {x * float(_width), (1.0f - y) * float(_height)};
}

// Gives a finger the smallest number not in use: with 0, 1 and 2 down, lifting 1 lets the next
// finger take 1 while the others keep theirs. An unknown finger yields -1 unless create is set.
int SdlEventPump::FingerId(SDL_FingerID id, bool create) {
    auto it = _fingers.find(id);
    if (it != _fingers.end()) return it->second;
    if (!create) return -1;
    std::set<int> used;
    for (auto& [_, small] : _fingers) used.insert(small);
    int next = 0;
    while (used.count(next)) ++next;
    _fingers[id] = next;
    return next;
}

void SdlEventPump::Handle(const SDL_Event& e, InputState& input, PumpOutcome& outcome) {
    switch (e.type) {
        case SDL_QUIT:
            outcome.quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped, so a held key counts as one press.
            if (!e.key.repeat) input.InjectKey(KeyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.SetMousePosition(FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens also send mouse events; the touch itself is what counts.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            input.SetMousePosition(FromWindow(e.button.x, e.button.y));
            input.InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
            input.InjectTouch(FingerId(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y),
                              TouchPhase::Began);
            break;
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, true);
            input.InjectTouch(id, FromTouch(e.tfinger.x, e.tfinger.y), TouchPhase::Moved);
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            // A finger without an id has no touch to end, for instance when losing focus cleared
            // the map while it was down.
            if (id < 0) break;
            input.InjectTouch(id, FromTouch(e.tfinger.x, e.tfinger.y), TouchPhase::Ended);
            // Erased only after the touch has ended, which frees the number for the next finger.
            _fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // The first controller wins; others are ignored while it is open.
            if (!_controller) {
                _controller = SDL_GameControllerOpen(e.cdevice.which);
                if (_controller) {
                    // SDL names a device by index when it is added but by instance id when it is
                    // removed, so the instance id is kept to recognise the removal.
                    _controllerId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller));
                    Gamepad::SetConnected(true);
                    GamepadRumble::SetController(_controller);
                }
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_controller && e.cdevice.which == _controllerId) {
                GamepadRumble::SetController(nullptr);
                SDL_GameControllerClose(_controller);
                _controller = nullptr;
                _controllerId = -1;
                Gamepad::SetConnected(false);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) Gamepad::SetAxis(false, e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) Gamepad::SetAxis(true, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The pad's back and B buttons mean what Escape means: go back, close the dialog.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK || e.cbutton.button == SDL_CONTROLLER_BUTTON_B)
                input.InjectKey(KeyCode::Escape, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_TEXTINPUT:
            TextInput::Commit(e.text.text);
            // Committed text takes the place of the composition, which would otherwise still show
            // beside it.
            TextInput::SetComposition("");
            break;
        case SDL_TEXTEDITING:
            TextInput::SetComposition(e.edit.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    // The window manager's close button: with one window SDL_QUIT follows, but
                    // not before the window may be destroyed on the server's side.
                    outcome.quit = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    outcome.resized = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Nothing may stay held while another window has the keyboard.
                    input.ReleaseAll();
                    // A finger still held gets a fresh id on its next move.
                    _fingers.clear();
                    outcome.focused = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    outcome.focused = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Later events override earlier ones in the outcome: focus lost and regained within one call
// reports focused as true, though the held input was still released.
PumpOutcome SdlEventPump::PumpAll(InputState& input) {
    PumpOutcome outcome;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input, outcome);
    return outcome;
}

}  // namespace platform
