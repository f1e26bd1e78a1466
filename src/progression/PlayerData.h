#pragma once
// The player's persistent profile, one per process, stored under "Player" in the preference store.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/json/Json.h"
#include "utilities/ShuffleQueue.h"

class PlayerData {
  public:
    static constexpr const char* JSON_DATA_KEY = "Player";

    // Stored fields, in the order they are written.
    std::string displayName;
    int rank = 1;
    int rankExp = 0;
    int kingStars = 0;
    int skinId = 1;
    int mapId = 1;
    bool randomMap = true;
    int gameCount = 0;
    int winCount = 0;
    int killCount = 0;
    int maxKillInOneGame = 0;
    int consecutiveLoginDays = 0;
    // Local calendar date of the last login as 100 ns ticks since 0001-01-01; 0 means none yet.
    std::int64_t lastLoginDate = 0;
    bool audioEnabled = true;
    bool vibrationEnabled = true;

    // The current profile: loaded from "Player" on first use, or a default one. Never saves by itself.
    static PlayerData& Instance();
    static bool HasInstance() { return s_instance != nullptr; }

    // False (nothing changed) when the store has no dataKey. Otherwise the current profile becomes a
    // fresh default one overwritten by the stored text; a damaged stored value leaves it at the
    // defaults (logged) and still counts as loaded. The stored value itself is not touched here.
    static bool LoadFromJson(const std::string& dataKey);
    // A fresh default profile becomes the current one. Does not save.
    static void CreateDefaultData();
    // False when the store could not be written (logged). Replacing a stored value that was found
    // damaged is logged too, so the loss of that value is never silent.
    bool SaveToJson(const std::string& dataKey);
    // Whether this profile stands in for a stored value that was damaged.
    bool replacesDamagedValue() const { return _replacesDamagedValue; }

    // The arena to play: the stored one, or with randomMap the next of a shuffled cycle over all arenas
    // (kept in mapId, not saved).
    int GetMapId();
    std::string GetCurrentMapName() const;

    // Brings values a hand-edited or older profile may hold back into the ranges the game relies on:
    // rank within the loaded ladder, mapId to an existing arena, counters not negative, skinId to a known
    // skin. Bounds whose tables are not loaded yet are left alone. Changes are logged.
    void ClampStoredValues();

    void WriteJson(platform::Json& object) const;
    void ReadJson(const platform::Json& object);

    // Drops the current profile so that a test starts without one.
    static void ResetForTests() { s_instance.reset(); }

  private:
    std::unique_ptr<ShuffleQueue<int>> _shuffleMaps;
    bool _replacesDamagedValue = false;
    static inline std::unique_ptr<PlayerData> s_instance;
};
