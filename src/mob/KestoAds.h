#pragma once
// The ad side of the SDK: creates the network bridge and one placement per configured slot, and answers
// the facade's availability questions and show requests. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "mob/Internal/Ads/AdSlots.h"
#include "mob/Internal/Ads/BannerAd.h"
#include "mob/Internal/Ads/ConfigResponse.h"
#include "mob/Internal/Ads/FullscreenVideoAd.h"
#include "mob/Internal/Ads/INativeAds.h"
#include "mob/Internal/Ads/InterstitialAd.h"
#include "mob/Internal/Ads/RewardedVideoAd.h"
#include "mob/Internal/Ads/SplashAd.h"

namespace Kesto::Mob {

class KestoAds {
  public:
    using Action = std::function<void()>;
    using BoolAction = std::function<void(bool)>;

    static inline bool autoLoad = true;

    static bool IsInited() { return s_inited; }
    // False, with the error logged, when the slots are missing or the bridge refuses them.
    static bool Init(const std::optional<Internal::Ads::AdSlots>& adSlots, Action onInited);
    static bool IsEnabled() { return activeOnServer && s_nativeAds != nullptr; }
    static void OnServerConfigResponse(const std::optional<Internal::Ads::ConfigResponse>& response);
    static bool CreateNativeAds(const Internal::Ads::AdSlots& adSlots);

    static bool IsRewardedVideoAvailable(int index);
    static void ShowRewardedVideo(int index, BoolAction onComplete);
    static bool IsInterstitialAvailable();
    static void ShowInterstitial(Action onComplete);
    static bool IsFullscreenVideoAvailable();
    static void ShowFullscreenVideo(Action onComplete);
    static bool IsBannerAvailable() { return s_bannerAd != nullptr; }
    static void ShowBanner(bool isAtBottom, Action onAdDisplayed, Action onAdFailed);
    static void HideBanner();
    static bool IsSplashAvailable() { return s_splashAd != nullptr; }
    static void ShowSplash(Action onComplete, bool autoCleanup);
    static void CleanupSplash();

    // The bridge to use instead of the build's own (tests); none restores the build's choice.
    static void SetNativeAdsOverride(Internal::Ads::INativeAds* nativeAds) { s_override = nativeAds; }
    static Internal::Ads::INativeAds* NativeAds() { return s_nativeAds; }
    // Back to a process that has not initialized ads (tests).
    static void Reset();

  private:
    friend class Internal::Ads::PreloadedAd;
    static inline bool activeOnServer = true;
    static inline bool s_inited = false;
    static inline Action s_onInited;
    static inline Internal::Ads::INativeAds* s_nativeAds = nullptr;
    static inline std::unique_ptr<Internal::Ads::INativeAds> s_ownedNativeAds;
    static inline Internal::Ads::INativeAds* s_override = nullptr;
    static inline std::vector<std::shared_ptr<Internal::Ads::RewardedVideoAd>> s_rewardedVideoAds;
    static inline bool s_hasRewardedArray = false;
    static inline std::shared_ptr<Internal::Ads::InterstitialAd> s_interstitialAd;
    static inline std::shared_ptr<Internal::Ads::FullscreenVideoAd> s_fullscreenVideoAd;
    static inline std::unique_ptr<Internal::Ads::BannerAd> s_bannerAd;
    static inline std::unique_ptr<Internal::Ads::SplashAd> s_splashAd;
};

}  // namespace Kesto::Mob
