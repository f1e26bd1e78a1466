/*
 * Connects one fullscreen video placement to the shared ad events. `Create` builds and starts it,
 * `Show` passes the request to the network, and a closed or failed-to-play event for this id leads
 * to `Complete`, which notifies the owner and loads the next ad. Load, loaded, expired and
 * load-failure handling comes from `PreloadedAd`.
 */
#include "mob/Internal/Ads/FullscreenVideoAd.h"

#include "mob/Internal/Ads/AdsEvents.h"
#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads {

std::shared_ptr<FullscreenVideoAd> FullscreenVideoAd::Create(INativeAds* nativeAds, const std::string& adId) {
    platform::Log::Info("[KestoAds] Creating a fullscreen video for ad id " + adId);
    std::shared_ptr<FullscreenVideoAd> ad(new FullscreenVideoAd(nativeAds, adId));
    // Started only after construction, because a virtual call made from the base constructor would
    // not reach this class's overrides.
    ad->Start();
    return ad;
}

FullscreenVideoAd::FullscreenVideoAd(INativeAds* nativeAds, const std::string& adId)
    : PreloadedAd(nativeAds, adId, RETRY_SECONDS) {}

PreloadedAd::Logs FullscreenVideoAd::CacheLogs() {
    const std::string prefix = "[KestoAds] Fullscreen video for ad id " + _adId;
    _showLog = "[KestoAds] Showing fullscreen video for ad id " + _adId;
    _closeLog = prefix + " closed";
    _failToPlayLog = prefix + " failed to play";
    // The strings fill `Logs` by position: loading, loaded, expired, failed to load.
    return {"[KestoAds] Loading fullscreen video for ad id " + _adId,
            "[KestoAds] Fullscreen video ad for ad id " + _adId + " loaded", prefix + " expired",
            prefix + " failed to load"};
}

void FullscreenVideoAd::RegisterEvents() {
    _events.Add(AdsEvents::OnFullscreenVideoLoadedEvent, this, &FullscreenVideoAd::HandleLoaded);
    _events.Add(AdsEvents::OnFullscreenVideoClosedEvent, this, &FullscreenVideoAd::OnClosed);
    _events.Add(AdsEvents::OnFullscreenVideoExpiredEvent, this, &FullscreenVideoAd::HandleExpired);
    _events.Add(AdsEvents::OnFullscreenVideoFailedToLoadEvent, this, &FullscreenVideoAd::HandleFailedToLoad);
    _events.Add(AdsEvents::OnFullscreenVideoFailedToPlayEvent, this, &FullscreenVideoAd::OnFailedToPlay);
}

void FullscreenVideoAd::RequestLoad() {
    _nativeAds->LoadFullscreenVideoAd(_adId);
}

void FullscreenVideoAd::Show() {
    if (!_nativeAds) return;
    platform::Log::Info(_showLog);
    _nativeAds->ShowFullscreenVideoAd();
}

void FullscreenVideoAd::Complete() {
    _loaded = false;
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // itself set `OnCompleted` for the next show without that being wiped.
    auto callback = std::move(OnCompleted);
    OnCompleted = nullptr;
    if (callback) callback();
    Reload();
}

void FullscreenVideoAd::OnClosed(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_closeLog);
    Complete();
}

// Ends like a normal close, so `OnCompleted` does not tell the owner whether the video played.
void FullscreenVideoAd::OnFailedToPlay(const std::string& adId, const std::string& error) {
    if (!Mine(adId)) return;
    platform::Log::Warning(_failToPlayLog);
    platform::Log::Warning(error);
    Complete();
}

void FullscreenVideoAd::Destroy() {
    OnCompleted = nullptr;
    DestroyCommon("[KestoAds] Destroying fullscreen video for ad id " + _adId);
}

}  // namespace Kesto::Mob::Internal::Ads
