/*
 * Loads, repairs, holds and saves the single player profile. Instance creates it on first use
 * through LoadFromJson, which reads the stored text into a fresh default object and then runs
 * ClampStoredValues over the result. Repair therefore has two stages: ReadStored deals with wrong
 * types and numbers too large for a field while parsing, and the clamping afterwards applies the
 * game's own limits. Changes live only in memory until SaveToJson is called.
 */
#include "progression/PlayerData.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "match/ConstGameConfig.h"
#include "platform/Engine.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/StorageUtility.h"
#include "utilities/TextChecks.h"

using platform::WriteMember;

// LoadFromJson returns true even for a damaged value, so defaults are created here only when the
// key is absent. On both paths s_instance is set before it is dereferenced.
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
        // Remembered so that the next save can report that it overwrites the damaged text.
        s_instance->_replacesDamagedValue = true;
        return true;
    }
    std::string error;
    if (!platform::ReadJsonOver(*text, *s_instance, error)) {
        // Starting over discards any fields the failed read may already have filled in.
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
    // Cleared only after a successful write, so a failed save leaves the old value marked and the
    // next attempt warns again.
    if (saved) _replacesDamagedValue = false;
    return saved;
}

// With randomMap each call advances the cycle and overwrites mapId, so call it once per arena
// choice. GetCurrentMapName reads the result without advancing.
int PlayerData::GetMapId() {
    if (!randomMap) return mapId;
    if (!_shuffleMaps) {
        // Built on first need and kept with the profile object, so a newly loaded or default
        // profile starts a new cycle.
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

// 100 ns ticks from 0001-01-01 to the end of today in the furthest time zone, the latest date a
// login can honestly carry.
std::int64_t LatestLoginTicks() {
    using namespace std::chrono;
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // 719,162 days from 0001-01-01 to 1970-01-01, times 86,400 seconds.
    constexpr std::int64_t kSecondsBeforeUnixEpoch = 62'135'596'800;
    std::int64_t now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    // Two days of margin suffice: local time runs at most 14 hours ahead of UTC and its day ends
    // within 24 more, 38 hours in all. At Unix time 0 the result is 62,135,769,600 seconds, or
    // 621,357,696,000,000,000 ticks.
    return (now + kSecondsBeforeUnixEpoch + 2 * 86'400) * kTicksPerSecond;
}

// Reads one stored member. A value of the wrong type is ignored (the field keeps its default) and an
// integer beyond the field's range is clamped, each with one warning, so no reset goes unnoticed.
template <class T>
void ReadStored(const platform::Json& object, const char* name, T& field) {
    auto it = object.find(name);
    if (it == object.end() || platform::ReadValue(*it, field)) return;
    // bool counts as an integral type in C++, so it is excluded here; otherwise a number stored
    // for a flag would be clamped to true or false instead of leaving the default.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_number_integer()) {
            // The unsigned case is tested first because a value above the int64 maximum would turn
            // negative in the conversion and be clamped to the wrong end. For an int field
            // 3000000000 becomes 2147483647, and -3000000000 becomes -2147483648, which
            // ClampStoredValues then raises to the field's lower limit.
            bool low = it->is_number_unsigned() ? false : it->template get<std::int64_t>() < 0;
            field = low ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
            Log::Warning("Stored profile: " + std::string(name) + " " + it->dump() +
                         " is out of range, using " + std::to_string(field));
            return;
        }
    }
    // The replace handler keeps dump from throwing when the stored string holds invalid UTF-8.
    Log::Warning("Stored profile: " + std::string(name) + " " +
                 it->dump(-1, ' ', false, platform::Json::error_handler_t::replace) +
                 " has the wrong type, using the default");
}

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
    // A maximum of 0 or less gives no usable upper bound, so only the lower one applies. With a
    // ladder of 20 ranks, a stored 25 becomes 20 and a stored 0 becomes 1.
    ClampField("rank", rank, 1, maxRank > 0 ? maxRank : kNoLimit);
    ClampField("mapId", mapId, 1, ConstGameConfig::MAX_MAP_ID);
    ClampField("rankExp", rankExp, 0, kNoLimit);
    ClampField("kingStars", kingStars, 0, kNoLimit);
    ClampField("gameCount", gameCount, 0, kNoLimit);
    ClampField("winCount", winCount, 0, kNoLimit);
    ClampField("killCount", killCount, 0, kNoLimit);
    ClampField("maxKillInOneGame", maxKillInOneGame, 0, kNoLimit);
    ClampField("consecutiveLoginDays", consecutiveLoginDays, 0, kNoLimit);
    std::int64_t latest = LatestLoginTicks();
    // Zero passes unchanged, since it means that no login has happened yet.
    if (lastLoginDate < 0 || lastLoginDate > latest) {
        std::int64_t clamped = std::clamp<std::int64_t>(lastLoginDate, 0, latest);
        Log::Warning("Stored profile: lastLoginDate " + std::to_string(lastLoginDate) +
                     " is out of range, using " + std::to_string(clamped));
        lastLoginDate = clamped;
    }
    // Validity is checked first, so that the counting and cutting below only work on well-formed
    // text.
    if (!TextChecks::IsValidUtf8(displayName)) {
        Log::Warning("Stored profile: displayName is not valid UTF-8, using an empty name");
        displayName.clear();
    } else if (TextChecks::CodePointCount(displayName) > DataHelper::MAX_NAME_LENGTH) {
        Log::Warning("Stored profile: displayName is longer than " +
                     std::to_string(DataHelper::MAX_NAME_LENGTH) + " characters, cut to that length");
        // resize counts bytes while the limit counts code points, so the limit is converted first;
        // ten three-byte characters take thirty bytes.
        displayName.resize(TextChecks::PrefixBytes(displayName, DataHelper::MAX_NAME_LENGTH));
    }
    // Without loaded skin data no id could be found, and a valid choice would be reset to 1.
    if (Database::SkinDataLoaded() && !Database::GetSkinData(skinId)) {
        Log::Warning("Stored profile: skinId " + std::to_string(skinId) + " names no skin, using 1");
        skinId = 1;
    }
}

// The member names must match those in ReadJson exactly, or a saved value falls back to its
// default on the next load.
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

// A missing member keeps the field's current value without a warning, so profiles saved before a
// field existed still load.
void PlayerData::ReadJson(const platform::Json& object) {
    ReadStored(object, "displayName", displayName);
    ReadStored(object, "rank", rank);
    ReadStored(object, "rankExp", rankExp);
    ReadStored(object, "kingStars", kingStars);
    ReadStored(object, "skinId", skinId);
    ReadStored(object, "mapId", mapId);
    ReadStored(object, "randomMap", randomMap);
    ReadStored(object, "gameCount", gameCount);
    ReadStored(object, "winCount", winCount);
    ReadStored(object, "killCount", killCount);
    ReadStored(object, "maxKillInOneGame", maxKillInOneGame);
    ReadStored(object, "consecutiveLoginDays", consecutiveLoginDays);
    ReadStored(object, "lastLoginDate", lastLoginDate);
    ReadStored(object, "audioEnabled", audioEnabled);
    ReadStored(object, "vibrationEnabled", vibrationEnabled);
}
