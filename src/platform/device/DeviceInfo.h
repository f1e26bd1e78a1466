#pragma once
// Facts about the device and the application that game code asks for, with setters for the parts the
// platform layer learns later (renderer: graphics API, screen) and overrides for tests and `--lang`.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class DeviceInfo {
  public:
    static constexpr const char* kApplicationVersion = "0.1.0";  // same as the CMake project version
    static constexpr const char* kPackageIdentifier = "com.kesto.gyroarena";
    static constexpr const char* kProductName = "Gyro Arena";

    static std::string ApplicationVersion() { return kApplicationVersion; }
    static std::string PackageIdentifier() { return kPackageIdentifier; }
    static std::string ProductName() { return kProductName; }

    // See SystemLanguage for the names. The override wins over the environment.
    static std::string SystemLanguageName();
    // `--lang`: false, with `error` naming the value, when it is no known language.
    static bool SetLanguageOverride(std::string_view value, std::string& error);
    static void ClearLanguageOverride();

    // Stable per machine and application: a digest of the machine id, or of a random id kept in the data
    // folder where the machine has none. 64 lowercase hex digits.
    static std::string DeviceUniqueIdentifier();
    // The same from explicit sources; the first readable, well-formed machine-id file wins.
    static std::string ComputeDeviceId(const std::vector<std::filesystem::path>& machineIdFiles,
                                       const std::filesystem::path& dataDir);

    // "Null" until a renderer reports its API (e.g. "OpenGLES3").
    static std::string GraphicsDeviceName();
    static void SetGraphicsDeviceName(std::string name);

    // A desktop counts as on the local network unless told otherwise.
    static NetworkReachability InternetReachability();
    static void SetReachabilityOverride(std::optional<NetworkReachability> value);

    static int ScreenWidth();
    static int ScreenHeight();
    static ScreenOrientation Orientation();
    // Also sets the orientation: portrait when the screen is at least as tall as it is wide.
    static void SetScreenSize(int width, int height);
    static void SetOrientation(ScreenOrientation orientation);

    // Back to the start-up state (tests).
    static void Reset();
};

}  // namespace platform
