/*
 * Keeps the analytics state of the whole process in static members, with a non-null
 * s_implementation as the switch. Init creates it for a vendor other than None, and each event
 * call tests it first, so an event sent before Init is dropped, not queued. The launch counter
 * goes through PlayerPrefs and needs no Init. A client given to SetVendorClient must be in place
 * before Init, because CreateImplementation falls back to a default one when it finds none.
 */
#include "mob/KestoAnalytics.h"

#include "mob/Internal/Analytics/AnalyticsTalkingData.h"
#include "mob/Internal/Analytics/ConsoleTalkingDataClient.h"
#include "mob/Internal/Analytics/DesktopTalkingDataClient.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Kesto::Mob {

using namespace Internal::Analytics;

bool KestoAnalytics::Init(const std::optional<AnalyticsConfig>& config) {
    if (!config) {
        platform::Log::Error("AnyalyticsConfig is null!");
        return false;
    }
    // A vendor of None is a success that creates nothing: IsInited and IsEnabled keep the values
    // they had.
    if (config->vender == AnalyticsVendor::None) return true;
    CreateImplementation();
    s_implementation->Init(*config);
    s_inited = true;
    return true;
}

void KestoAnalytics::CreateImplementation() {
    // Every vendor of the settings reports through TalkingData.
    if (!s_client) {
#if defined(__EMSCRIPTEN__)
        // A page's files are out of the player's reach; its console is not.
        s_client = std::make_shared<ConsoleTalkingDataClient>();
#else
        s_client = std::make_shared<DesktopTalkingDataClient>(platform::DataDirectory::Path() /
                                                              DesktopTalkingDataClient::FILE_NAME);
#endif
    }
    // A second call builds a new implementation on the same client, since s_client is filled only
    // while it is empty.
    s_implementation = std::make_unique<AnalyticsTalkingData>(s_client);
}

void KestoAnalytics::OnGameStarted(const std::string& level) {
    if (s_implementation) s_implementation->StartLevel(level);
}

void KestoAnalytics::OnGameFinished(const std::string& level) {
    if (s_implementation) s_implementation->FinishLevel(level);
}

void KestoAnalytics::OnGameFailed(const std::string& level, const std::string& failCause) {
    if (s_implementation) s_implementation->FailLevel(level, failCause);
}

void KestoAnalytics::TrackCustomEvent(const std::string& eventId, const std::string& info) {
    if (s_implementation) s_implementation->CustomEvent(eventId, info);
}

void KestoAnalytics::OnAppStarted() {
    // With no stored count the read gives 0, so the first launch stores 1. A failed save is logged
    // and the start goes on.
    platform::PlayerPrefs::SetInt(PREFS_LAUNCH_COUNT, GetAppLaunchCount() + 1);
    if (platform::PrefsResult saved = platform::PlayerPrefs::Save(); !saved)
        platform::Log::Error("[KestoAnalytics] launch count not saved: " + saved.message);
}

int KestoAnalytics::GetAppLaunchCount() {
    return platform::PlayerPrefs::GetInt(PREFS_LAUNCH_COUNT, 0);
}

// Takes effect at the next CreateImplementation; an implementation that already exists is not
// rebuilt here.
void KestoAnalytics::SetVendorClient(std::shared_ptr<ITalkingDataClient> client) {
    s_client = std::move(client);
}

void KestoAnalytics::Reset() {
    s_inited = false;
    s_implementation.reset();
    s_client.reset();
}

}  // namespace Kesto::Mob
