#include "progression/DataHelper.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "match/ConstGameConfig.h"
#include "platform/Engine.h"
#include "platform/csv/CsvReader.h"
#include "progression/DataRowReader.h"
#include "progression/FileTools.h"
#include "progression/PlayerData.h"

namespace {

// Reads a shipped table and hands every data row (the header skipped) to addRow until one fails.
// Rows read before a failure stay in the caller's table.
bool ReadTable(const char* fileName, const std::function<bool(DataRowReader&)>& addRow, std::string& error) {
    std::optional<std::string> text = FileTools::ReadAllTextFromStreamingAsset(fileName);
    if (!text) {
        error = std::string(fileName) + " cannot be read from the data folder";
        return false;
    }
    platform::CsvTable table = platform::CsvReader::Parse(*text, fileName);
    for (size_t i = 1; i < table.rows.size(); ++i) {
        DataRowReader row(fileName, table.rows[i]);
        if (!addRow(row)) {
            error = row.error();
            return false;
        }
    }
    if (!table.ok) {
        error = table.error;
        return false;
    }
    return true;
}

}  // namespace

bool DataHelper::Fail(std::string message) {
    s_loadError = std::move(message);
    Log::Error("Game data failed to load: " + s_loadError);
    return false;
}

bool DataHelper::LoadAllData() {
    if (s_loaded) return true;
    s_loadError.clear();
    LoadPlayerData();
    if (!LoadGyroData() || !LoadNameData() || !LoadRankData() || !LoadBonusData()) return false;
    // The profile was read before the ladder existed; its rank can be bounded only now.
    PlayerData::Instance().ClampStoredValues();
    gameCountPlayed = 0;
    s_loaded = true;
    return true;
}

void DataHelper::LoadPlayerData() {
    if (!PlayerData::LoadFromJson(PlayerData::JSON_DATA_KEY)) {
        PlayerData::CreateDefaultData();
        PlayerData::Instance().SaveToJson(PlayerData::JSON_DATA_KEY);
    }
}

bool DataHelper::LoadGyroData() {
    s_gyroData.clear();
    std::string error;
    bool ok = ReadTable(
        GYRO_FILE,
        [](DataRowReader& row) {
            int level = 0;
            float weight = 0, size = 0, speed = 0, chargeTime = 0, chargePower = 0;
            if (!row.Int(0, "level", level) || !row.Float(1, "weight", weight) ||
                !row.Float(2, "size_scale", size) || !row.Float(3, "speed_scale", speed) ||
                !row.Float(4, "charge_time_scale", chargeTime) || !row.Float(5, "charge_power", chargePower))
                return false;
            s_gyroData.emplace_back(level, weight, size, speed, chargeTime, chargePower);
            return true;
        },
        error);
    if (!ok) return Fail(error);
    // Every level up to the top one is looked up by row position.
    if (static_cast<int>(s_gyroData.size()) <= ConstGameConfig::MAX_LEVEL)
        return Fail(std::string(GYRO_FILE) + ": " + std::to_string(s_gyroData.size()) +
                    " data rows, levels 0 to " + std::to_string(ConstGameConfig::MAX_LEVEL) + " need " +
                    std::to_string(ConstGameConfig::MAX_LEVEL + 1));
    return true;
}

bool DataHelper::LoadNameData() {
    std::optional<std::string> text = FileTools::ReadAllTextFromStreamingAsset(NAMES_FILE);
    if (!text) return Fail(std::string(NAMES_FILE) + " cannot be read from the data folder");
    // Cut at commas only: spaces and line breaks belong to the names next to them.
    std::vector<std::string> names;
    size_t start = 0;
    for (size_t comma = text->find(','); comma != std::string::npos; comma = text->find(',', start)) {
        names.push_back(text->substr(start, comma - start));
        start = comma + 1;
    }
    names.push_back(text->substr(start));
    s_nameArray = std::move(names);
    return true;
}

bool DataHelper::LoadRankData() {
    s_rankData = {};
    std::string error;
    bool ok = ReadTable(
        RANK_FILE,
        [](DataRowReader& row) {
            PlayerRankEntry entry;
            if (!row.Int(0, "rank", entry.rank) || !row.Text(1, "name", entry.name) ||
                !row.Text(2, "name_en", entry.name_en) || !row.IntAtLeast(3, "exp", 1, entry.exp))
                return false;
            s_rankData.push_back(std::move(entry));
            return true;
        },
        error);
    if (!ok) return Fail(error);
    if (s_rankData.empty()) return Fail(std::string(RANK_FILE) + " has no data rows");
    s_maxPlayerRank = s_rankData.back().rank;
    return true;
}

bool DataHelper::LoadBonusData() {
    s_bonusData = {};
    std::string error;
    bool ok = ReadTable(
        BONUS_FILE,
        [](DataRowReader& row) {
            BonusEntry entry;
            if (!row.Int(0, "rank", entry.rank) || !row.Int(1, "bonus", entry.bonus)) return false;
            s_bonusData.push_back(entry);
            return true;
        },
        error);
    if (!ok) return Fail(error);
    // Every finishing place of a full match is looked up by row position.
    if (static_cast<int>(s_bonusData.size()) < ConstGameConfig::MAX_PLAYER_COUNT)
        return Fail(std::string(BONUS_FILE) + ": " + std::to_string(s_bonusData.size()) +
                    " data rows, a match of " + std::to_string(ConstGameConfig::MAX_PLAYER_COUNT) +
                    " tops needs one per place");
    return true;
}

const GyroEntry& DataHelper::GetGyroEntry(int level) {
    return s_gyroData.at(static_cast<size_t>(std::min(level, ConstGameConfig::MAX_LEVEL)));
}

const std::string& DataHelper::GetRandomName() {
    return s_nameArray.at(static_cast<size_t>(Random::Range(0, static_cast<int>(s_nameArray.size()))));
}

const PlayerRankEntry& DataHelper::GetPlayerRankEntry(int rank) {
    return s_rankData.at(static_cast<size_t>(std::min(rank, s_maxPlayerRank) - 1));
}

const BonusEntry& DataHelper::GetBonusEntry(int rank) {
    return s_bonusData.at(static_cast<size_t>(rank - 1));
}

void DataHelper::ResetForTests() {
    s_gyroData.clear();
    s_nameArray = {};
    s_rankData = {};
    s_maxPlayerRank = 0;
    s_bonusData = {};
    s_loaded = false;
    s_loadError.clear();
    gameCountPlayed = 0;
    playerExp = 0;
}
