#pragma once
#include <cstdint>
#include <string>

enum class StatusEffectType : int32_t {
    None = 0,
    Stunned = 1,
    LandMines = 2,
    WeaponCircle = 3,
    SpeedUp = 4,
};

// "SpeedUp", "None"...; a value outside the kinds reads as its number, so a log line still names it.
std::string StatusEffectTypeName(StatusEffectType type);
// Reads the name back (for data files); false leaves `type` unchanged.
bool TryParseStatusEffectType(const std::string& name, StatusEffectType& type);
