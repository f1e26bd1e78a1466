#pragma once
#include <functional>
#include <string>

namespace Kesto::Mob {

// The one door of the game into the ads and analytics SDK. All calls on the main thread; every show
// answers through its callback, at once when there is nothing to show.
class KestoMob final {
  public:
    using Action = std::function<void()>;
    using BoolAction = std::function<void(bool)>;

    static constexpr const char* VERSION = "2.13";

    KestoMob() = delete;

    // False when the SDK could not start (its settings are missing or damaged, as logged); the
    // callback then never runs, and the caller goes on without ads and analytics.
    static bool Init(Action onInitComplete = {});
    static bool InitAdsOnly(Action onInitComplete = {});
    static bool InitAnalyticsOnly(Action onInitComplete = {});

    static bool IsAdsServiceEnabled();
    static bool IsRewardedVdieoAdAvailable(int index);
    static void ShowRewardedVideoAd(int index, BoolAction onComplete = {});
    static bool IsInterstitialAdAvailable();
    static void ShowInterstitialAd(Action onComplete = {});
    static bool IsFullscreenVideoAdAvailable();
    static void ShowFullscreenVideoAd(Action onComplete = {});
    static bool IsBannerAdAvailable();
    static void ShowBannerAd(bool isAtBottom, Action onAdDisplay = {}, Action onAdFail = {});
    static void HideBannerAd();
    static bool IsSplashAdAvailable();
    static void ShowSplashAd(Action onComplete = {}, bool autoCleanup = true);
    static void CleanupSplashAd();

    static bool IsAnalyticsEnabled();
    static int GetAppLaunchCount();
    static void OnGameStarted(const std::string& level);
    static void OnGameFinished(const std::string& level);
    static void OnGameFailed(const std::string& level, const std::string& failCause);
    static void TrackCustomEvent(const std::string& eventId, const std::string& info);
};

}  // namespace Kesto::Mob
