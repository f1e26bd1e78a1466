/*
 * Shows and hides one banner through INativeAds and passes its reports on to the owner's
 * callbacks. The constructor subscribes to the shared banner events, so each handler first drops
 * reports for other ad ids. Destroy ends both directions.
 */
#include "mob/Internal/Ads/BannerAd.h"

#include "mob/Internal/Ads/AdsEvents.h"
#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads {

BannerAd::BannerAd(INativeAds* nativeAds, std::string adId) : _nativeAds(nativeAds), _adId(std::move(adId)) {
    platform::Log::Info("[KestoAds] Creating a banner for ad id " + _adId);
    // The messages are built once, as the ad id does not change between calls.
    _showLog = "[KestoAds] Showing banner for ad id " + _adId;
    _isShownLog = "[KestoAds] Banner ad for ad id " + _adId + " displayed";
    _hideLog = "[KestoAds] Hiding banner for ad id " + _adId;
    _clickLog = "[KestoAds] Banner ad for ad id " + _adId + " clicked";
    _failLog = "[KestoAds] Banner ad for ad id " + _adId + " failed";
    _events.Add(AdsEvents::OnBannerShownEvent, this, &BannerAd::OnShown);
    _events.Add(AdsEvents::OnBannerClickedEvent, this, &BannerAd::OnClicked);
    _events.Add(AdsEvents::OnBannerFailedEvent, this, &BannerAd::OnFailed);
}

void BannerAd::Show(BannerAdPosition position) {
    if (!_nativeAds) return;
    platform::Log::Info(_showLog);
    _nativeAds->DisplayBannerAd(_adId, position);
}

void BannerAd::Hide() {
    if (!_nativeAds) return;
    platform::Log::Info(_hideLog);
    _nativeAds->RemoveBannerAd();
}

void BannerAd::OnShown(const std::string& adId) {
    if (adId != _adId) return;
    platform::Log::Info(_isShownLog);
    // The shown callback fires once. It is taken out before the call, so it may install a new
    // OnAdShown without losing it.
    auto callback = std::move(OnAdShown);
    OnAdShown = nullptr;
    if (callback) callback();
}

void BannerAd::OnClicked(const std::string& adId) {
    if (adId != _adId) return;
    platform::Log::Info(_clickLog);
    // Stays set, unlike OnAdShown, so each click is reported.
    if (OnAdClicked) OnAdClicked();
}

void BannerAd::OnFailed(const std::string& adId, const std::string& error) {
    if (adId != _adId) return;
    platform::Log::Warning(_failLog);
    platform::Log::Warning(error);
    if (OnAdFailed) OnAdFailed();
}

void BannerAd::Destroy() {
    platform::Log::Info("[KestoAds] Destroying banner for ad id " + _adId);
    _events.Clear();
    OnAdClicked = OnAdFailed = OnAdShown = nullptr;
    // From here on Show and Hide return at once.
    _nativeAds = nullptr;
}

}  // namespace Kesto::Mob::Internal::Ads
