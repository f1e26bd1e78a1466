/*
 * Shows the splash and guarantees one ending for each way it can go: completed, failed, skipped on
 * the first launch or without a network object all lead to Finish. Finish runs the owner's
 * completion callback and then its clean-up. Both must be set before Show, because a skipped
 * splash finishes inside that call.
 */
#include "mob/Internal/Ads/SplashAd.h"

#include "mob/Internal/Ads/AdsEvents.h"
#include "mob/KestoAnalytics.h"
#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads {

SplashAd::SplashAd(INativeAds* nativeAds, std::string adId, bool dontDisplayOnFirstLaunch)
    : _nativeAds(nativeAds), _adId(std::move(adId)), _dontShowOnFirstLaunch(dontDisplayOnFirstLaunch) {
    platform::Log::Info("[KestoAds] Creating a splash for ad id " + _adId);
    // The splash events carry no ad id: there is one splash.
    _events.Add(AdsEvents::OnSplashCompletedEvent, this, &SplashAd::OnCompleted);
    _events.Add(AdsEvents::OnSplashFailedEvent, this, &SplashAd::OnFailed);
}

void SplashAd::Show() {
    // With the flag set, a launch count of 0 or 1 skips the splash and a count of 2 shows it.
    if (_dontShowOnFirstLaunch && KestoAnalytics::GetAppLaunchCount() <= 1) {
        platform::Log::Info("[KestoAds] Skipping splash for app first launch.");
        OnCompleted();
        return;
    }
    if (!_nativeAds) {
        Finish();
        return;
    }
    platform::Log::Info("[KestoAds] Showing splash for ad id " + _adId);
    _nativeAds->ShowSplashAd(_adId);
}

void SplashAd::OnCompleted() {
    platform::Log::Info("[KestoAds] Splash for ad id " + _adId + " completed");
    Finish();
}

void SplashAd::OnFailed(const std::string& error) {
    platform::Log::Warning("[KestoAds] Splash for ad id " + _adId + " failed");
    platform::Log::Warning(error);
    Finish();
}

void SplashAd::Finish() {
    // Both are taken first: the clean-up destroys this placement.
    Action complete = std::move(onComplete);
    Action cleanup = std::move(cleanupAction);
    onComplete = nullptr;
    cleanupAction = nullptr;
    // Completion runs before clean-up because the object may be gone afterwards; nothing below may
    // touch a member. A second Finish finds both actions empty and does nothing.
    if (complete) complete();
    if (cleanup) cleanup();
}

void SplashAd::Destroy() {
    platform::Log::Info("[KestoAds] Destroying splash for ad id " + _adId);
    _events.Clear();
    cleanupAction = nullptr;
    onComplete = nullptr;
    _nativeAds = nullptr;
}

}  // namespace Kesto::Mob::Internal::Ads
