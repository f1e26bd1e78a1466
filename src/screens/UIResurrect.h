#pragma once
#include "platform/Engine.h"

// The revive offer after the player's first death: a real-time countdown during which a rewarded
// video brings the player back.
namespace platform {
class Image;
class RectTransform;
}  // namespace platform

class UIResurrect : public Component {
  public:
    float waitingTime = 3.0f;
    // Scene settings; each may be missing.
    platform::Image* progress = nullptr;  // drawn filled to the share of time left
    platform::RectTransform* iconRect = nullptr;

    void Start() override;
    void Update() override;

    void Show();
    void Button_Resurrect();
    void OnRewardedVideoComplete(bool success);
    void TimesUp();
    void CleanTween();

    // For drivers without an ad network (autoplay, tests): answers the offer as the player would,
    // taking the revive (as a completed video) or letting it go. Ignored unless the offer is open.
    bool IsOfferOpen() const;
    void Answer(bool takeRevive);

    float RemainTime() const { return _remainTime; }
    float Fill() const { return _fill; }
    bool WatchingAd() const { return _watchingAd; }
    bool Shaking() const { return _iconShake.IsActive(); }

  private:
    void Hide();

    float _remainTime = 0;
    float _fill = 1;
    TweenHandle _iconShake;
    bool _watchingAd = false;
};
