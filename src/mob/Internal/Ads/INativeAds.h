#pragma once
// The seam between the placements and an ad network. No call returns an outcome: every result
// comes back later as an AdsEvents event, raised on the main thread.
#include <string>

#include "mob/Internal/Ads/AdSlots.h"
#include "mob/Internal/Ads/BannerAdPosition.h"

namespace Kesto::Mob::Internal::Ads {

class INativeAds {
  public:
    virtual ~INativeAds() = default;

    virtual void Init(const AdSlots& adSlots) = 0;
    virtual std::string GetProviderName() = 0;
    virtual bool ShouldEnableAutoLoad() = 0;
    virtual void LoadRewardedVideoAd(const std::string& adId) = 0;
    virtual void ShowRewardedVideoAd(const std::string& adId) = 0;
    virtual void LoadInterstitialAd(const std::string& adId) = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void LoadFullscreenVideoAd(const std::string& adId) = 0;
    virtual void ShowFullscreenVideoAd() = 0;
    virtual void DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) = 0;
    virtual void RemoveBannerAd() = 0;
    virtual void ShowSplashAd(const std::string& adId) = 0;
};

}  // namespace Kesto::Mob::Internal::Ads
