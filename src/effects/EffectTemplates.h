#pragma once
// Templates of the pick-up item, the land mine and the short visuals around them.
#include "platform/Engine.h"

class Mine;

class EffectTemplates {
  public:
    static constexpr const char* ITEM = "Item";
    static constexpr const char* MINE = "Mine";
    static constexpr const char* ITEM_ACTIVE_VFX = "ItemActiveVfx";
    static constexpr const char* MINE_EXPLODE_VFX = "MineExplodeVfx";
    static constexpr const char* NORMAL_HIT_PARTICLES = "NormalHitParticles";
    static constexpr const char* SMASH_HIT_PARTICLES = "SmashHitParticles";

    // Mine settings that are data: "effects/mine.json".
    static constexpr const char* MINE_SETTINGS = "effects/mine.json";
    // Item kinds and their weights: "effects/items.json".
    static constexpr const char* ITEM_SETTINGS = "effects/items.json";

    // The mine's rules on a body the mine template made (its trigger and marks
    // in place), set as the template sets them.
    static Mine* AddMineRules(GameObject& body);
};

// The scene setup calls this once, before the game scene is built.
void RegisterEffectTemplates();
