#include "platform/app/Application.h"

#include <algorithm>
#include <chrono>
#include <filesystem>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <SDL.h>

#include "platform/app/Interrupt.h"
#include "platform/app/QuietStderr.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/device/DeviceInfo.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Display.h"
#include "platform/render/GamepadRumble.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Content.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GUIPainter.h"

namespace platform {

Application::Application(AppOptions options) : _options(std::move(options)) {}

Application::~Application() {
    _world.reset();
    QuietStderr quiet;
    if (_display) AudioDevice::Close();
    _display.reset();
    PlayerPrefs::Close();
}

namespace {

// The mixer falls back to a silent driver when no device opens; say so once, in words a player
// can act on, unless the silent driver was asked for.
void ReportSilentAudio() {
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    if (chosen && *chosen) return;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!AudioDevice::IsOpen() || (driver && std::string(driver) == "dummy"))
        std::fprintf(stderr, "gyro-arena: no audio device: sound off\n");
}

}  // namespace

bool Application::Start(std::string& error) {
    s_quit = false;
    Log::SetConsole(true, _options.verbose);
    if (!_options.dataDir.empty()) DataDirectory::SetOverride(_options.dataDir);
    std::filesystem::path dataDir = DataDirectory::Path();
    if (!DataDirectory::Ensure(dataDir, error)) return false;
    static std::shared_ptr<FileSink> fileLog;
    if (fileLog) Log::RemoveSink(fileLog);
    fileLog = std::make_shared<FileSink>((dataDir / "gyro-arena.log").string());
    if (fileLog->IsOpen()) Log::AddSink(fileLog);

    if (!_options.lang.empty() && !DeviceInfo::SetLanguageOverride(_options.lang, error)) return false;

    if (!_options.contentDir.empty()) Content::SetRoot(_options.contentDir);
    std::filesystem::path content = Content::Root();
    if (content.empty() || !std::filesystem::is_directory(content / "data")) {
        error =
            "shipped content not found (looked for assets/ and data/ next to the executable; use --content)";
        return false;
    }

    PrefsResult prefs = PlayerPrefs::OpenRepairing(dataDir / PlayerPrefs::kFileName);
    if (!prefs) {
        // The store keeps running in memory; the game can still be played, and
        // nothing on disk is touched.
        Log::Error(prefs.message);
    }

    if (!_options.headless) {
        DisplayOptions display;
        display.width = _options.windowWidth;
        display.height = _options.windowHeight;
        display.fullscreen = _options.fullscreen;
        display.hidden = !_options.screenshot.empty() && !_options.fullscreen;
        display.vsync = _options.screenshot.empty();
        display.iconFile = (content / "assets" / "icons" / "gyro-arena.svg").string();
        {
            QuietStderr quiet;
            _display = Display::Open(display, error);
        }
        if (!_display) return false;
        DeviceInfo::SetScreenSize(_display->width(), _display->height());
    }

    Random::InitState(_options.seed);
    _world = std::make_unique<World>();
    PhysicsWorld::Install(*_world);
    _renderer = _world->EmplaceSystem<RenderSystem>(_display.get());
    _events = _world->EmplaceSystem<EventSystem>();
    if (_display) {
        // A screenshot run has nobody listening.
        if (_options.screenshot.empty()) {
            {
                QuietStderr quiet;
                AudioDevice::Open();
            }
            ReportSilentAudio();
        }
        Haptics::SetBackend(std::make_shared<GamepadRumble>());
        _renderer->AddOverlay(std::make_unique<CanvasPainter>());
        _renderer->AddOverlay(std::make_unique<GUIPainter>());
        World* world = _world.get();
        _display->focusChanged().Add([world](bool focused) { world->BroadcastApplicationFocus(focused); });
    }
    return true;
}

void Application::Frame(float delta, bool draw) {
    bool closing = false;
    if (_display) {
        closing = _display->PumpEvents(Input::State());
        if (closing) s_quit = true;
    } else {
        // Edges (pressed/released this frame) belong to one frame only.
        Input::State().BeginFrame();
    }
    _events->Process(Input::State());
    _world->Tick(delta);
    ++_framesRun;
    if (!_display || closing || !draw) return;
    _renderer->Render(*_world);
    if (!_options.screenshot.empty() && _framesRun == static_cast<unsigned long>(_options.frames)) {
        std::string error;
        if (!_renderer->SaveScreenshot(_options.screenshot, error)) {
            Log::Error(error);
            _screenshotFailed = true;
        }
        s_quit = true;
    }
    _display->Present();
}

bool Application::UsesFixedStep(const AppOptions& options) {
    // Screenshot runs and runs cut at a frame count (the page's autoplay test) keep the fixed step, so
    // a seed shows the same frame however fast the machine draws.
    return options.headless || !options.screenshot.empty() || options.frames > 0;
}

bool Application::RunOne(const std::function<bool()>& keepGoing, bool draw) {
    if (s_quit || (keepGoing && !keepGoing())) return false;
    if (Interrupt::Requested()) {
        _interrupted = true;
        return false;
    }
    if (_options.frames > 0 && _framesRun >= static_cast<unsigned long>(_options.frames)) return false;
    float delta = kHeadlessDelta;
    if (!UsesFixedStep(_options) && _framesPerTick == 0) {
        auto now = std::chrono::steady_clock::now();
        delta = std::chrono::duration<float>(now - _lastFrame).count();
        _lastFrame = now;
    }
    Frame(delta, draw);
    return true;
}

void Application::EndRun() {
    // Closed from the window system or interrupted: what the game set and did not save yet is kept,
    // as a phone keeps it when the app is sent away.
    if ((s_quit || _interrupted) && PlayerPrefs::Store().HasUnsavedChanges()) {
        PrefsResult saved = PlayerPrefs::Save();
        if (!saved) Log::Error(saved.message);
    }
}

#if defined(__EMSCRIPTEN__)
void Application::Run(const std::function<bool()>& keepGoing) {
    // The browser owns the loop: one frame of ours per animation frame, and the page's thread never
    // blocks. The call does not return; the caller's frame stays alive while the loop runs.
    static Application* self = nullptr;
    static std::function<bool()> keep;
    self = this;
    keep = keepGoing;
    // An autoplay page may ask for several frames per animation frame (?steps=N), so a test plays a
    // whole match in a browser that draws slowly; those frames keep the fixed step.
    if (_options.autoplay)
        _framesPerTick = std::clamp(EM_ASM_INT({ return Module['gyroStepsPerFrame'] | 0; }), 0, 60);
    _lastFrame = std::chrono::steady_clock::now();
    emscripten_set_main_loop(
        [] {
            const int frames = std::max(self->_framesPerTick, 1);
            for (int i = 0; i < frames; ++i) {
                const unsigned long next = self->framesRun() + 1;
                const bool draw =
                    i + 1 == frames || next == static_cast<unsigned long>(self->_options.frames);
                if (self->RunOne(keep, draw)) continue;
                emscripten_cancel_main_loop();
                self->EndRun();
                // What a driving page (or test) waits for.
                EM_ASM({ window.gyroFramesDone = $0; }, self->framesRun());
                return;
            }
        },
        0, 1);
}
#else
void Application::Run(const std::function<bool()>& keepGoing) {
    _lastFrame = std::chrono::steady_clock::now();
    while (RunOne(keepGoing)) {
    }
    EndRun();
}
#endif

}  // namespace platform
