/*
 * Converts provider values to names and back through one shared table, so a name that is written
 * out also parses.
 */
#include "mob/Internal/Ads/ProviderType.h"

#include <array>
#include <utility>

namespace Kesto::Mob::Internal::Ads {

namespace {
constexpr std::array<std::pair<ProviderType, const char*>, 5> kNames{{
    {ProviderType::None, "None"},
    {ProviderType::GuangDianTong, "GuangDianTong"},
    {ProviderType::TouTiao, "TouTiao"},
    {ProviderType::HuoXingRen, "HuoXingRen"},
    {ProviderType::AdTiming, "AdTiming"},
}};
}  // namespace

std::string ProviderTypeName(ProviderType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return {};
}

// The match is exact and case-sensitive: "TouTiao" gives TouTiao, while "toutiao" returns false
// and leaves out as it was.
bool ParseProviderType(const std::string& name, ProviderType& out) {
    for (const auto& [value, text] : kNames)
        if (name == text) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace Kesto::Mob::Internal::Ads
