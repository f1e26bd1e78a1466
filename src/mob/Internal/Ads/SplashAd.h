/*
 * Declares the launch splash, a single-use placement that is shown once and then cleaned up
 * through an action its owner supplies.
 */
#pragma once
#include <functional>
#include <string>

#include "mob/Internal/Ads/AdsSubscriptions.h"
#include "mob/Internal/Ads/INativeAds.h"

namespace Kesto::Mob::Internal::Ads {

class SplashAd {
  public:
    using Action = std::function<void()>;

    SplashAd(INativeAds* nativeAds, std::string adId, bool dontDisplayOnFirstLaunch);
    // Not copyable: the subscriptions are bound to this object's address, and a copy would not be
    // the one they call.
    SplashAd(const SplashAd&) = delete;
    SplashAd& operator=(const SplashAd&) = delete;

    Action onComplete;
    Action cleanupAction;

    void Show();
    void Destroy();

  private:
    void OnCompleted();
    void OnFailed(const std::string& error);
    void Finish();

    INativeAds* _nativeAds;
    std::string _adId;
    bool _dontShowOnFirstLaunch;
    AdsSubscriptions _events;
};

}  // namespace Kesto::Mob::Internal::Ads
