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
#include "utilities/TextChecks.h"

namespace {

// Bounds of what a shipped table may hold; beyond them a value is a typing slip, not a design.
constexpr float kMaxScale = 1000.0f;
constexpr int kMaxExperience = 1'000'000'000;
constexpr int kMaxBonus = 1'000'000;

// Columns are read by position, so a header that names other columns (swapped, renamed) means the rows
// would be read wrongly. Further columns after the expected ones are allowed.
bool CheckHeader(const char* fileName, const platform::CsvTable& table,
                 std::initializer_list<const char*> columns, std::string& error) {
    if (table.rows.empty()) return true;
    const platform::CsvRow& header = table.rows.front();
    size_t i = 0;
    for (const char* column : columns) {
        if (i >= header.size() || header[i].text != column) {
            std::string expected;
            for (const char* name : columns) expected += (expected.empty() ? "" : ",") + std::string(name);
            error = std::string(fileName) + ", line " + std::to_string(header.line) +
                    ": the header must name the columns " + expected + " (column " + std::to_string(i + 1) +
                    " is " + (i < header.size() ? "\"" + header[i].text + "\"" : "missing") + ")";
            return false;
        }
        ++i;
    }
    return true;
}

// Reads a shipped table and hands every data row (the header checked, then skipped) to addRow until one
// fails. Rows read before a failure stay in the caller's table.
bool ReadTable(const char* fileName, std::initializer_list<const char*> columns,
               const std::function<bool(DataRowReader&, size_t)>& addRow, std::string& error) {
    std::optional<std::string> text = FileTools::ReadAllTextFromStreamingAsset(fileName);
    if (!text) {
        error = std::string(fileName) + " cannot be read from the data folder";
        return false;
    }
    platform::CsvTable table = platform::CsvReader::Parse(*text, fileName);
    if (!CheckHeader(fileName, table, columns, error)) return false;
    for (size_t i = 1; i < table.rows.size(); ++i) {
        DataRowReader row(fileName, table.rows[i]);
        if (!addRow(row, i - 1)) {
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
        GYRO_FILE, {"level", "weight", "size_scale", "speed_scale", "charge_time_scale", "charge_power"},
        [](DataRowReader& row, size_t index) {
            // Levels are looked up by row position, so each row must hold the level of its position.
            int level = 0, position = static_cast<int>(index);
            float weight = 0, size = 0, speed = 0, chargeTime = 0, chargePower = 0;
            if (!row.Int(0, "level", position, position, level) ||
                !row.Float(1, "weight", 0.001f, kMaxScale, weight) ||
                !row.Float(2, "size_scale", 0.001f, kMaxScale, size) ||
                !row.Float(3, "speed_scale", 0.001f, kMaxScale, speed) ||
                !row.Float(4, "charge_time_scale", 0.001f, kMaxScale, chargeTime) ||
                !row.Float(5, "charge_power", 0, kMaxScale, chargePower))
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
    int line = 1;
    auto add = [&](size_t end) {
        std::string_view name(text->data() + start, end - start);
        // A name after a line break is named by the line its text starts on.
        size_t breaks = name.find_first_not_of("\r\n");
        int first = line + static_cast<int>(
                               std::count(name.begin(), name.begin() + std::min(breaks, name.size()), '\n'));
        std::string where = std::string(NAMES_FILE) + ", line " + std::to_string(first) + ", name " +
                            std::to_string(names.size() + 1);
        line += static_cast<int>(std::count(name.begin(), name.end(), '\n'));
        if (!TextChecks::IsValidUtf8(name)) return Fail(where + ": the text is not valid UTF-8");
        if (TextChecks::CodePointCount(name) > MAX_NAME_LENGTH)
            return Fail(where + ": longer than " + std::to_string(MAX_NAME_LENGTH) + " characters");
        names.emplace_back(name);
        return true;
    };
    for (size_t comma = text->find(','); comma != std::string::npos; comma = text->find(',', start)) {
        if (!add(comma)) return false;
        start = comma + 1;
    }
    if (!add(text->size())) return false;
    s_nameArray = std::move(names);
    return true;
}

bool DataHelper::LoadRankData() {
    s_rankData = {};
    std::string error;
    bool ok = ReadTable(
        RANK_FILE, {"rank", "name", "name_en", "exp"},
        [](DataRowReader& row, size_t index) {
            PlayerRankEntry entry;
            // Ranks are looked up by row position too.
            int position = static_cast<int>(index) + 1;
            if (!row.Int(0, "rank", position, position, entry.rank) ||
                !row.Name(1, "name", MAX_NAME_LENGTH, entry.name) ||
                !row.Name(2, "name_en", MAX_NAME_LENGTH, entry.name_en) ||
                !row.Int(3, "exp", 1, kMaxExperience, entry.exp))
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
        BONUS_FILE, {"rank", "bonus"},
        [](DataRowReader& row, size_t index) {
            BonusEntry entry;
            int position = static_cast<int>(index) + 1;
            if (!row.Int(0, "rank", position, position, entry.rank) ||
                !row.Int(1, "bonus", 0, kMaxBonus, entry.bonus))
                return false;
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
