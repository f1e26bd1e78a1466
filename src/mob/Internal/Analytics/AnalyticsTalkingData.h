/*
 * Declares the analytics backend that forwards to an ITalkingDataClient, so the same code can
 * report to any implementation of that interface.
 */
#pragma once
#include <memory>

#include "mob/Internal/Analytics/IAnalytics.h"
#include "mob/Internal/Analytics/ITalkingDataClient.h"

namespace Kesto::Mob::Internal::Analytics {

// Reports to the TalkingData game-analytics client.
class AnalyticsTalkingData final : public IAnalytics {
  public:
    // The client must not be null, since the methods use it without a check.
    explicit AnalyticsTalkingData(std::shared_ptr<ITalkingDataClient> client);

    void Init(const AnalyticsConfig& config) override;
    void StartLevel(const std::string& level) override;
    void FinishLevel(const std::string& level) override;
    void FailLevel(const std::string& level, const std::string& failCause) override;
    void CustomEvent(const std::string& eventId, const std::string& info) override;

  private:
    // Shared ownership keeps the client alive at least as long as this object.
    std::shared_ptr<ITalkingDataClient> _client;
};

}  // namespace Kesto::Mob::Internal::Analytics
