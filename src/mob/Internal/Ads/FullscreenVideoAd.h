/*
 * Declares a preloaded fullscreen video placement that is shown on request and reloads itself
 * after each completion.
 */
#pragma once
#include <functional>
#include <memory>

#include "mob/Internal/Ads/PreloadedAd.h"

namespace Kesto::Mob::Internal::Ads {

class FullscreenVideoAd : public PreloadedAd {
  public:
    static constexpr float RETRY_SECONDS = 3.0f;

    static std::shared_ptr<FullscreenVideoAd> Create(INativeAds* nativeAds, const std::string& adId);

    // Used once: `Complete` clears it before calling it, so it must be set again for every show.
    // `Destroy` drops it uncalled.
    Action OnCompleted;

    void Show();
    void Complete();
    void Destroy();

  private:
    FullscreenVideoAd(INativeAds* nativeAds, const std::string& adId);
    Logs CacheLogs() override;
    void RegisterEvents() override;
    void RequestLoad() override;

    void OnClosed(const std::string& adId);
    void OnFailedToPlay(const std::string& adId, const std::string& error);

    std::string _showLog, _closeLog, _failToPlayLog;
};

}  // namespace Kesto::Mob::Internal::Ads
