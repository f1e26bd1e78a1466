#pragma once
// The process around the world: start-up of the services from the command
// line, and the frame loop (input, object work, rendering).
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/core/World.h"

namespace platform {

class PhysicsWorld;
class Display;
class RenderSystem;
class EventSystem;

class Application {
  public:
    explicit Application(AppOptions options);
    ~Application();

    // Opens the data folder, log file, preference store and content; seeds the
    // generator; creates the world with its systems. False with `error` set
    // when something the game cannot run without is missing.
    bool Start(std::string& error);

    const AppOptions& options() const { return _options; }
    World& world() { return *_world; }
    // The window, or null when headless.
    Display* display() const { return _display.get(); }
    RenderSystem* renderer() const { return _renderer; }

    // One frame: input, fixed steps and object work, rendering (unless `draw` is false).
    void Frame(float delta, bool draw = true);
    // Runs frames until `keepGoing` says stop, Quit() is called, the window
    // closes or the --frames limit is reached. Headless frames use a fixed delta.
    void Run(const std::function<bool()>& keepGoing);
    unsigned long framesRun() const { return _framesRun; }
    // A --screenshot run that could not write its file.
    bool screenshotFailed() const { return _screenshotFailed; }
    // Run stopped because of Ctrl-C (or SIGTERM).
    bool interrupted() const { return _interrupted; }

    static void Quit() { s_quit = true; }
    static bool QuitRequested() { return s_quit; }

    static constexpr float kHeadlessDelta = 1.0f / 60.0f;
    // Whether frames advance by kHeadlessDelta rather than by the clock.
    static bool UsesFixedStep(const AppOptions& options);

  private:
    // One turn of Run: false once it should stop.
    bool RunOne(const std::function<bool()>& keepGoing, bool draw = true);
    // After the last turn.
    void EndRun();

    AppOptions _options;
    std::unique_ptr<Display> _display;
    std::unique_ptr<World> _world;
    RenderSystem* _renderer = nullptr;
    EventSystem* _events = nullptr;
    unsigned long _framesRun = 0;
    std::chrono::steady_clock::time_point _lastFrame;
    bool _screenshotFailed = false;
    bool _interrupted = false;
    // The page's quick autoplay: this many fixed-step frames per animation frame, the last one drawn.
    int _framesPerTick = 0;
    static inline bool s_quit = false;
};

}  // namespace platform
