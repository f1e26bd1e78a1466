/*
 * Picks the folder for the user's data and creates it on request. An override wins over the
 * environment, which is read again on each lookup without one. Choosing a path touches no disk, so
 * Ensure has to run before anything is written there.
 */
#include "platform/prefs/DataDirectory.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

// An empty path stands for no override, so setting an empty one equals clearing it.
std::filesystem::path& Override() {
    static std::filesystem::path dir;
    return dir;
}

}  // namespace

std::filesystem::path DataDirectory::FromEnvironment() {
    // XDG says relative values are invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "gyro-arena";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "gyro-arena";
    // No home at all (a bare service account): the working folder is the only writable guess.
    std::error_code ec;
    // The error_code form reports a failure in ec instead of throwing.
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : cwd) / "gyro-arena-data";
}

std::filesystem::path DataDirectory::Path() {
    if (!Override().empty()) return Override();
    return FromEnvironment();
}

void DataDirectory::SetOverride(const std::filesystem::path& dir) {
    Override() = dir;
}

void DataDirectory::ClearOverride() {
    Override().clear();
}

bool DataDirectory::Ensure(const std::filesystem::path& dir, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    // When creation fails, the short circuit keeps its error in ec for the message; a second
    // is_directory call would overwrite it.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "cannot create the data folder '" + dir.string() +
                "': " + (ec ? ec.message() : std::string("a file of that name is in the way"));
        return false;
    }
    return true;
}

}  // namespace platform
