#pragma once
#include <optional>
#include <string>

#include "mob/Internal/Ads/AdSlots.h"
#include "mob/Internal/Analytics/AnalyticsConfig.h"

namespace Kesto::Mob {

// The SDK's settings. A record left out of the asset stays empty, and the part of the start-up that
// needs it stops with its own message.
struct KestoSettings {
    bool allowNoInternet = true;
    // The template name of the no-network notice; empty for none.
    std::string noInternetUIPrefab;
    // The ad-configuration server ("https://host[:port]"); empty: no request, the ads switch keeps its value.
    std::string serverConfigUrl;
    std::optional<Internal::Ads::AdSlots> AndroidAdSlots;
    std::optional<Internal::Ads::AdSlots> iOSAdSlots;
    std::optional<Internal::Analytics::AnalyticsConfig> AndroidAnalytics;
    std::optional<Internal::Analytics::AnalyticsConfig> iOSAnalytics;
};

}  // namespace Kesto::Mob
