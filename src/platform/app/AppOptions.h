#pragma once
#include <cstdint>
#include <cstdlib>
#include <functional>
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
    bool dev = false;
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
    std::string scene;
};

struct ParseOutcome {
    bool proceed = true;  // false: exit with `exitCode` (help or version printed, or a bad value)
    int exitCode = 0;
};

// Exit codes of the whole program.
inline constexpr int kExitUsage = 2;          // a wrong command line; nothing was started
inline constexpr int kExitFailure = 1;        // something at run time failed (content, store, screenshot)
inline constexpr int kExitInterrupted = 130;  // Ctrl-C, as shells report a SIGINT

// Reads an environment variable; tests pass their own.
using EnvLookup = std::function<const char*(const char*)>;

// Parses the command line; a wrong value prints one line naming it to stderr and asks for exit code 2.
// `env` decides whether a window can be shown at all.
ParseOutcome ParseCommandLine(
    int argc, const char* const* argv, AppOptions& options,
    const EnvLookup& env = [](const char* name) { return std::getenv(name); });

// The version of this build, as set in the build files.
const char* ProgramVersion();

}  // namespace platform
