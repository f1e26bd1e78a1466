#pragma once
// The analytics side of the SDK: counts launches in the preference store and forwards the game's level
// and custom events to the analytics implementation, when there is one.
#include <memory>
#include <optional>
#include <string>

#include "mob/Internal/Analytics/AnalyticsConfig.h"
#include "mob/Internal/Analytics/IAnalytics.h"
#include "mob/Internal/Analytics/ITalkingDataClient.h"

namespace Kesto::Mob {

class KestoAnalytics {
  public:
    static constexpr const char* PREFS_LAUNCH_COUNT = "KestoMob_AppLaunchCount";

    static bool IsInited() { return s_inited; }
    // False, with the error logged, when the configuration is missing.
    static bool Init(const std::optional<Internal::Analytics::AnalyticsConfig>& config);
    static bool IsEnabled() { return s_implementation != nullptr; }

    // While analytics is off these do nothing: the game calls them unconditionally.
    static void OnGameStarted(const std::string& level);
    static void OnGameFinished(const std::string& level);
    static void OnGameFailed(const std::string& level, const std::string& failCause);
    static void TrackCustomEvent(const std::string& eventId, const std::string& info);

    static void OnAppStarted();
    static int GetAppLaunchCount();
    static void CreateImplementation();

    // The vendor client the implementation reports to; by default the desktop file in the data folder.
    static void SetVendorClient(std::shared_ptr<Internal::Analytics::ITalkingDataClient> client);
    // Back to a process that has not initialized analytics (tests).
    static void Reset();

  private:
    static inline bool s_inited = false;
    static inline std::unique_ptr<Internal::Analytics::IAnalytics> s_implementation;
    static inline std::shared_ptr<Internal::Analytics::ITalkingDataClient> s_client;
};

}  // namespace Kesto::Mob
