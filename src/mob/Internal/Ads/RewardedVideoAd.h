/*
 * Declares the rewarded-video placement, which takes loading and retrying from PreloadedAd and
 * adds a show with a success-or-failure callback.
 */
#pragma once
#include <functional>
#include <memory>

#include "mob/Internal/Ads/PreloadedAd.h"

namespace Kesto::Mob::Internal::Ads {

class RewardedVideoAd : public PreloadedAd {
  public:
    static constexpr float RETRY_SECONDS = 1.0f;

    // The only way to make one, as the constructor is private: it also runs Start, without which
    // no event would reach the object.
    static std::shared_ptr<RewardedVideoAd> Create(INativeAds* nativeAds, const std::string& adId);

    // The pending show callback; cleared once it has run.
    std::function<void(bool)> OnCompleted;

    void Show();
    void Complete(bool success);
    void Destroy();

  private:
    RewardedVideoAd(INativeAds* nativeAds, const std::string& adId);
    Logs CacheLogs() override;
    void RegisterEvents() override;
    void RequestLoad() override;

    void OnGotReward(const std::string& adId);
    void OnClosed(const std::string& adId);
    void OnFailedToPlay(const std::string& adId, const std::string& error);

    // Built once in CacheLogs, not at every event.
    std::string _showLog, _getRewardLog, _closeLog, _failToPlayLog;
};

}  // namespace Kesto::Mob::Internal::Ads
