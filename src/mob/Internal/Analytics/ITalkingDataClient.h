#pragma once
// The calls of the TalkingData game-analytics client that the SDK makes. On a phone they go to the
// vendor's library; on desktop to a local file; in tests to a recording double.
#include <map>
#include <optional>
#include <string>

namespace Kesto::Mob::Internal::Analytics {

class ITalkingDataClient {
  public:
    using Parameters = std::map<std::string, std::string>;
    virtual ~ITalkingDataClient() = default;

    virtual void OnStart(const std::string& appId, const std::string& channel) = 0;  // TalkingDataGA.OnStart
    virtual void SetAccount(const std::string& accountId) = 0;                       // TDGAAccount.SetAccount
    virtual void MissionOnBegin(const std::string& mission) = 0;                     // TDGAMission.OnBegin
    virtual void MissionOnCompleted(const std::string& mission) = 0;  // TDGAMission.OnCompleted
    virtual void MissionOnFailed(const std::string& mission,
                                 const std::string& cause) = 0;  // TDGAMission.OnFailed
    // TalkingDataGA.OnEvent; no map at all is not the same as an empty one to the vendor.
    virtual void OnEvent(const std::string& eventId, const std::optional<Parameters>& parameters) = 0;
};

}  // namespace Kesto::Mob::Internal::Analytics
