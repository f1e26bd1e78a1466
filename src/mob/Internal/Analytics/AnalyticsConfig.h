#pragma once
#include <string>

#include "mob/Internal/Analytics/AnalyticsVendor.h"

namespace Kesto::Mob::Internal::Analytics {

struct AnalyticsConfig {
    AnalyticsVendor vender = AnalyticsVendor::None;
    // The application's key at the service: a secret of the maker's, never written to a log.
    std::string appId;
    std::string channel;
    std::string appName;
};

}  // namespace Kesto::Mob::Internal::Analytics
