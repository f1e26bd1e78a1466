#pragma once
// The TouTiao ad network through the maker's Android wrapper, over JNI. Every operation calls the
// wrapper's method of the same purpose on the main thread and returns; what happened comes back later
// through AdsAndroidCallbacks as AdsEvents.
#include <jni.h>

#include <memory>
#include <string>

#include "mob/Internal/Ads/AdsAndroidCallbacks.h"
#include "mob/Internal/Ads/INativeAds.h"

namespace Kesto::Mob::Internal::Ads {

class TTAndroidNativeAds : public INativeAds {
  public:
    static constexpr const char* WRAPPER_CLASS = "com/kesto/mob/ads/toutiao/SdkWrapper";
    static constexpr const char* WRONG_PROVIDER =
        "The provider type of AdSlots is not matched! Expecting TouTiao.";

    TTAndroidNativeAds() = default;
    ~TTAndroidNativeAds() override;
    TTAndroidNativeAds(const TTAndroidNativeAds&) = delete;
    TTAndroidNativeAds& operator=(const TTAndroidNativeAds&) = delete;

    // Throws, with the reason as the message, when the slots are not TouTiao's, there is no Java VM or
    // the wrapper cannot be created; the bridge then stays inert and every later call is ignored.
    void Init(const AdSlots& adSlots) override;
    bool initialized() const { return _ttAds != nullptr; }

    std::string GetProviderName() override { return _providerName; }
    bool ShouldEnableAutoLoad() override { return true; }
    void LoadRewardedVideoAd(const std::string& adId) override;
    void ShowRewardedVideoAd(const std::string& adId) override;
    void LoadInterstitialAd(const std::string& adId) override;
    void ShowInterstitialAd() override;
    void LoadFullscreenVideoAd(const std::string& adId) override;
    void ShowFullscreenVideoAd() override;
    void DisplayBannerAd(const std::string& adId, BannerAdPosition adPosition) override;
    void RemoveBannerAd() override;
    void ShowSplashAd(const std::string& adId) override;

    void SetUserId(const std::string& id);
    void SetOrientationVertical(bool isVertical);
    void SetInterstitialSize(float width, float height);
    void SetBannerSize(float width, float height);

  private:
    // A void method of the wrapper by name; strings go as Java strings.
    template <class... Args>
    void Call(const char* method, const char* signature, const Args&... args);

    std::string _providerName;
    jobject _ttAds = nullptr;  // global reference to the wrapper
    std::unique_ptr<AdsAndroidCallbacks> _callbacks;
};

}  // namespace Kesto::Mob::Internal::Ads
