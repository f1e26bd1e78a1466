#pragma once
// The effect data files read as text and checked in full: the item kinds with their weights, the mine's
// sizes and life, and each status-effect resource. Nothing here touches the scene, so the start-up can
// refuse a damaged file before a match begins.
#include <string>
#include <string_view>
#include <vector>

struct MineSettings {
    float detectionRadius = 2.0f;
    float lifeTime = 10.0f;
    float collisionRadius = 0.4f;
    float explodeRadius = 1.5f;
};

struct ItemWeightEntry {
    std::string resource;
    int weight = 1;
};

namespace EffectSettings {

// Each weight puts that many copies of its kind in the shuffle bag, so it must stay small.
constexpr int MAX_ITEM_WEIGHT = 1000;
constexpr size_t MAX_ITEM_KINDS = 64;
// Radii in arena units and the life in seconds; more would cover every arena or outlast every match.
constexpr float MAX_MINE_VALUE = 1000.0f;

// False with `error` naming the member when the text is not a valid list.
bool ParseItemWeights(std::string_view text, std::vector<ItemWeightEntry>& out, std::string& error);
// Members missing from the text keep their defaults; present ones must be positive and in range.
bool ParseMineSettings(std::string_view text, MineSettings& out, std::string& error);

// Reads every effect file the game will load (items, their resources, the mine) and returns one message
// per damaged file, each naming the file.
std::vector<std::string> ValidateAll();

}  // namespace EffectSettings
