#include "progression/PlayerData.h"

#include <algorithm>
#include <limits>

#include "match/ConstGameConfig.h"
#include "platform/Engine.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/StorageUtility.h"

using platform::ReadMember;
using platform::WriteMember;

PlayerData& PlayerData::Instance() {
    if (!s_instance && !LoadFromJson(JSON_DATA_KEY)) CreateDefaultData();
    return *s_instance;
}

bool PlayerData::LoadFromJson(const std::string& dataKey) {
    if (!StorageUtility::Contains(dataKey)) return false;
    s_instance = std::make_unique<PlayerData>();
    // A damaged value is logged by LoadText; the player then starts from the defaults, and the stored
    // text stays as it is until the next save, so nothing is lost before the player does anything.
    std::optional<std::string> text = StorageUtility::LoadText(dataKey);
    if (!text) {
        s_instance->_replacesDamagedValue = true;
        return true;
    }
    std::string error;
    if (!platform::ReadJsonOver(*text, *s_instance, error)) {
        s_instance = std::make_unique<PlayerData>();
        s_instance->_replacesDamagedValue = true;
        Log::Error("Stored value \"" + dataKey + "\" is damaged (its data is not a JSON profile: " + error +
                   "); it is ignored and left in place until the next save");
        return true;
    }
    s_instance->ClampStoredValues();
    return true;
}

void PlayerData::CreateDefaultData() {
    s_instance = std::make_unique<PlayerData>();
}

bool PlayerData::SaveToJson(const std::string& dataKey) {
    if (_replacesDamagedValue)
        Log::Warning("Stored value \"" + dataKey +
                     "\" was damaged and is now replaced by the profile played since the start");
    bool saved = StorageUtility::SaveText(dataKey, platform::ToJson(*this));
    if (saved) _replacesDamagedValue = false;
    return saved;
}

int PlayerData::GetMapId() {
    if (!randomMap) return mapId;
    if (!_shuffleMaps) {
        _shuffleMaps = std::make_unique<ShuffleQueue<int>>();
        for (int id = 1; id <= ConstGameConfig::MAX_MAP_ID; ++id) _shuffleMaps->Add(id);
    }
    mapId = _shuffleMaps->GetNext();
    return mapId;
}

std::string PlayerData::GetCurrentMapName() const {
    return "map_" + std::to_string(mapId);
}

namespace {

void ClampField(const char* field, int& value, int low, int high) {
    int clamped = std::clamp(value, low, high);
    if (clamped == value) return;
    Log::Warning("Stored profile: " + std::string(field) + " " + std::to_string(value) +
                 " is out of range, using " + std::to_string(clamped));
    value = clamped;
}

}  // namespace

void PlayerData::ClampStoredValues() {
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    int maxRank = DataHelper::GetMaxPlayerRank();
    ClampField("rank", rank, 1, maxRank > 0 ? maxRank : kNoLimit);
    ClampField("mapId", mapId, 1, ConstGameConfig::MAX_MAP_ID);
    ClampField("rankExp", rankExp, 0, kNoLimit);
    ClampField("kingStars", kingStars, 0, kNoLimit);
    ClampField("gameCount", gameCount, 0, kNoLimit);
    ClampField("winCount", winCount, 0, kNoLimit);
    ClampField("killCount", killCount, 0, kNoLimit);
    ClampField("maxKillInOneGame", maxKillInOneGame, 0, kNoLimit);
    ClampField("consecutiveLoginDays", consecutiveLoginDays, 0, kNoLimit);
    if (Database::SkinDataLoaded() && !Database::GetSkinData(skinId)) {
        Log::Warning("Stored profile: skinId " + std::to_string(skinId) + " names no skin, using 1");
        skinId = 1;
    }
}

void PlayerData::WriteJson(platform::Json& object) const {
    WriteMember(object, "displayName", displayName);
    WriteMember(object, "rank", rank);
    WriteMember(object, "rankExp", rankExp);
    WriteMember(object, "kingStars", kingStars);
    WriteMember(object, "skinId", skinId);
    WriteMember(object, "mapId", mapId);
    WriteMember(object, "randomMap", randomMap);
    WriteMember(object, "gameCount", gameCount);
    WriteMember(object, "winCount", winCount);
    WriteMember(object, "killCount", killCount);
    WriteMember(object, "maxKillInOneGame", maxKillInOneGame);
    WriteMember(object, "consecutiveLoginDays", consecutiveLoginDays);
    WriteMember(object, "lastLoginDate", lastLoginDate);
    WriteMember(object, "audioEnabled", audioEnabled);
    WriteMember(object, "vibrationEnabled", vibrationEnabled);
}

void PlayerData::ReadJson(const platform::Json& object) {
    ReadMember(object, "displayName", displayName);
    ReadMember(object, "rank", rank);
    ReadMember(object, "rankExp", rankExp);
    ReadMember(object, "kingStars", kingStars);
    ReadMember(object, "skinId", skinId);
    ReadMember(object, "mapId", mapId);
    ReadMember(object, "randomMap", randomMap);
    ReadMember(object, "gameCount", gameCount);
    ReadMember(object, "winCount", winCount);
    ReadMember(object, "killCount", killCount);
    ReadMember(object, "maxKillInOneGame", maxKillInOneGame);
    ReadMember(object, "consecutiveLoginDays", consecutiveLoginDays);
    ReadMember(object, "lastLoginDate", lastLoginDate);
    ReadMember(object, "audioEnabled", audioEnabled);
    ReadMember(object, "vibrationEnabled", vibrationEnabled);
}
