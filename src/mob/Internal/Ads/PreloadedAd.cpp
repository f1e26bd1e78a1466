/*
 * Runs the load cycle of one placement: a request goes out through the kind's RequestLoad, and the
 * answer returns later as an event that a handler here turns into state, a callback or another
 * load. The loaded flag drops before each request, and in this code only HandleLoaded raises it.
 * With auto-load off, no handler asks for another load by itself.
 */
#include "mob/Internal/Ads/PreloadedAd.h"

#include "mob/Internal/KestoMobBehaviour.h"
#include "mob/KestoAds.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceInfo.h"

namespace Kesto::Mob::Internal::Ads {

PreloadedAd::PreloadedAd(INativeAds* nativeAds, std::string adId, float retrySeconds)
    : _nativeAds(nativeAds), _adId(std::move(adId)), _retryWait(retrySeconds) {}

// Needs a shared_ptr that already owns the object, or weak_from_this is empty and every retry does
// nothing. The lines are cached and the events bound before the first load, because the handlers
// log from _logs.
void PreloadedAd::Start() {
    // Bound once; the weak handle keeps a retry that outlives its placement harmless.
    std::weak_ptr<PreloadedAd> self = weak_from_this();
    _loadingAction = [self] {
        if (auto ad = self.lock()) ad->LoadAd();
    };
    _logs = CacheLogs();
    RegisterEvents();
    if (KestoAds::autoLoad) LoadAd();
}

void PreloadedAd::LoadAd() {
    if (!_nativeAds) return;
    platform::Log::Info(_logs.loading);
    _loaded = false;
    RequestLoad();
}

void PreloadedAd::HandleLoaded(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_logs.loaded);
    // Set before the callback, so a listener that asks IsLoaded gets true.
    _loaded = true;
    if (OnAdLoaded) OnAdLoaded();
}

void PreloadedAd::HandleExpired(const std::string& adId) {
    if (!Mine(adId)) return;
    platform::Log::Info(_logs.expire);
    if (KestoAds::autoLoad) LoadAd();
}

void PreloadedAd::HandleFailedToLoad(const std::string& adId, const std::string& error) {
    if (!Mine(adId)) return;
    platform::Log::Warning(_logs.failToLoad);
    platform::Log::Warning(error);
    if (KestoAds::autoLoad) ScheduleRetry();
    if (OnAdFailed) OnAdFailed();
}

void PreloadedAd::ScheduleRetry() {
    if (platform::DeviceInfo::InternetReachability() != platform::NetworkReachability::NotReachable) {
        KestoMobBehaviour::InvokeAfter(_loadingAction, _retryWait);
    } else {
        platform::Log::Info("Network is not available, waiting 3 seconds before loading again...");
        KestoMobBehaviour::InvokeAfter(_loadingAction, _retryNoNetworkWait);
    }
}

void PreloadedAd::Reload() {
    if (KestoAds::autoLoad)
        LoadAd();
    else
        _loaded = false;
}

void PreloadedAd::DestroyCommon(const std::string& destroyLog) {
    platform::Log::Info(destroyLog);
    _events.Clear();
    OnAdLoaded = nullptr;
    OnAdFailed = nullptr;
    // With the pointer null, LoadAd returns at once, so a retry still waiting has no effect.
    _nativeAds = nullptr;
}

}  // namespace Kesto::Mob::Internal::Ads
