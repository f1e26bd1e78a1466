#pragma once
// The skin and rank-badge table. The id lookups are static: built once per run by whichever Database
// loads first and shared by every later user.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/RankResource.h"
#include "progression/SkinData.h"
#include "utilities/ShuffleQueue.h"

class Database {
  public:
    static constexpr const char* ASSET_NAME = "Database.json";

    std::vector<std::shared_ptr<const SkinData>> skins;
    std::vector<RankResource> rankResources;

    // The packaged table, or nullptr when it is missing or damaged (logged with the asset's name).
    static std::shared_ptr<Database> LoadAsset(std::string_view assetName = ASSET_NAME);

    void LoadSkinData();
    void LoadRankResouces();
    void Load() {
        LoadSkinData();
        LoadRankResouces();
    }

    static const SkinData* GetSkinData(int skinId);
    static const RankResource* GetRankResource(int rank);
    static bool SkinDataLoaded() { return _skinDict.has_value(); }

    // Ids run from 1 to the number of skins.
    int GetRandomSkin() const;
    // Every skin id except the player's, once each, for drawing the bots' skins.
    ShuffleQueue<int> GetShuffleSkinsExcept(int playerSkinId) const;

    // Forgets the lookups so that a test can load another table.
    static void ResetForTests();

  private:
    static inline std::optional<std::map<int, std::shared_ptr<const SkinData>>> _skinDict;
    static inline std::optional<std::map<int, RankResource>> _rankDict;
};
