#include "platform/render/Display.h"

#include <SDL.h>
#include <SDL_image.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/CanvasSize.h"
#include "platform/render/GlContext.h"

namespace platform {
namespace {

#if defined(__EMSCRIPTEN__)
constexpr const char* kCanvas = "#canvas";

// SDL pins the canvas's CSS size on dense screens; the page's layout decides it instead.
void UnpinCanvasStyle() {
    EM_ASM({
        const canvas = Module.canvas;
        if (canvas) canvas.style.width = canvas.style.height = String();
    });
}

EM_BOOL OnOrientationChanged(int, const EmscriptenOrientationChangeEvent*, void* moved) {
    *static_cast<bool*>(moved) = true;
    return EM_FALSE;
}
#endif

bool InitVideo(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    error = SDL_GetError();
    if (SDL_getenv("SDL_VIDEODRIVER")) return false;  // the user chose; respect it
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        Log::Info("no display server (" + error + "); drawing off-screen");
        return true;
    }
    error += std::string("; offscreen: ") + SDL_GetError();
    return false;
}

}  // namespace

std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string& error) {
    if (!InitVideo(error)) {
        error = "cannot start video: " + error;
        return nullptr;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // optional: a missing pad subsystem is fine

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    // A full-screen window is made at the display's size from the start: the window manager's
    // resize comes late or, without one, never, and the picture would not fit until then.
    int width = options.width, height = options.height;
    SDL_DisplayMode desktop;
    if (options.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
        width = desktop.w;
        height = desktop.h;
    }

    std::unique_ptr<Display> display(new Display());
    display->_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    display->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, flags);
    if (!display->_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    display->_context = SDL_GL_CreateContext(display->_window);
    if (!display->_context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    if (!options.iconFile.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconFile.c_str())) {
            SDL_SetWindowIcon(display->_window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Info("no window icon: " + std::string(IMG_GetError()));
        }
    }
    SDL_GL_MakeCurrent(display->_window, display->_context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    GlContext::MarkCreated();
    DeviceInfo::SetGraphicsDeviceName("OpenGLES3");
    display->RefreshSize();
    display->WatchCanvas(true);
    return display;
}

Display::~Display() {
    WatchCanvas(false);
    if (_context) {
        GlContext::MarkDestroyed();
        SDL_GL_DeleteContext(_context);
    }
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::RefreshSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(_window, &pw, &ph);
    SDL_GetWindowSize(_window, &ww, &wh);
    if (pw <= 0 || ph <= 0) {
        pw = ww;
        ph = wh;
    }
    _width = pw;
    _height = ph;
    _pump.SetGeometry(ww > 0 ? float(pw) / float(ww) : 1.0f, wh > 0 ? float(ph) / float(wh) : 1.0f, pw, ph);
    DeviceInfo::SetScreenSize(pw, ph);
}

void Display::WatchCanvas([[maybe_unused]] bool watch) {
#if defined(__EMSCRIPTEN__)
    if (!_window) return;
    if (watch) {
        // Followed at once, so a paused game shows a sharp picture too; the layout is current inside the
        // event.
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                       [](int, const EmscriptenUiEvent*, void* self) -> EM_BOOL {
                                           static_cast<Display*>(self)->FollowCanvas();
                                           return EM_FALSE;
                                       });
        emscripten_set_orientationchange_callback(&_canvasMoved, EM_FALSE, OnOrientationChanged);
        FollowCanvas();
    } else {
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
        emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
    }
#endif
}

void Display::FollowCanvas() {
#if defined(__EMSCRIPTEN__)
    _canvasMoved = false;
    UnpinCanvasStyle();
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    std::optional<CanvasSize> size = CanvasSizeFor(cssWidth, cssHeight, emscripten_get_device_pixel_ratio());
    if (!size) return;
    SDL_SetWindowSize(_window, size->pointsWidth, size->pointsHeight);
    // SDL leaves the buffer alone when only the density changed (browser zoom, another screen).
    emscripten_set_canvas_element_size(kCanvas, size->pixelWidth, size->pixelHeight);
    UnpinCanvasStyle();
    RefreshSize();
#endif
}

bool Display::PumpEvents(InputState& input) {
    input.BeginFrame();
    // A turned phone lays the page out anew only after telling of the turn: follow on the next frame.
    if (_canvasMoved) FollowCanvas();
    PumpOutcome outcome = _pump.PumpAll(input);
    // A full-screen window gets its real size from the window manager only after it is mapped, and
    // no resize event may follow: read it on the first frame so the picture fits at once.
    if (outcome.resized || !_sizeSettled) RefreshSize();
    _sizeSettled = true;
    if (outcome.quit) _closing = true;
    if (outcome.focused) _focusChanged.Invoke(*outcome.focused);
    return outcome.quit;
}

void Display::Present() {
    // Once the window system has asked to close, the window may already be gone on its side:
    // drawing into it then ends in an X error instead of a clean exit.
    if (_closing) return;
    SDL_GL_SwapWindow(_window);
}

void Display::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

}  // namespace platform
