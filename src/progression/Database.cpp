/*
 * Loads the packaged skin table and answers lookups by skin id and rank. LoadAsset only reads and
 * parses; Load must then run on the result before the static lookups find anything. The random
 * draws work on the instance's own skins list instead and need no Load.
 */
#include "progression/Database.h"

#include "platform/Engine.h"
#include "platform/resources/Resources.h"
#include "progression/DatabaseReader.h"
#include "progression/PlayerData.h"

std::shared_ptr<Database> Database::LoadAsset(std::string_view assetName) {
    std::optional<std::string> text = platform::Resources::LoadText(assetName);
    if (!text) return nullptr;
    std::string error;
    std::shared_ptr<Database> database = DatabaseReader::Parse(*text, assetName, error);
    if (!database) Log::Error("Skin database failed to load: " + error);
    return database;
}

void Database::LoadSkinData() {
    if (_skinDict) return;
    std::map<int, std::shared_ptr<const SkinData>> dict;
    for (const auto& skin : skins) {
        if (!skin) continue;
        // emplace keeps the entry already there, so the first skin with an id wins and a later one
        // is only logged.
        if (!dict.emplace(skin->skinId, skin).second)
            Log::Error("Skin database: skin id " + std::to_string(skin->skinId) + " appears twice");
    }
    // Set before the clamp below, so that GetSkinData already answers for whatever the clamp
    // calls.
    _skinDict = std::move(dict);
    // A profile loaded before the skins were known may name a skin that does not exist.
    if (PlayerData::HasInstance()) PlayerData::Instance().ClampStoredValues();
}

void Database::LoadRankResouces() {
    if (_rankDict) return;
    std::map<int, RankResource> dict;
    for (const RankResource& resource : rankResources) {
        if (!dict.emplace(resource.rank, resource).second)
            Log::Error("Skin database: rank " + std::to_string(resource.rank) + " has two badges");
    }
    _rankDict = std::move(dict);
}

// Gives nullptr both for an unknown id and before the skins are loaded. The map shares ownership,
// so the pointer outlives the Database it came from.
const SkinData* Database::GetSkinData(int skinId) {
    if (!_skinDict) return nullptr;
    auto it = _skinDict->find(skinId);
    return it == _skinDict->end() ? nullptr : it->second.get();
}

const RankResource* Database::GetRankResource(int rank) {
    if (!_rankDict) return nullptr;
    auto it = _rankDict->find(rank);
    return it == _rankDict->end() ? nullptr : &it->second;
}

int Database::GetRandomSkin() const {
    // The upper bound is exclusive: 10 skins give Range(1, 11), so ids 1 to 10.
    return Random::Range(1, static_cast<int>(skins.size()) + 1);
}

ShuffleQueue<int> Database::GetShuffleSkinsExcept(int playerSkinId) const {
    ShuffleQueue<int> queue;
    for (const auto& skin : skins)
        if (skin && skin->skinId != playerSkinId) queue.Add(skin->skinId);
    return queue;
}

// Rank pointers handed out earlier dangle after this, because the map held those entries by value.
void Database::ResetForTests() {
    _skinDict.reset();
    _rankDict.reset();
}
