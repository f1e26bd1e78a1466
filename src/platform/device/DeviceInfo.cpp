/*
 * Answers questions about the machine and the screen from one process-wide state object that the
 * static setters change and Reset replaces. Language and reachability hold optional overrides that
 * win while set. The device id is worked out on first request from a machine id file, a stored
 * random id or a new one, then hashed and kept in the same state. Nothing here locks that state.
 */
#include "platform/device/DeviceInfo.h"

#include <openssl/rand.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/crypto/Sha256.h"
#include "platform/device/SystemLanguage.h"
#include "platform/prefs/DataDirectory.h"

namespace platform {
namespace {

// An empty optional means that no override is set or, for deviceId, that the id has not been
// worked out yet.
struct DeviceState {
    std::optional<std::string> language;
    std::optional<std::string> deviceId;
    std::string graphics = "Null";
    std::optional<NetworkReachability> reachability;
    int width = 720;  // the game's portrait reference resolution
    int height = 1280;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

constexpr const char* kDeviceIdFile = "device-id";

// Exactly 32 hex digits in either case, the length RandomId produces, so a stored id passes this
// check when it is read back. A text of zeros alone is refused.
bool IsHexId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return text.find_first_not_of('0') != std::string::npos;
}

// Nothing only when the file cannot be opened. An empty file gives an empty text, which IsHexId
// then refuses.
std::optional<std::string> ReadId(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

std::string RandomId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        // Only when the system has no entropy source at all; any id is better than none.
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first: the byte 0x3a becomes "3a", so 16 bytes give 32 digits.
        id.push_back(kHex[b >> 4]);
        id.push_back(kHex[b & 0x0f]);
    }
    return id;
}

// The machine's own id stays private: only a digest salted with the package name leaves this file.
std::string Digest(const std::string& id) {
    // The package name is part of the hashed text, so changing it changes the id of every device.
    return Sha256Hex(std::string(DeviceInfo::kPackageIdentifier) + ":" + id);
}

}  // namespace

std::string DeviceInfo::SystemLanguageName() {
    if (State().language) return *State().language;
    return SystemLanguage::FromEnvironment();
}

bool DeviceInfo::SetLanguageOverride(std::string_view value, std::string& error) {
    std::optional<std::string> name = SystemLanguage::Parse(value);
    // On failure an override set earlier stays in force.
    if (!name) {
        error = "unknown language '" + std::string(value) +
                "' (use a name such as English or ChineseSimplified, or a locale such as zh_TW)";
        return false;
    }
    State().language = *name;
    return true;
}

void DeviceInfo::ClearLanguageOverride() {
    State().language.reset();
}

std::string DeviceInfo::ComputeDeviceId(const std::vector<std::filesystem::path>& machineIdFiles,
                                        const std::filesystem::path& dataDir) {
    for (const auto& file : machineIdFiles) {
        std::optional<std::string> id = ReadId(file);
        if (id && IsHexId(*id)) return Digest(*id);
    }

    const std::filesystem::path stored = dataDir / kDeviceIdFile;
    std::error_code ec;
    // With an error code this overload returns false on failure instead of throwing.
    if (std::filesystem::exists(stored, ec)) {
        std::optional<std::string> id = ReadId(stored);
        if (id && IsHexId(*id)) return Digest(*id);
        // Not overwritten: whoever damaged it may want it back, and the next run warns again.
        Log::Warning("Device id file '" + stored.string() +
                     "' is unreadable or damaged; using a temporary id");
        return Digest(RandomId());
    }

    const std::string id = RandomId();
    std::string error;
    if (DataDirectory::Ensure(dataDir, error)) {
        std::ofstream out(stored, std::ios::trunc);
        out << id << '\n';
        // Closing flushes the buffer, so the stream test below also catches a write that fails
        // late, such as on a full disk.
        out.close();
        if (out) return Digest(id);
    }
    Log::Warning("Device id cannot be stored in '" + stored.string() + "'; using a temporary id");
    return Digest(id);
}

// Keeps the first result, so even a temporary id stays the same until Reset or the end of the
// process.
std::string DeviceInfo::DeviceUniqueIdentifier() {
    if (!State().deviceId)
        State().deviceId =
            ComputeDeviceId({"/etc/machine-id", "/var/lib/dbus/machine-id"}, DataDirectory::Path());
    return *State().deviceId;
}

std::string DeviceInfo::GraphicsDeviceName() {
    return State().graphics;
}

void DeviceInfo::SetGraphicsDeviceName(std::string name) {
    State().graphics = std::move(name);
}

NetworkReachability DeviceInfo::InternetReachability() {
    return State().reachability.value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}

void DeviceInfo::SetReachabilityOverride(std::optional<NetworkReachability> value) {
    State().reachability = value;
}

int DeviceInfo::ScreenWidth() {
    return State().width;
}
int DeviceInfo::ScreenHeight() {
    return State().height;
}
ScreenOrientation DeviceInfo::Orientation() {
    return State().orientation;
}

void DeviceInfo::SetScreenSize(int width, int height) {
    State().width = width;
    State().height = height;
    // 720 by 1280 gives Portrait, 1280 by 720 gives LandscapeLeft. This replaces an earlier
    // SetOrientation, so a caller that wants another orientation sets it after the size.
    State().orientation = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void DeviceInfo::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

// Drops the kept device id too, so the next request reads the id files again.
void DeviceInfo::Reset() {
    State() = DeviceState{};
}

}  // namespace platform
