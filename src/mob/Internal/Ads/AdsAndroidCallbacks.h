#pragma once
// The game's end of the ad wrapper's callback interface. The wrapper calls these on threads of its own;
// each one only captures its arguments and queues the matching AdsEvents raise for the main thread, so
// the placements always hear about an ad on the main thread, in the order the reports came in.
#include <jni.h>

#include <string>

namespace Kesto::Mob::Internal::Ads {

class AdsAndroidCallbacks {
  public:
    // The Java interface the wrapper calls, and our class implementing it with native methods.
    static constexpr const char* INTERFACE_CLASS = "com/kesto/mob/ads/AdsCallbacks";
    static constexpr const char* PROXY_CLASS = "com/kesto/mob/ads/NativeAdsCallbacks";

    // Binds the proxy class's native methods to the functions below, creates the proxy object, then makes
    // sure the main-thread dispatcher exists before anyone can hold the proxy.
    AdsAndroidCallbacks();
    ~AdsAndroidCallbacks();
    AdsAndroidCallbacks(const AdsAndroidCallbacks&) = delete;
    AdsAndroidCallbacks& operator=(const AdsAndroidCallbacks&) = delete;

    // The Java object to hand to the wrapper; null when the VM or the proxy class is missing.
    jobject proxy() const { return _proxy; }

    // Any thread.
    static void OnPluginRewardedVideoLoaded(const std::string& adId);
    static void OnPluginRewardedVideoDidGetReward(const std::string& adId);
    static void OnPluginRewardedVideoClosed(const std::string& adId);
    static void OnPluginRewardedVideoExpired(const std::string& adId);
    static void OnPluginRewardedVideoFailedToLoad(const std::string& adId, const std::string& error);
    static void OnPluginRewardedVideoFailedToPlay(const std::string& adId, const std::string& error);
    static void OnPluginInterstitialLoaded(const std::string& adId);
    static void OnPluginInterstitialShown(const std::string& adId);
    static void OnPluginInterstitialClicked(const std::string& adId);
    static void OnPluginInterstitialClosed(const std::string& adId);
    static void OnPluginInterstitialExpired(const std::string& adId);
    static void OnPluginInterstitialFailed(const std::string& adId, const std::string& error);
    static void OnPluginFullscreenVideoLoaded(const std::string& adId);
    static void OnPluginFullscreenVideoClosed(const std::string& adId);
    static void OnPluginFullscreenVideoExpired(const std::string& adId);
    static void OnPluginFullscreenVideoFailedToLoad(const std::string& adId, const std::string& error);
    static void OnPluginFullscreenVideoFailedToPlay(const std::string& adId, const std::string& error);
    static void OnPluginBannerShown(const std::string& adId);
    static void OnPluginBannerClicked(const std::string& adId);
    static void OnPluginBannerFailed(const std::string& adId, const std::string& error);
    static void OnPluginSplashCompleted();
    static void OnPluginSplashFailed(const std::string& error);

  private:
    jobject _proxy = nullptr;  // global reference
};

}  // namespace Kesto::Mob::Internal::Ads
