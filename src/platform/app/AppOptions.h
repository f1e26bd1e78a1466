#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Everything the command line can set.
struct AppOptions {
    bool headless = false;
    bool autoplay = false;
    bool json = false;
    bool verbose = false;
    bool fullscreen = false;
    int matches = 1;
    int frames = 0;  // 0: run until the game ends (autoplay) or the window closes
    uint64_t seed = 1;
    bool seedGiven = false;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string dataDir;
    std::string contentDir;
    std::string lang;
    std::optional<std::string> printPref;
    std::string screenshot;
};

struct ParseOutcome {
    bool proceed = true;  // false: exit with `exitCode` (help printed, or a bad value)
    int exitCode = 0;
};

// Parses the command line; a wrong value prints one line naming it to stderr
// and asks for exit code 2.
ParseOutcome ParseCommandLine(int argc, const char* const* argv, AppOptions& options);

}  // namespace platform
