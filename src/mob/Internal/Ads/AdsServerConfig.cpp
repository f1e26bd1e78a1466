/*
 * Asks a server whether ads may run in this application version and keeps the outcome in the
 * preferences. ShouldCheckServerConfig tells whether a request is due, CheckServerConfig makes it
 * as a coroutine and hands over the parsed answer, and ApplyServerConfig turns that answer into
 * the new value of the switch. The request itself stores nothing.
 */
#include "mob/Internal/Ads/AdsServerConfig.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Kesto::Mob::Internal::Ads {
namespace {

using platform::Log;
using platform::PlayerPrefs;

void SaveStore() {
    platform::PrefsResult saved = PlayerPrefs::Save();
    if (!saved.ok) Log::Error("[KestoAds] Could not save the preferences: " + saved.message);
}

bool IsHttps(const std::string& url) {
    return url.size() > 8 && url.compare(0, 8, "https://") == 0;
}

}  // namespace

AdsServerConfig::Settings& AdsServerConfig::settings() {
    static Settings instance;
    return instance;
}

bool AdsServerConfig::ShouldCheckServerConfig() {
    std::string checked = PlayerPrefs::GetString(PREFS_ADS_CHECKED_VERSION, ADS_CHECKED_VERSION_EMPTY);
    // With "1.2" stored and "1.3" running the result is true, so an update causes a new check.
    return checked == ADS_CHECKED_VERSION_EMPTY || checked != platform::DeviceInfo::ApplicationVersion();
}

void AdsServerConfig::SaveVersionAsChecked(const std::string& version) {
    PlayerPrefs::SetString(PREFS_ADS_CHECKED_VERSION, version);
    SaveStore();
}

void AdsServerConfig::DeleteCheckedVersion() {
    PlayerPrefs::DeleteKey(PREFS_ADS_CHECKED_VERSION);
    SaveStore();
}

// The path begins with a slash, so the endpoint should not end in one.
std::string AdsServerConfig::RequestUrl(const std::string& endpoint, const std::string& packageId) {
    return endpoint + SERVER_CONFIG_PATH + "?app=" + platform::EscapeUrlComponent(packageId);
}

platform::Coroutine AdsServerConfig::CheckServerConfig(ResponseCallback onResponse) {
    // A copy, so changes to the settings while the coroutine is suspended do not affect this
    // request.
    const Settings config = settings();
    std::optional<ConfigResponse> response;
    if (config.endpoint.empty()) {
        Log::Info("[KestoAds] No ad-configuration server is set; the ads switch keeps its value.");
    } else if (!IsHttps(config.endpoint)) {
        // An answer that can switch ads off must come from a server that proved who it is.
        Log::Error("[KestoAds] The ad-configuration server must be reached over https, not: " +
                   config.endpoint);
    } else {
        platform::HttpClient client;
        client.SetTimeout(config.timeout);
        client.SetMaxBodyBytes(config.maxAnswerBytes);
        client.SetCaFile(config.caFile);
        std::shared_ptr<platform::HttpRequest> request =
            client.Get(RequestUrl(config.endpoint, platform::DeviceInfo::PackageIdentifier()));
        // The transfer moves on once a frame while the sequence waits; it never blocks the frame.
        co_await platform::WaitUntil{[&client, &request] {
            client.Poll();
            return request->isDone();
        }};
        if (request->isNetworkError() || request->isHttpError()) {
            Log::Error(request->error());
        } else {
            response = ConfigResponse::Parse(request->text());
            if (!response) Log::Error("Failed to parse json.");
        }
    }
    // Failed branches arrive here too, with an empty response.
    if (onResponse) onResponse(response);
}

bool AdsServerConfig::ApplyServerConfig(const ConfigResponse& response, bool activeOnServer) {
    if (response.status != 1) return true;
    const std::string version = platform::DeviceInfo::ApplicationVersion();
    // An answer for "1.4" while "1.5" runs leaves the switch as it was and marks "1.5" as checked.
    if (response.version != version) {
        Log::Info("[KestoAds] Unlock ads for this version " + version);
        SaveVersionAsChecked(version);
        return activeOnServer;
    }
    if (response.ads_enabled == SERVER_CONFIG_ENABLE_ADS) {
        Log::Info("[KestoAds] Unlock ads for version " + version);
        SaveVersionAsChecked(version);
        return activeOnServer;
    }
    Log::Info("[KestoAds] Disable ads for version " + version);
    return false;
}

}  // namespace Kesto::Mob::Internal::Ads
