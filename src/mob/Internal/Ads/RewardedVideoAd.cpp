/*
 * Ties the load cycle of PreloadedAd to the rewarded-video calls and events, and adds the show.
 * Show passes the id to the network and lowers the loaded flag; the outcome arrives later as an
 * event. A reward ends in Complete(true), a close or a playback failure in Complete(false), and
 * Complete runs the pending callback before it reloads. OnCompleted has to be set by the time that
 * event arrives.
 */
#include "mob/Internal/Ads/RewardedVideoAd.h"

#include "mob/Internal/Ads/AdsEvents.h"
#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads {

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Create(INativeAds* nativeAds, const std::string& adId) {
    platform::Log::Info("[KestoAds] Creating a rewarded video for ad id " + adId);
    // The constructor is private, so std::make_shared cannot reach it. Start comes after, since it
    // takes a weak handle from this shared_ptr.
    std::shared_ptr<RewardedVideoAd> ad(new RewardedVideoAd(nativeAds, adId));
    ad->Start();
    return ad;
}

RewardedVideoAd::RewardedVideoAd(INativeAds* nativeAds, const std::string& adId)
    : PreloadedAd(nativeAds, adId, RETRY_SECONDS) {}

PreloadedAd::Logs RewardedVideoAd::CacheLogs() {
    // Fills this class's own lines as a side effect and returns the base's four in the field order
    // of Logs: loading, loaded, expire, failToLoad. Two swapped entries would still compile and
    // log the wrong text.
    const std::string& id = _adId;
    _showLog = "[KestoAds] Showing rewarded video for ad id " + id;
    _getRewardLog = "[KestoAds] Rewarded video ad for ad id " + id + " did get reward";
    _closeLog = "[KestoAds] Rewarded video for ad id " + id + " closed";
    _failToPlayLog = "[KestoAds] Rewarded video for ad id " + id + " failed to play";
    return {"[KestoAds] Loading rewarded video for ad id " + id,
            "[KestoAds] Rewarded video ad for ad id " + id + " loaded",
            "[KestoAds] Rewarded video for ad id " + id + " expired",
            "[KestoAds] Rewarded video for ad id " + id + " failed to load"};
}

void RewardedVideoAd::RegisterEvents() {
    _events.Add(AdsEvents::OnRewardedVideoLoadedEvent, this, &RewardedVideoAd::HandleLoaded);
    _events.Add(AdsEvents::OnRewardedVideoGotRewardEvent, this, &RewardedVideoAd::OnGotReward);
    _events.Add(AdsEvents::OnRewardedVideoClosedEvent, this, &RewardedVideoAd::OnClosed);
    _events.Add(AdsEvents::OnRewardedVideoExpiredEvent, this, &RewardedVideoAd::HandleExpired);
    _events.Add(AdsEvents::OnRewardedVideoFailedToLoadEvent, this, &RewardedVideoAd::HandleFailedToLoad);
    _events.Add(AdsEvents::OnRewardedVideoFailedToPlayEvent, this, &RewardedVideoAd::OnFailedToPlay);
}

void RewardedVideoAd::RequestLoad() {
    _nativeAds->LoadRewardedVideoAd(_adId);
}

void RewardedVideoAd::Show() {
    if (!_nativeAds) return;
    platform::Log::Info(_showLog);
    _nativeAds->ShowRewardedVideoAd(_adId);
    _loaded = false;
}

void RewardedVideoAd::Complete(bool success) {
    // Cleared before it runs: the callback may show the next video, which sets a new one.
    auto callback = std::move(OnCompleted);
    OnCompleted = nullptr;
    if (callback) callback(success);
    Reload();
}

void RewardedVideoAd::OnGotReward(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_getRewardLog);
    Complete(true);
}

void RewardedVideoAd::OnClosed(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_closeLog);
    // When a close follows a reward, Complete(true) has already used up the callback, so unless a
    // new one was set this call only reloads.
    Complete(false);
}

void RewardedVideoAd::OnFailedToPlay(const std::string& adId, const std::string& error) {
    if (!Mine(adId)) return;
    platform::Log::Warning(_failToPlayLog);
    platform::Log::Warning(error);
    Complete(false);
}

void RewardedVideoAd::Destroy() {
    OnCompleted = nullptr;
    DestroyCommon("[KestoAds] Destroying rewarded video for ad id " + _adId);
}

}  // namespace Kesto::Mob::Internal::Ads
