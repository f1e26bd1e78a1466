/*
 * Names the screen edge that a banner is placed against.
 */
#pragma once
#include <cstdint>

namespace Kesto::Mob::Internal::Ads {

enum class BannerAdPosition : int32_t { Bottom = 0, Top = 1 };

}  // namespace Kesto::Mob::Internal::Ads
