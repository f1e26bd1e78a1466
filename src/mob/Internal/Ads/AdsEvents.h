/*
 * Holds one process-wide event per kind of ad report, together with a static function that raises
 * it. The Android bridge queues these Raise functions as actions, and each passes its strings on
 * to the handlers in the order they subscribed. An event is not tied to one ad: every subscriber
 * of that kind hears the report and must compare the ad id with its own, as BannerAd does. The
 * events have no lock, so subscribing, unsubscribing and ClearAll belong on the main thread as
 * well.
 */
#pragma once
// The outcomes reported by the ad network, one event each. Raised on the main thread only (the bridge
// hands its callbacks over through the MainThreadDispatcher); the placements subscribe.
#include <string>

#include "mob/Internal/Ads/AdsEvent.h"

namespace Kesto::Mob::Internal::Ads {

// Has static members only; the inline definitions give the whole program one copy of each event,
// so no source file has to define them.
class AdsEvents {
  public:
    // The ad id reaches handlers as a reference to the string held by the queued action. A handler
    // that needs it after returning must copy it.
    static inline AdsEvent<const std::string&> OnRewardedVideoLoadedEvent;
    // Separate from the closed event, and nothing here puts the two in order: listeners get them
    // as the reports came in.
    static inline AdsEvent<const std::string&> OnRewardedVideoGotRewardEvent;
    static inline AdsEvent<const std::string&> OnRewardedVideoClosedEvent;
    static inline AdsEvent<const std::string&> OnRewardedVideoExpiredEvent;
    // The first string is the ad id and the second the error text. Both have the same type, so the
    // compiler does not notice if a handler swaps them.
    static inline AdsEvent<const std::string&, const std::string&> OnRewardedVideoFailedToLoadEvent;
    static inline AdsEvent<const std::string&, const std::string&> OnRewardedVideoFailedToPlayEvent;
    static inline AdsEvent<const std::string&> OnInterstitialLoadedEvent;
    static inline AdsEvent<const std::string&> OnInterstitialShownEvent;
    static inline AdsEvent<const std::string&> OnInterstitialClickedEvent;
    static inline AdsEvent<const std::string&> OnInterstitialClosedEvent;
    static inline AdsEvent<const std::string&> OnInterstitialExpiredEvent;
    // Interstitials have one event for failures, whereas the two video kinds tell a failed load
    // from a failed play.
    static inline AdsEvent<const std::string&, const std::string&> OnInterstitialFailedEvent;
    static inline AdsEvent<const std::string&> OnFullscreenVideoLoadedEvent;
    static inline AdsEvent<const std::string&> OnFullscreenVideoClosedEvent;
    static inline AdsEvent<const std::string&> OnFullscreenVideoExpiredEvent;
    static inline AdsEvent<const std::string&, const std::string&> OnFullscreenVideoFailedToLoadEvent;
    static inline AdsEvent<const std::string&, const std::string&> OnFullscreenVideoFailedToPlayEvent;
    static inline AdsEvent<const std::string&> OnBannerShownEvent;
    static inline AdsEvent<const std::string&> OnBannerClickedEvent;
    static inline AdsEvent<const std::string&, const std::string&> OnBannerFailedEvent;
    // Carries no ad id, so a listener cannot tell which splash ad is meant.
    static inline AdsEvent<> OnSplashCompletedEvent;
    // The string is the error, not an ad id, although the event has the same type as the ones that
    // carry only an id.
    static inline AdsEvent<const std::string&> OnSplashFailedEvent;

    // The Raise functions are plain static functions so that the bridge can name them as template
    // arguments of its Post. With no subscriber the event has no list and the call does nothing.
    static void RaiseRewardedVideoLoadedEvent(const std::string& adId) {
        OnRewardedVideoLoadedEvent.Raise(adId);
    }
    static void RaiseRewardedVideoGotRewardEvent(const std::string& adId) {
        OnRewardedVideoGotRewardEvent.Raise(adId);
    }
    static void RaiseRewardedVideoClosedEvent(const std::string& adId) {
        OnRewardedVideoClosedEvent.Raise(adId);
    }
    static void RaiseRewardedVideoExpiredEvent(const std::string& adId) {
        OnRewardedVideoExpiredEvent.Raise(adId);
    }
    // The order of id and error must match the order in which the bridge passes them to Post.
    static void RaiseRewardedVideoFailedToLoadEvent(const std::string& adId, const std::string& error) {
        OnRewardedVideoFailedToLoadEvent.Raise(adId, error);
    }
    static void RaiseRewardedVideoFailedToPlayEvent(const std::string& adId, const std::string& error) {
        OnRewardedVideoFailedToPlayEvent.Raise(adId, error);
    }
    static void RaiseInterstitialLoadedEvent(const std::string& adId) {
        OnInterstitialLoadedEvent.Raise(adId);
    }
    static void RaiseInterstitialShownEvent(const std::string& adId) { OnInterstitialShownEvent.Raise(adId); }
    static void RaiseInterstitialClickedEvent(const std::string& adId) {
        OnInterstitialClickedEvent.Raise(adId);
    }
    static void RaiseInterstitialClosedEvent(const std::string& adId) {
        OnInterstitialClosedEvent.Raise(adId);
    }
    static void RaiseInterstitialExpiredEvent(const std::string& adId) {
        OnInterstitialExpiredEvent.Raise(adId);
    }
    static void RaiseInterstitialFailedEvent(const std::string& adId, const std::string& error) {
        OnInterstitialFailedEvent.Raise(adId, error);
    }
    static void RaiseFullscreenVideoLoadedEvent(const std::string& adId) {
        OnFullscreenVideoLoadedEvent.Raise(adId);
    }
    static void RaiseFullscreenVideoClosedEvent(const std::string& adId) {
        OnFullscreenVideoClosedEvent.Raise(adId);
    }
    static void RaiseFullscreenVideoExpiredEvent(const std::string& adId) {
        OnFullscreenVideoExpiredEvent.Raise(adId);
    }
    static void RaiseFullscreenVideoFailedToLoadEvent(const std::string& adId, const std::string& error) {
        OnFullscreenVideoFailedToLoadEvent.Raise(adId, error);
    }
    static void RaiseFullscreenVideoFailedToPlayEvent(const std::string& adId, const std::string& error) {
        OnFullscreenVideoFailedToPlayEvent.Raise(adId, error);
    }
    static void RaiseBannerShownEvent(const std::string& adId) { OnBannerShownEvent.Raise(adId); }
    static void RaiseBannerClickedEvent(const std::string& adId) { OnBannerClickedEvent.Raise(adId); }
    static void RaiseBannerFailedEvent(const std::string& adId, const std::string& error) {
        OnBannerFailedEvent.Raise(adId, error);
    }
    // Takes no argument, which lets the bridge reuse a single stored action for every report.
    static void RaiseSplashCompletedEvent() { OnSplashCompletedEvent.Raise(); }
    static void RaiseSplashFailedEvent(const std::string& error) { OnSplashFailedEvent.Raise(error); }

    // Drops every subscription (a fresh start in tests and after the SDK is torn down).
    static void ClearAll();
};

}  // namespace Kesto::Mob::Internal::Ads
