#pragma once
#include <functional>
#include <string>

#include "mob/Internal/Ads/AdsSubscriptions.h"
#include "mob/Internal/Ads/INativeAds.h"

namespace Kesto::Mob::Internal::Ads {

// A banner is not preloaded: it is requested when shown, and the network's reports only drive the
// callbacks.
class BannerAd {
  public:
    using Action = std::function<void()>;

    BannerAd(INativeAds* nativeAds, std::string adId);
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    Action OnAdClicked;
    Action OnAdFailed;
    Action OnAdShown;  // once per show

    void Show(BannerAdPosition position);
    void Hide();
    void Destroy();

  private:
    void OnShown(const std::string& adId);
    void OnClicked(const std::string& adId);
    void OnFailed(const std::string& adId, const std::string& error);

    INativeAds* _nativeAds;
    std::string _adId;
    std::string _showLog, _isShownLog, _hideLog, _clickLog, _failLog;
    AdsSubscriptions _events;
};

}  // namespace Kesto::Mob::Internal::Ads
