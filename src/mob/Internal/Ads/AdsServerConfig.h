#pragma once
// The maker's switch for ads of one application version, asked once per version from a server.
//
// A version the server clears is remembered in the preference store and never asked about again; a
// "disable" answer holds for this process only, and every failure (no network, HTTP error, bad body,
// untrusted certificate) changes nothing and stores nothing, so the next launch asks again.
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "mob/Internal/Ads/ConfigResponse.h"
#include "platform/core/Coroutine.h"

namespace Kesto::Mob::Internal::Ads {

class AdsServerConfig {
  public:
    static constexpr const char* PREFS_ADS_CHECKED_VERSION = "KestoMob_AdsCheckedVersion";
    static constexpr const char* ADS_CHECKED_VERSION_EMPTY = "0";
    static constexpr const char* SERVER_CONFIG_PATH = "/api/app/getConfig";
    static constexpr int SERVER_CONFIG_ENABLE_ADS = 1;

    struct Settings {
        // Scheme, host and port of the ad-configuration server, e.g. "https://config.example.com".
        // Empty: no request is made and the switch keeps its value. Only https is accepted.
        std::string endpoint;
        std::chrono::milliseconds timeout{10000};
        // The answer is four short members; anything longer is not an answer.
        std::size_t maxAnswerBytes = 16 * 1024;
        // A PEM bundle to trust instead of the system's authorities (tests, private servers).
        std::string caFile;
    };
    static Settings& settings();

    using ResponseCallback = std::function<void(const std::optional<ConfigResponse>&)>;

    static bool ShouldCheckServerConfig();
    static void SaveVersionAsChecked(const std::string& version);
    static void DeleteCheckedVersion();

    // The request address for `packageId`; the id is percent-encoded so it stays one query value.
    static std::string RequestUrl(const std::string& endpoint, const std::string& packageId);

    // A timed sequence for the SDK host: asks the server and calls `onResponse` exactly once, with the
    // answer or with none, within the configured time-out.
    static platform::Coroutine CheckServerConfig(ResponseCallback onResponse);

    // The switch after `response`, given its value before; saves the version when the server cleared it.
    static bool ApplyServerConfig(const ConfigResponse& response, bool activeOnServer);
};

}  // namespace Kesto::Mob::Internal::Ads
