#pragma once
// A local fake ad network for builds without one: loads succeed after a second (one in twenty fails),
// and every ad is a grey popup whose buttons decide how it ends, so a tester can revive or double a
// bonus without a network. It raises the same events as a real bridge, directly on the main thread.
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "mob/Internal/Ads/INativeAds.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform {
class Text;
}

namespace Kesto::Mob::Internal::Ads {

class DummyNativeAds : public platform::Component, public INativeAds {
  public:
    enum class PopupAd : int32_t {
        None = 0,
        RewardedVideo = 1,
        Interstitial = 2,
        FullscreenVideo = 3,
        Splash = 4
    };

    static constexpr float LOAD_DELAY = 1.0f;

    static DummyNativeAds* GetInstance();
    static DummyNativeAds* Existing() { return s_instance.Get(); }
    // False for one draw in twenty: a load that pretends to fail.
    static bool RandomSuccess();
    // The fake failures are drawn from their own generator, so they never shift the game's random
    // sequence; a seed makes them repeatable.
    static void SetRandomSeed(uint64_t seed) { s_random.seed(seed); }

    void Init(const AdSlots& adSlots) override;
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

    // The kind on screen now (None when the popup is hidden); the last kind shown is kept in
    // `_showingPopupAd`.
    PopupAd VisiblePopup() const;
    platform::GameObject* OkButton() const { return _okButton.Get(); }
    platform::GameObject* SuccessButton() const { return _successButton.Get(); }
    platform::GameObject* FailureButton() const { return _failureButton.Get(); }
    platform::GameObject* BannerPanel() const { return _bannerPanel.Get(); }
    std::string PopupMessage() const;
    static std::string PopupLabel(PopupAd kind);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    enum class LoadKind { RewardedVideo, Interstitial, FullscreenVideo };
    platform::Coroutine FakeLoad(LoadKind kind, std::string adId);
    void FakeShowingPopupAd(PopupAd kind);
    void EnsureCanvas();
    void BuildPopup();
    void BuildBanner();
    void HidePopup();
    void OnOkPressed();
    void OnSuccessPressed();
    void OnFailurePressed();

    static inline platform::Ref<DummyNativeAds> s_instance;
    static inline std::mt19937_64 s_random{20};

    AdSlots _adSlots;
    std::string _providerName = "Dummy-None";
    PopupAd _showingPopupAd = PopupAd::None;
    std::optional<std::string> _showingRewardAdId;
    platform::Ref<platform::GameObject> _popupAdPanel;
    platform::Ref<platform::Text> _popupMessage;
    platform::Ref<platform::GameObject> _okButton, _successButton, _failureButton;
    platform::Ref<platform::GameObject> _bannerPanel;
    float _loadWait = LOAD_DELAY;
    bool _canvasReady = false;
};

}  // namespace Kesto::Mob::Internal::Ads
