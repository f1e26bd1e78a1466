#pragma once
#include <cstdint>
#include <string>

namespace Kesto::Mob::Internal::Ads {

// Which ad network serves the slots; None means no ads at all.
enum class ProviderType : int32_t { None = 0, GuangDianTong = 1, TouTiao = 2, HuoXingRen = 3, AdTiming = 4 };

// The value's name as the networks and logs spell it ("TouTiao"); empty for values outside the list.
std::string ProviderTypeName(ProviderType type);
// Parses a name written in the settings asset; false when it names no provider.
bool ParseProviderType(const std::string& name, ProviderType& out);

}  // namespace Kesto::Mob::Internal::Ads
