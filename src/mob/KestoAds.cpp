/*
 * Turns the configured ad slots into a network bridge plus placements, then routes availability
 * questions and show requests to them. Init gets the bridge from CreateNativeAds, builds the
 * placements on it and reports completion either at once or, when the server is asked first, from
 * OnServerConfigResponse. The state is static, so the whole process shares it until Reset. A show
 * request that finds no slot, or a full-screen ad that has not loaded, answers through the
 * caller's callback straight away, so a game waiting on it can go on.
 */
#include "mob/KestoAds.h"

#include <string>

#include "mob/Internal/Ads/AdsServerConfig.h"
#include "mob/Internal/Ads/DummyNativeAds.h"
#include "mob/Internal/KestoMobBehaviour.h"
#include "platform/core/Log.h"
#if defined(GYRO_ADS_PROVIDER_ANDROID)
#include "mob/Internal/Ads/TTAndroidNativeAds.h"
#endif

namespace Kesto::Mob {

using namespace Internal::Ads;
using Internal::KestoMobBehaviour;

// On false, onInited has not been called and will not be. True can come back before onInited runs,
// when the server is asked first.
bool KestoAds::Init(const std::optional<AdSlots>& adSlots, Action onInited) {
    if (!adSlots) {
        platform::Log::Error("AdSlots is null!");
        return false;
    }
    // Having no provider counts as a successful start: the callback runs, but no bridge or
    // placement is created, so IsEnabled stays false.
    if (adSlots->Provider == ProviderType::None) {
        s_inited = true;
        if (onInited) onInited();
        return true;
    }
    if (!CreateNativeAds(*adSlots)) return false;

    const auto& ids = adSlots->RewardVideoAdIds;
    // The first id decides whether there are rewarded slots at all.
    if (!ids.empty() && !ids.front().empty()) {
        s_hasRewardedArray = true;
        // Placements keep the indexes of their ids, and an empty id leaves a null in its place:
        // with three ids of which the middle one is empty, 0 and 2 are filled and 1 answers as a
        // missing slot.
        s_rewardedVideoAds.assign(ids.size(), nullptr);
        for (size_t i = 0; i < ids.size(); ++i)
            if (!ids[i].empty()) s_rewardedVideoAds[i] = RewardedVideoAd::Create(s_nativeAds, ids[i]);
    }
    if (!adSlots->InterstitialAdId.empty())
        s_interstitialAd = InterstitialAd::Create(s_nativeAds, adSlots->InterstitialAdId);
    if (!adSlots->FullscreenVideoAdId.empty())
        s_fullscreenVideoAd = FullscreenVideoAd::Create(s_nativeAds, adSlots->FullscreenVideoAdId);
    if (!adSlots->BannerAdId.empty())
        s_bannerAd = std::make_unique<BannerAd>(s_nativeAds, adSlots->BannerAdId);
    if (!adSlots->SplashAdId.empty())
        s_splashAd = std::make_unique<SplashAd>(s_nativeAds, adSlots->SplashAdId,
                                                adSlots->DontDisplaySplashOnFirstLaunch);

    KestoMobBehaviour* host = KestoMobBehaviour::Instance();
    // The request runs as a coroutine on the host, so without a host the callback runs at once
    // instead.
    if (adSlots->UseConfigOnServer && AdsServerConfig::ShouldCheckServerConfig() && host) {
        // Stored before the coroutine starts, so it is in place whenever the response arrives.
        s_onInited = std::move(onInited);
        host->StartCoroutine(AdsServerConfig::CheckServerConfig(&KestoAds::OnServerConfigResponse));
    } else if (onInited) {
        onInited();
    }
    s_inited = true;
    return true;
}

bool KestoAds::CreateNativeAds(const AdSlots& adSlots) {
    // The override is borrowed: s_ownedNativeAds is left alone, so the caller must keep that
    // object alive until Reset or a new bridge takes its place.
    if (s_override) {
        s_nativeAds = s_override;
    } else {
#if defined(GYRO_ADS_PROVIDER_ANDROID)
        // Phone builds: the TouTiao network through its Android library.
        s_ownedNativeAds = std::make_unique<TTAndroidNativeAds>();
        s_nativeAds = s_ownedNativeAds.get();
#else
        // Desktop builds have no ad network; the local fake stands in for it.
        s_nativeAds = DummyNativeAds::GetInstance();
#endif
    }
    if (!s_nativeAds) {
        platform::Log::Error("[KestoAds] No ad provider could be created.");
        return false;
    }
    try {
        s_nativeAds->Init(adSlots);
    } catch (const std::exception& e) {
        // A bridge that throws is dropped again, so Init returns false with s_inited unset and a
        // later call can try afresh.
        platform::Log::Error(e.what());
        s_nativeAds = nullptr;
        s_ownedNativeAds.reset();
        return false;
    }
    // Set before Init creates any placement, so the bridge's choice already holds when they are
    // built.
    autoLoad = s_nativeAds->ShouldEnableAutoLoad();
    platform::Log::Info("[KestoAds] Init ads with provider " + s_nativeAds->GetProviderName() +
                        ", autoload: " + (autoLoad ? "True" : "False"));
    return true;
}

void KestoAds::OnServerConfigResponse(const std::optional<ConfigResponse>& response) {
    // Without a response activeOnServer keeps its value, and start-up still completes through the
    // callback below.
    if (response) activeOnServer = AdsServerConfig::ApplyServerConfig(*response, activeOnServer);
    // Moved to a local and cleared before the call, so it runs once, and a callback that sets
    // s_onInited again does not have its new value wiped.
    Action callback = std::move(s_onInited);
    s_onInited = nullptr;
    if (callback) callback();
}

namespace {

// An index the game never configured is a programming error; it is reported loudly but answered like a
// missing slot, since a crash in front of the player helps nobody.
bool InRange(int index, size_t size) {
    // The sign is tested before the cast, since -1 as a size_t would become a huge number.
    if (index >= 0 && static_cast<size_t>(index) < size) return true;
    platform::Log::Error("[KestoAds] Rewarded video index out of range: " + std::to_string(index));
    return false;
}

// Shows a full-screen ad that has loaded; otherwise says why and answers at once.
template <class Ad>
void ShowWhenLoaded(Ad* ad, KestoAds::Action onComplete, const char* notLoadedLog, const char* noSlotLog) {
    if (ad && ad->IsLoaded()) {
        // Set before Show, so the callback is in place even if the ad finishes at once.
        ad->OnCompleted = std::move(onComplete);
        ad->Show();
        return;
    }
    // The callback carries no result, so the caller cannot tell from it whether an ad was shown;
    // the log line holds the reason.
    platform::Log::Info(ad ? notLoadedLog : noSlotLog);
    if (onComplete) onComplete();
}

}  // namespace

bool KestoAds::IsRewardedVideoAvailable(int index) {
    // Checks the range itself instead of using InRange, so merely asking about an unknown index
    // logs no error.
    if (!s_hasRewardedArray || index < 0 || static_cast<size_t>(index) >= s_rewardedVideoAds.size())
        return false;
    const auto& ad = s_rewardedVideoAds[static_cast<size_t>(index)];
    return ad && ad->IsLoaded();
}

void KestoAds::ShowRewardedVideo(int index, BoolAction onComplete) {
    // Without a rewarded list the index is not checked at all: any value, like an index whose slot
    // is null, ends at the last log line and answers false. With a list, an index outside it is
    // logged as an error.
    if (s_hasRewardedArray) {
        if (!InRange(index, s_rewardedVideoAds.size())) {
            if (onComplete) onComplete(false);
            return;
        }
        if (const auto& ad = s_rewardedVideoAds[static_cast<size_t>(index)]) {
            if (ad->IsLoaded()) {
                platform::Log::Info("[KestoAds] Displaying a rewarded video ad with index: " +
                                    std::to_string(index));
                ad->OnCompleted = std::move(onComplete);
                ad->Show();
                return;
            }
            platform::Log::Info("[KestoAds] Rewarded video ad is not loaded yet. Index: " +
                                std::to_string(index));
            if (onComplete) onComplete(false);
            return;
        }
    }
    platform::Log::Info("[KestoAds] No registered rewarded video ad slot. Index: " + std::to_string(index));
    if (onComplete) onComplete(false);
}

bool KestoAds::IsInterstitialAvailable() {
    return s_interstitialAd && s_interstitialAd->IsLoaded();
}

void KestoAds::ShowInterstitial(Action onComplete) {
    ShowWhenLoaded(s_interstitialAd.get(), std::move(onComplete),
                   "[KestoAds] Intersitial ad is not loaded yet.",
                   "[KestoAds] No registered intersitial ad slot.");
}

bool KestoAds::IsFullscreenVideoAvailable() {
    return s_fullscreenVideoAd && s_fullscreenVideoAd->IsLoaded();
}

void KestoAds::ShowFullscreenVideo(Action onComplete) {
    ShowWhenLoaded(s_fullscreenVideoAd.get(), std::move(onComplete),
                   "[KestoAds] Fullscreen ad is not loaded yet.",
                   "[KestoAds] No registered fullscreen ad slot.");
}

void KestoAds::ShowBanner(bool isAtBottom, Action onAdDisplayed, Action onAdFailed) {
    if (!s_bannerAd) {
        // Without a slot there is nothing to display: say so once, through the caller's failure path.
        platform::Log::Warning("[KestoAds] No registered banner ad slot.");
        if (onAdFailed) onAdFailed();
        return;
    }
    // Both handlers are replaced on each call, so an empty one removes what an earlier caller had
    // set.
    s_bannerAd->OnAdShown = std::move(onAdDisplayed);
    s_bannerAd->OnAdFailed = std::move(onAdFailed);
    s_bannerAd->Show(isAtBottom ? BannerAdPosition::Bottom : BannerAdPosition::Top);
}

void KestoAds::HideBanner() {
    if (s_bannerAd) s_bannerAd->Hide();
}

void KestoAds::ShowSplash(Action onComplete, bool autoCleanup) {
    if (!s_splashAd) {
        if (onComplete) onComplete();
        return;
    }
    s_splashAd->onComplete = std::move(onComplete);
    // With autoCleanup the splash gets CleanupSplash as its cleanup action; otherwise removing it
    // is left to whoever calls CleanupSplash.
    if (autoCleanup) s_splashAd->cleanupAction = &KestoAds::CleanupSplash;
    s_splashAd->Show();
}

void KestoAds::CleanupSplash() {
    if (!s_splashAd) return;
    s_splashAd->Destroy();
    // From here on IsSplashAvailable answers false and ShowSplash completes at once, until Init
    // creates a new splash.
    s_splashAd.reset();
}

void KestoAds::Reset() {
    // The placements were given the bridge's pointer, so they are released before the bridge
    // itself is freed.
    s_rewardedVideoAds.clear();
    s_hasRewardedArray = false;
    s_interstitialAd.reset();
    s_fullscreenVideoAd.reset();
    s_bannerAd.reset();
    s_splashAd.reset();
    s_nativeAds = nullptr;
    s_ownedNativeAds.reset();
    s_override = nullptr;
    s_onInited = nullptr;
    s_inited = false;
    activeOnServer = true;
    autoLoad = true;
}

}  // namespace Kesto::Mob
