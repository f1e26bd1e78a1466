/*
 * Runs one interstitial placement from load to completion. `Show` asks the network for the ad and
 * schedules a check; a shown event marks the display as real, and a closed event completes it. If
 * no shown event has come when the check fires, the placement completes anyway, so the owner is
 * not left waiting. Completion calls the owner back and then reloads.
 */
#include "mob/Internal/Ads/InterstitialAd.h"

#include "mob/Internal/Ads/AdsEvents.h"
#include "mob/Internal/KestoMobBehaviour.h"
#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(INativeAds* nativeAds, const std::string& adId) {
    platform::Log::Info("[KestoAds] Creating an interstitial for ad id " + adId);
    std::shared_ptr<InterstitialAd> ad(new InterstitialAd(nativeAds, adId));
    // The action is stored in the ad itself, so capturing a `shared_ptr` would form a cycle and
    // the ad would never be freed. With a weak one, a check that fires after the ad is gone does
    // nothing.
    std::weak_ptr<InterstitialAd> self = ad;
    ad->_timeoutCheckAction = [self] {
        if (auto alive = self.lock()) alive->ShowTimeoutCheck();
    };
    ad->Start();
    return ad;
}

InterstitialAd::InterstitialAd(INativeAds* nativeAds, const std::string& adId)
    : PreloadedAd(nativeAds, adId, RETRY_SECONDS) {}

PreloadedAd::Logs InterstitialAd::CacheLogs() {
    const std::string& id = _adId;
    _showLog = "[KestoAds] Showing interstitial for ad id " + id;
    _isShownLog = "[KestoAds] Interstitial for ad id " + id + " displayed";
    _clickLog = "[KestoAds] Interstitial ad for ad id " + id + " clicked";
    _closeLog = "[KestoAds] Interstitial for ad id " + id + " closed";
    return {"[KestoAds] Loading interstitial for ad id " + id,
            "[KestoAds] Interstitial ad for ad id " + id + " loaded",
            "[KestoAds] Interstitial for ad id " + id + " expired",
            "[KestoAds] Interstitial for ad id " + id + " failed to load"};
}

void InterstitialAd::RegisterEvents() {
    _events.Add(AdsEvents::OnInterstitialLoadedEvent, this, &InterstitialAd::HandleLoaded);
    _events.Add(AdsEvents::OnInterstitialShownEvent, this, &InterstitialAd::OnShown);
    _events.Add(AdsEvents::OnInterstitialClickedEvent, this, &InterstitialAd::OnClicked);
    _events.Add(AdsEvents::OnInterstitialClosedEvent, this, &InterstitialAd::OnClosed);
    _events.Add(AdsEvents::OnInterstitialExpiredEvent, this, &InterstitialAd::HandleExpired);
    _events.Add(AdsEvents::OnInterstitialFailedEvent, this, &InterstitialAd::HandleFailedToLoad);
}

void InterstitialAd::RequestLoad() {
    _nativeAds->LoadInterstitialAd(_adId);
}

void InterstitialAd::Show() {
    if (!_nativeAds) return;
    platform::Log::Info(_showLog);
    // Cleared before the network call, since `DummyNativeAds` raises the shown event inside it;
    // clearing afterwards would erase that report and the check would complete an ad still on
    // screen.
    _shown = false;
    _nativeAds->ShowInterstitialAd();
    KestoMobBehaviour::InvokeAfter(_timeoutCheckAction, _timeoutWait);
}

void InterstitialAd::ShowTimeoutCheck() {
    if (_shown) return;
    platform::Log::Warning("Intersitial show timeout. Force to complete the Interstitial.");
    Complete();
}

void InterstitialAd::Complete() {
    // Emptying the member first lets the callback install a new `OnCompleted` that survives this
    // call.
    auto callback = std::move(OnCompleted);
    OnCompleted = nullptr;
    if (callback) callback();
    Reload();
}

void InterstitialAd::OnShown(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_isShownLog);
    _shown = true;
}

void InterstitialAd::OnClicked(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_clickLog);
    if (OnAdClicked) OnAdClicked();
}

void InterstitialAd::OnClosed(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_closeLog);
    Complete();
}

void InterstitialAd::Destroy() {
    OnCompleted = nullptr;
    OnAdClicked = nullptr;
    DestroyCommon("[KestoAds] Destroying interstitial for ad id " + _adId);
}

}  // namespace Kesto::Mob::Internal::Ads
