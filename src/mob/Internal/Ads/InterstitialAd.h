/*
 * Declares a preloaded interstitial placement whose show ends through a closed event or through a
 * timeout when no display is reported.
 */
#pragma once
#include <functional>
#include <memory>

#include "mob/Internal/Ads/PreloadedAd.h"

namespace Kesto::Mob::Internal::Ads {

class InterstitialAd : public PreloadedAd {
  public:
    static constexpr float RETRY_SECONDS = 3.0f;
    // A show that never reports its display is completed after this long (game time).
    static constexpr float SHOW_TIMEOUT_SECONDS = 5.0f;

    static std::shared_ptr<InterstitialAd> Create(INativeAds* nativeAds, const std::string& adId);

    // Called at most once per assignment, whereas `OnAdClicked` stays set and fires on each click
    // until `Destroy`.
    Action OnCompleted;
    Action OnAdClicked;

    void Show();
    void Complete();
    void ShowTimeoutCheck();
    void Destroy();

  private:
    InterstitialAd(INativeAds* nativeAds, const std::string& adId);
    Logs CacheLogs() override;
    void RegisterEvents() override;
    void RequestLoad() override;

    void OnShown(const std::string& adId);
    void OnClicked(const std::string& adId);
    void OnClosed(const std::string& adId);

    // Reset by `Show` and set by the shown event; `ShowTimeoutCheck` completes the ad only while
    // it is false.
    bool _shown = false;
    Action _timeoutCheckAction;
    float _timeoutWait = SHOW_TIMEOUT_SECONDS;
    std::string _showLog, _isShownLog, _clickLog, _closeLog;
};

}  // namespace Kesto::Mob::Internal::Ads
