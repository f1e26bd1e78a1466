#pragma once
// Puts the game into a started application: project settings, templates,
// scenes, then the launch scene; drives autoplay when asked.
#include <string>

namespace platform {
class Application;
}

class GameBoot {
  public:
    // Registers layers, templates and scenes (once per process).
    static void RegisterContent();
    // Plays until the window closes, the frame limit is hit or autoplay is done.
    // Returns the process exit code.
    static int Run(platform::Application& app);
};
