/*
 * Translates status effect kinds to names and back through one table, so both directions use the
 * same spelling. Names must match exactly, including case.
 */
#include "effects/StatusEffectType.h"

#include <array>
#include <utility>

namespace {
// A new kind needs a row here and a larger array size; without the row it prints as a number,
// which TryParseStatusEffectType does not read back.
constexpr std::array<std::pair<StatusEffectType, const char*>, 5> kNames{{
    {StatusEffectType::None, "None"},
    {StatusEffectType::Stunned, "Stunned"},
    {StatusEffectType::LandMines, "LandMines"},
    {StatusEffectType::WeaponCircle, "WeaponCircle"},
    {StatusEffectType::SpeedUp, "SpeedUp"},
}};
}  // namespace

std::string StatusEffectTypeName(StatusEffectType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return std::to_string(static_cast<int32_t>(type));
}

bool TryParseStatusEffectType(const std::string& name, StatusEffectType& type) {
    for (const auto& [value, text] : kNames) {
        if (name == text) {
            type = value;
            return true;
        }
    }
    return false;
}
