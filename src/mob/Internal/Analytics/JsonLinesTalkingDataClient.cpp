#include "mob/Internal/Analytics/JsonLinesTalkingDataClient.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/crypto/Sha256.h"

namespace Kesto::Mob::Internal::Analytics {

namespace {

using Json = nlohmann::ordered_json;

std::string NowIso8601() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

Json Line(const char* event) {
    Json j;
    j["time"] = NowIso8601();
    j["event"] = event;
    return j;
}

// Identifiers that would follow a person or open the maker's account are kept only as a salted digest:
// equal ids still read as equal, which is all a local log needs.
std::string Digest(const std::string& secret) {
    return platform::Sha256Hex("gyro-arena analytics:" + secret);
}

// A level or event text that is not valid UTF-8 is written with replacement characters rather than lost.
std::string Dump(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

void JsonLinesTalkingDataClient::OnStart(const std::string& appId, const std::string& channel) {
    Json j = Line("Init");
    j["appIdDigest"] = Digest(appId);
    j["channel"] = channel;
    Append(Dump(j));
}

void JsonLinesTalkingDataClient::SetAccount(const std::string& accountId) {
    Json j = Line("SetAccount");
    j["accountDigest"] = Digest(accountId);
    Append(Dump(j));
}

void JsonLinesTalkingDataClient::MissionOnBegin(const std::string& mission) {
    Json j = Line("OnGameStarted");
    j["level"] = mission;
    Append(Dump(j));
}

void JsonLinesTalkingDataClient::MissionOnCompleted(const std::string& mission) {
    Json j = Line("OnGameFinished");
    j["level"] = mission;
    Append(Dump(j));
}

void JsonLinesTalkingDataClient::MissionOnFailed(const std::string& mission, const std::string& cause) {
    Json j = Line("OnGameFailed");
    j["level"] = mission;
    j["failCause"] = cause;
    Append(Dump(j));
}

void JsonLinesTalkingDataClient::OnEvent(const std::string& eventId,
                                         const std::optional<Parameters>& parameters) {
    Json j = Line("TrackCustomEvent");
    j["eventId"] = eventId;
    std::string info;
    if (parameters) {
        auto it = parameters->find(eventId);
        if (it != parameters->end()) info = it->second;
    }
    j["info"] = info;
    Append(Dump(j));
}

}  // namespace Kesto::Mob::Internal::Analytics
