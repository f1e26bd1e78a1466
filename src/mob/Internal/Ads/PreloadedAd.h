#pragma once
// What the three full-screen kinds (rewarded video, interstitial, full-screen video) share: they load
// at construction, reload after every completion and expiry, and retry a failed load after a wait.
// Events for other ad ids are ignored.
#include <functional>
#include <memory>
#include <string>

#include "mob/Internal/Ads/AdsSubscriptions.h"
#include "mob/Internal/Ads/INativeAds.h"

namespace Kesto::Mob::Internal::Ads {

class PreloadedAd : public std::enable_shared_from_this<PreloadedAd> {
  public:
    using Action = std::function<void()>;

    // Seconds before a failed load is retried while no network is reachable.
    static constexpr float RETRY_NO_NETWORK_SECONDS = 3.0f;

    virtual ~PreloadedAd() = default;

    Action OnAdLoaded;
    Action OnAdFailed;

    bool IsLoaded() const { return _loaded; }
    const std::string& adId() const { return _adId; }
    void LoadAd();

  protected:
    struct Logs {
        std::string loading, loaded, expire, failToLoad;
    };
    PreloadedAd(INativeAds* nativeAds, std::string adId, float retrySeconds);
    // Second step of construction, once the object is owned: caches the lines, subscribes, first load.
    void Start();

    virtual Logs CacheLogs() = 0;
    // Subscribes the kind's events through `_events`.
    virtual void RegisterEvents() = 0;
    virtual void RequestLoad() = 0;

    bool Mine(const std::string& adId) const { return adId == _adId; }
    void HandleLoaded(const std::string& adId);
    void HandleExpired(const std::string& adId);
    void HandleFailedToLoad(const std::string& adId, const std::string& error);
    // After a completed show: reload, or stay unloaded without auto-load.
    void Reload();
    void DestroyCommon(const std::string& destroyLog);

    INativeAds* _nativeAds;
    std::string _adId;
    bool _loaded = false;
    Logs _logs;
    AdsSubscriptions _events;

  private:
    void ScheduleRetry();

    Action _loadingAction;
    float _retryWait;
    float _retryNoNetworkWait = RETRY_NO_NETWORK_SECONDS;
};

}  // namespace Kesto::Mob::Internal::Ads
