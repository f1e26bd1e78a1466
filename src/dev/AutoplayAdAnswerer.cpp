/*
 * Waits a random number of frames once an ad popup is visible, then clicks one of its buttons. The
 * first frame that sees the popup draws both the wait and the rewarded outcome; later frames count
 * down and press. A popup that vanishes early cancels the wait.
 */
#include "dev/AutoplayAdAnswerer.h"

#include "mob/Internal/Ads/DummyNativeAds.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/PointerHandlers.h"

using Kesto::Mob::Internal::Ads::DummyNativeAds;

void AutoplayAdAnswerer::Update() {
    DummyNativeAds* ads = DummyNativeAds::Existing();
    const DummyNativeAds::PopupAd kind = ads ? ads->VisiblePopup() : DummyNativeAds::PopupAd::None;
    if (kind == DummyNativeAds::PopupAd::None) {
        _pending = false;
        return;
    }
    if (!_pending) {
        _pending = true;
        _framesLeft = Random::Range(minDelayFrames, maxDelayFrames + 1);
        _pressSuccess = Random::value() < rewardedSuccessChance;
        return;
    }
    // A draw of 20 presses on the 20th frame after the one that drew it.
    if (--_framesLeft > 0) return;
    // Only a rewarded video uses the drawn outcome; other kinds get OK.
    GameObject* button = kind != DummyNativeAds::PopupAd::RewardedVideo ? ads->OkButton()
                         : _pressSuccess                                ? ads->SuccessButton()
                                                                        : ads->FailureButton();
    platform::PointerEventData click;
    click.pointerPress = button;
    click.eligibleForClick = true;
    platform::EventSystem::Execute<platform::IPointerClickHandler>(
        button, [&](platform::IPointerClickHandler& h) { h.OnPointerClick(click); });
    _pending = false;
    ++_answered;
}
