/*
 * Pairs a data string with a digest of it and turns the pair into JSON and back. ComputeCheck has
 * to run after the last change to data, or IsValid returns false. FromJson tests only the shape,
 * so its caller still has to ask IsValid.
 */
#include "progression/StorageData.h"

#include "platform/json/Json.h"
#include "progression/DataHash.h"

void StorageData::ComputeCheck() {
    check = DataHash::CreateCheck(data);
}

bool StorageData::IsValid() const {
    return DataHash::CreateCheck(data) == check;
}

std::string StorageData::ToJson() const {
    platform::Json object = platform::Json::object();
    object["data"] = data;
    object["check"] = check;
    return platform::DumpJson(object);
}

std::optional<StorageData> StorageData::FromJson(std::string_view text, std::string& error) {
    std::optional<platform::Json> parsed = platform::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    StorageData envelope;
    bool hasData = platform::ReadMember(*parsed, "data", envelope.data);
    bool hasCheck = platform::ReadMember(*parsed, "check", envelope.check);
    // A text like {"data":"QQ=="} parses but has no check, so it is refused here.
    if (!hasData || !hasCheck) {
        error = "not an envelope of the string members \"data\" and \"check\"";
        return std::nullopt;
    }
    return envelope;
}
