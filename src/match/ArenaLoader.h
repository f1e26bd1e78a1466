#pragma once
#include <stdexcept>
#include <string>
#include <vector>

// The seven arenas are data files "arenas/map_<id>.json"; this builds their scenes from them.
class ArenaLoader {
  public:
    // A damaged or missing arena file; the message names the file.
    class ArenaFileError : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    // Registers the scenes "map_1" .. "map_7". Loading one whose file is damaged logs the error
    // naming the file and leaves the scene empty.
    static void RegisterArenaScenes();
    // Builds the arena of `fileName` (relative to assets/) into the active scene; throws ArenaFileError.
    static void BuildArena(const std::string& fileName);
    // Builds an arena from JSON text; `fileName` only names the source in errors.
    static void BuildArenaFromText(const std::string& text, const std::string& fileName);
    // Checks arena JSON text without building anything; throws ArenaFileError naming `fileName`.
    static void CheckText(const std::string& text, const std::string& fileName);
    // Checks every arena file without building anything; one message per damaged file.
    static std::vector<std::string> ValidateAll();
    static std::string FileNameOf(int mapId);
};
