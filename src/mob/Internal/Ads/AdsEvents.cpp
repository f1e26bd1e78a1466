/*
 * Empties the whole set of ad events in one call, leaving the event objects themselves ready for
 * new subscriptions.
 */
#include "mob/Internal/Ads/AdsEvents.h"

namespace Kesto::Mob::Internal::Ads {

// The events are listed by hand, so a new one must be added here or its handlers survive. A raise
// already in progress still finishes, because it runs on its own snapshot.
void AdsEvents::ClearAll() {
    OnRewardedVideoLoadedEvent.Clear();
    OnRewardedVideoGotRewardEvent.Clear();
    OnRewardedVideoClosedEvent.Clear();
    OnRewardedVideoExpiredEvent.Clear();
    OnRewardedVideoFailedToLoadEvent.Clear();
    OnRewardedVideoFailedToPlayEvent.Clear();
    OnInterstitialLoadedEvent.Clear();
    OnInterstitialShownEvent.Clear();
    OnInterstitialClickedEvent.Clear();
    OnInterstitialClosedEvent.Clear();
    OnInterstitialExpiredEvent.Clear();
    OnInterstitialFailedEvent.Clear();
    OnFullscreenVideoLoadedEvent.Clear();
    OnFullscreenVideoClosedEvent.Clear();
    OnFullscreenVideoExpiredEvent.Clear();
    OnFullscreenVideoFailedToLoadEvent.Clear();
    OnFullscreenVideoFailedToPlayEvent.Clear();
    OnBannerShownEvent.Clear();
    OnBannerClickedEvent.Clear();
    OnBannerFailedEvent.Clear();
    OnSplashCompletedEvent.Clear();
    OnSplashFailedEvent.Clear();
}

}  // namespace Kesto::Mob::Internal::Ads
