#pragma once
#include <filesystem>
#include <string>

namespace platform {

// The user's writable folder for the preference store, logs and the device id:
// `$XDG_DATA_HOME/gyro-arena`, else `~/.local/share/gyro-arena`; the app's `--data-dir` overrides it.
class DataDirectory {
  public:
    static std::filesystem::path Path();
    static void SetOverride(const std::filesystem::path& dir);
    static void ClearOverride();

    // Creates the folder (and its parents) when missing. False with `error` naming the folder otherwise.
    static bool Ensure(const std::filesystem::path& dir, std::string& error);

    // The default location from the environment alone, ignoring any override.
    static std::filesystem::path FromEnvironment();
};

}  // namespace platform
