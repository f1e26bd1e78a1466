#include "mob/Internal/Ads/BannerAd.h"

#include "mob/Internal/Ads/AdsEvents.h"
#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads {

BannerAd::BannerAd(INativeAds* nativeAds, std::string adId) : _nativeAds(nativeAds), _adId(std::move(adId)) {
    platform::Log::Info("[KestoAds] Creating a banner for ad id " + _adId);
    _showLog = "[KestoAds] Showing banner for ad id " + _adId;
    _isShownLog = "[KestoAds] Banner ad for ad id " + _adId + " displayed";
    _hideLog = "[KestoAds] Hiding banner for ad id " + _adId;
    _clickLog = "[KestoAds] Banner ad for ad id " + _adId + " clicked";
    _failLog = "[KestoAds] Banner ad for ad id " + _adId + " failed";
    AdsEvents::OnBannerShownEvent.Subscribe(this, &BannerAd::OnShown);
    AdsEvents::OnBannerClickedEvent.Subscribe(this, &BannerAd::OnClicked);
    AdsEvents::OnBannerFailedEvent.Subscribe(this, &BannerAd::OnFailed);
    _registered = true;
}

BannerAd::~BannerAd() {
    UnregisterEvents();
}

void BannerAd::UnregisterEvents() {
    if (!_registered) return;
    _registered = false;
    AdsEvents::OnBannerShownEvent.Unsubscribe(this, &BannerAd::OnShown);
    AdsEvents::OnBannerClickedEvent.Unsubscribe(this, &BannerAd::OnClicked);
    AdsEvents::OnBannerFailedEvent.Unsubscribe(this, &BannerAd::OnFailed);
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
    auto callback = std::move(OnAdShown);
    OnAdShown = nullptr;
    if (callback) callback();
}

void BannerAd::OnClicked(const std::string& adId) {
    if (adId != _adId) return;
    platform::Log::Info(_clickLog);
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
    UnregisterEvents();
    OnAdClicked = OnAdFailed = OnAdShown = nullptr;
    _nativeAds = nullptr;
}

}  // namespace Kesto::Mob::Internal::Ads
