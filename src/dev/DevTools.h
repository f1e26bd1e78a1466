#pragma once
// The developer tools exist only in a run started with --dev: the debug keys, the frame-rate overlay,
// the navigation dumps and the developer scenes. A normal run creates none of them.
#include <string>

namespace platform {
struct AppOptions;
}

class DevTools {
  public:
    // Creates the tools when `options.dev` is set; returns whether it did.
    static bool InstallIf(const platform::AppOptions& options);
    // The scene a run starts in: the game, or the developer scene named by --scene.
    // Empty with `error` set when that scene does not exist.
    static std::string FirstScene(const platform::AppOptions& options, const std::string& gameScene,
                                  std::string& error);
};
