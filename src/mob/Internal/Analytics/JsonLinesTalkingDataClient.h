#pragma once
// The stand-in for the vendor's client where there is no vendor library: each of the game's analytics
// calls becomes one JSON object on one line, named after the call, so a run can be read back and
// counted. Where the lines go is up to the subclass.
#include <string>

#include "mob/Internal/Analytics/ITalkingDataClient.h"

namespace Kesto::Mob::Internal::Analytics {

class JsonLinesTalkingDataClient : public ITalkingDataClient {
  public:
    void OnStart(const std::string& appId, const std::string& channel) override;
    void SetAccount(const std::string& accountId) override;
    void MissionOnBegin(const std::string& mission) override;
    void MissionOnCompleted(const std::string& mission) override;
    void MissionOnFailed(const std::string& mission, const std::string& cause) override;
    void OnEvent(const std::string& eventId, const std::optional<Parameters>& parameters) override;

  protected:
    // One finished line, without its line break.
    virtual void Append(const std::string& line) = 0;
};

}  // namespace Kesto::Mob::Internal::Analytics
