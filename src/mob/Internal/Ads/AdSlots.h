#pragma once
#include <string>
#include <vector>

#include "mob/Internal/Ads/ProviderType.h"

namespace Kesto::Mob::Internal::Ads {

// The ad configuration of one platform build.
struct AdSlots {
    ProviderType Provider = ProviderType::None;
    std::string AdsAppId;
    bool UseConfigOnServer = false;
    // One id per rewarded-video slot; the slot index is the array index.
    std::vector<std::string> RewardVideoAdIds;
    std::string InterstitialAdId;
    std::string FullscreenVideoAdId;
    std::string BannerAdId;
    std::string SplashAdId;
    bool DontDisplaySplashOnFirstLaunch = true;
};

}  // namespace Kesto::Mob::Internal::Ads
