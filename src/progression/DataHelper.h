#pragma once
// The shipped tables (top levels, rank ladder, place bonuses, bot names), loaded once per run, and two
// counters the result screen hands to the menu across a scene reload.
#include <string>
#include <vector>

#include "progression/BonusEntry.h"
#include "progression/GyroEntry.h"
#include "progression/PlayerRankEntry.h"

class DataHelper {
  public:
    static constexpr const char* GYRO_FILE = "gyro.csv";
    static constexpr const char* RANK_FILE = "rank.csv";
    static constexpr const char* BONUS_FILE = "bonus.csv";
    static constexpr const char* NAMES_FILE = "names.txt";
    // Longest bot or rank name, in characters; a name is drawn every frame a list shows it.
    static constexpr size_t MAX_NAME_LENGTH = 32;

    // Matches replayed in this run (the result screen counts them for its full-screen video).
    static inline int gameCountPlayed = 0;
    // Experience of the last match, waiting for the menu to add it to the rank display.
    static inline int playerExp = 0;

    // Loads the profile and every table unless that already succeeded in this run. False when a file is
    // missing or damaged: the message (file, line and column) is logged and kept in GetLoadError(), and
    // the next call tries the whole load again.
    static bool LoadAllData();
    static const std::string& GetLoadError() { return s_loadError; }
    static bool IsLoaded() { return s_loaded; }

    static void LoadPlayerData();
    static bool LoadGyroData();
    static bool LoadNameData();
    static bool LoadRankData();
    static bool LoadBonusData();

    // Levels above the top level read as the top level.
    static const GyroEntry& GetGyroEntry(int level);
    static const std::string& GetRandomName();
    // Ranks above the ladder's top read as the top rank.
    static const PlayerRankEntry& GetPlayerRankEntry(int rank);
    static int GetMaxPlayerRank() { return s_maxPlayerRank; }
    // place is 1 for the winner.
    static const BonusEntry& GetBonusEntry(int rank);

    static const std::vector<GyroEntry>& GyroData() { return s_gyroData; }
    static const std::vector<std::string>& NameArray() { return s_nameArray; }
    static const std::vector<PlayerRankEntry>& RankData() { return s_rankData; }
    static const std::vector<BonusEntry>& BonusData() { return s_bonusData; }

    // Forgets every table and counter so that a test starts from an unloaded run.
    static void ResetForTests();

  private:
    static bool Fail(std::string message);

    static inline std::vector<GyroEntry> s_gyroData;
    static inline std::vector<std::string> s_nameArray;
    static inline std::vector<PlayerRankEntry> s_rankData;
    static inline int s_maxPlayerRank = 0;
    static inline std::vector<BonusEntry> s_bonusData;
    static inline bool s_loaded = false;
    static inline std::string s_loadError;
};
