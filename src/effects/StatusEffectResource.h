#pragma once
// Data asset describing one kind of status effect: its HUD icon and, for land
// mines, the mine template. Loaded from assets/effects/*.json and shared.
#include <string>
#include <string_view>

#include "effects/StatusEffectType.h"

class StatusEffect;

class StatusEffectResource {
  public:
    StatusEffectType statusEffectType = StatusEffectType::None;
    std::string icon;    // sprite name
    std::string prefab;  // template name; only the land-mine kind uses it

    // An effect of this kind from its pool, bound to this asset; nullptr if the kind has no pool.
    StatusEffect* GetPooledStatusEffect();

    // The asset at `name` under assets/ (e.g. "effects/speed_up.json"), loaded once and kept for the
    // run. nullptr, with an error naming the file, when it is missing or malformed.
    static StatusEffectResource* Load(std::string_view name);
    // Parses asset text; false with `error` set when it is not a usable resource.
    bool ReadFromJson(std::string_view text, std::string& error);
};
