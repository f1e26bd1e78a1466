#pragma once
#include <functional>
#include <string>

namespace Kesto::Mob {

// The ads and analytics facade the game talks to. Until the ad network and the analytics vendor are
// wired, no ad is ever available and analytics events go nowhere.
class KestoMob {
  public:
    using Action = std::function<void()>;
    using BoolAction = std::function<void(bool)>;

    static void Init(Action onInitComplete = {});
    static bool IsAdsServiceEnabled();
    static bool IsRewardedVdieoAdAvailable(int index);
    static void ShowRewardedVideoAd(int index, BoolAction onComplete = {});
    static bool IsInterstitialAdAvailable();
    static void ShowInterstitialAd(Action onComplete = {});
    static bool IsFullscreenVideoAdAvailable();
    static void ShowFullscreenVideoAd(Action onComplete = {});
    static bool IsAnalyticsEnabled();
    static void OnGameStarted(const std::string& level);
    static void OnGameFinished(const std::string& level);
    static void OnGameFailed(const std::string& level, const std::string& failCause);
    static void TrackCustomEvent(const std::string& eventId, const std::string& info);
};

}  // namespace Kesto::Mob
