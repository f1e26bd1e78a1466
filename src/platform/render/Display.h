#pragma once
// The window with its OpenGL ES 3.0 context. The app opens one when it is not
// headless, pumps its events into the input state every frame, lets the
// render system draw, and presents.
//
// Without an X server (CI, screenshot runs) SDL's "offscreen" video driver
// still gives a GLES context on Mesa's software renderer; Open falls back to
// it when the default driver cannot start.
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/input/InputState.h"
#include "platform/render/DisplayOptions.h"
#include "platform/render/SdlEventPump.h"

struct SDL_Window;

namespace platform {

class Display {
  public:
    // Nothing, with `error` set, when no window or context can be made.
    static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts the input frame and feeds it this frame's events. True when the window asks to close.
    bool PumpEvents(InputState& input);
    // True once the window system asked to close; nothing is drawn into the window from then on.
    bool closing() const { return _closing; }
    // Shows the frame drawn since the last call.
    void Present();

    // Drawable size in pixels (what the renderer draws and the input reports).
    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& videoDriver() const { return _driver; }
    Event<bool>& focusChanged() { return _focusChanged; }
    void SetFullscreen(bool fullscreen);

  private:
    Display() = default;
    void RefreshSize();
    // In a page: makes the drawing size follow the canvas's laid-out size, which the page's own layout
    // changes on resizing and on turning the phone.
    void FollowCanvas();
    void WatchCanvas(bool watch);
    bool _canvasMoved = false;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0, _height = 0;
    std::string _driver;
    bool _sizeSettled = false;
    bool _closing = false;
    SdlEventPump _pump;
    Event<bool> _focusChanged;
};

}  // namespace platform
