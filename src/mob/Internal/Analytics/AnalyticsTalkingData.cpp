/*
 * Translates the SDK's analytics calls into TalkingData's: levels become missions, and a custom
 * event becomes an event with at most one parameter. Init starts the client and then sets the
 * account to the device's identifier.
 */
#include "mob/Internal/Analytics/AnalyticsTalkingData.h"

#include "platform/device/DeviceInfo.h"

namespace Kesto::Mob::Internal::Analytics {

AnalyticsTalkingData::AnalyticsTalkingData(std::shared_ptr<ITalkingDataClient> client)
    : _client(std::move(client)) {}

void AnalyticsTalkingData::Init(const AnalyticsConfig& config) {
    _client->OnStart(config.appId, config.channel);
    _client->SetAccount(platform::DeviceInfo::DeviceUniqueIdentifier());
}

void AnalyticsTalkingData::StartLevel(const std::string& level) {
    _client->MissionOnBegin(level);
}

void AnalyticsTalkingData::FinishLevel(const std::string& level) {
    _client->MissionOnCompleted(level);
}

void AnalyticsTalkingData::FailLevel(const std::string& level, const std::string& failCause) {
    _client->MissionOnFailed(level, failCause);
}

void AnalyticsTalkingData::CustomEvent(const std::string& eventId, const std::string& info) {
    // Empty info sends no map at all. Otherwise the event id doubles as the key:
    // CustomEvent("jump", "3") sends {"jump": "3"}, and JsonLinesTalkingDataClient looks the value
    // up by that same key.
    if (info.empty())
        _client->OnEvent(eventId, std::nullopt);
    else
        _client->OnEvent(eventId, ITalkingDataClient::Parameters{{eventId, info}});
}

}  // namespace Kesto::Mob::Internal::Analytics
