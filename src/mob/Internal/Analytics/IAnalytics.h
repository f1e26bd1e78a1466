/*
 * Defines what an analytics backend has to offer: a start with its configuration, then level
 * progress and custom events.
 */
#pragma once
#include <string>

#include "mob/Internal/Analytics/AnalyticsConfig.h"

namespace Kesto::Mob::Internal::Analytics {

class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    virtual void Init(const AnalyticsConfig& config) = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level) = 0;
    virtual void FailLevel(const std::string& level, const std::string& failCause) = 0;
    // The info may be empty; AnalyticsTalkingData then sends the event without parameters.
    virtual void CustomEvent(const std::string& eventId, const std::string& info) = 0;
};

}  // namespace Kesto::Mob::Internal::Analytics
