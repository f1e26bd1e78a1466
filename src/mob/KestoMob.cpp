/*
 * Passes each call straight on to a static class: the Init variants to KestoMobBehaviour, the ad
 * calls to KestoAds, the events and the launch count to KestoAnalytics. It keeps no state and
 * checks no argument, so an index or an empty callback arrives there just as the game gave it.
 * Callbacks are taken by value and moved on, which spares a copy of the std::function.
 */
#include "mob/KestoMob.h"

#include "mob/Internal/KestoMobBehaviour.h"
#include "mob/KestoAds.h"
#include "mob/KestoAnalytics.h"

namespace Kesto::Mob {

using Internal::KestoMobBehaviour;

bool KestoMob::Init(Action onInitComplete) {
    return KestoMobBehaviour::InitAll(std::move(onInitComplete));
}

bool KestoMob::InitAdsOnly(Action onInitComplete) {
    return KestoMobBehaviour::InitAdsOnly(std::move(onInitComplete));
}

bool KestoMob::InitAnalyticsOnly(Action onInitComplete) {
    return KestoMobBehaviour::InitAnalyticsOnly(std::move(onInitComplete));
}

bool KestoMob::IsAdsServiceEnabled() {
    return KestoAds::IsEnabled();
}

bool KestoMob::IsRewardedVdieoAdAvailable(int index) {
    return KestoAds::IsRewardedVideoAvailable(index);
}

// The index is passed on unchecked, the same as in IsRewardedVdieoAdAvailable.
void KestoMob::ShowRewardedVideoAd(int index, BoolAction onComplete) {
    KestoAds::ShowRewardedVideo(index, std::move(onComplete));
}

bool KestoMob::IsInterstitialAdAvailable() {
    return KestoAds::IsInterstitialAvailable();
}

void KestoMob::ShowInterstitialAd(Action onComplete) {
    KestoAds::ShowInterstitial(std::move(onComplete));
}

bool KestoMob::IsFullscreenVideoAdAvailable() {
    return KestoAds::IsFullscreenVideoAvailable();
}

void KestoMob::ShowFullscreenVideoAd(Action onComplete) {
    KestoAds::ShowFullscreenVideo(std::move(onComplete));
}

bool KestoMob::IsBannerAdAvailable() {
    return KestoAds::IsBannerAvailable();
}

void KestoMob::ShowBannerAd(bool isAtBottom, Action onAdDisplay, Action onAdFail) {
    KestoAds::ShowBanner(isAtBottom, std::move(onAdDisplay), std::move(onAdFail));
}

void KestoMob::HideBannerAd() {
    KestoAds::HideBanner();
}

bool KestoMob::IsSplashAdAvailable() {
    return KestoAds::IsSplashAvailable();
}

void KestoMob::ShowSplashAd(Action onComplete, bool autoCleanup) {
    KestoAds::ShowSplash(std::move(onComplete), autoCleanup);
}

void KestoMob::CleanupSplashAd() {
    KestoAds::CleanupSplash();
}

// Tells whether an implementation exists, not whether an Init succeeded: KestoAnalytics::Init with
// vendor None returns true and creates none.
bool KestoMob::IsAnalyticsEnabled() {
    return KestoAnalytics::IsEnabled();
}

// Reads the stored count without raising it; KestoAnalytics::OnAppStarted does the counting, so
// the answer is 0 until that has run once.
int KestoMob::GetAppLaunchCount() {
    return KestoAnalytics::GetAppLaunchCount();
}

void KestoMob::OnGameStarted(const std::string& level) {
    KestoAnalytics::OnGameStarted(level);
}

void KestoMob::OnGameFinished(const std::string& level) {
    KestoAnalytics::OnGameFinished(level);
}

void KestoMob::OnGameFailed(const std::string& level, const std::string& failCause) {
    KestoAnalytics::OnGameFailed(level, failCause);
}

void KestoMob::TrackCustomEvent(const std::string& eventId, const std::string& info) {
    KestoAnalytics::TrackCustomEvent(eventId, info);
}

}  // namespace Kesto::Mob
