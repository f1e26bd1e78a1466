/*
 * Runs a countdown that ends in one of two calls to GameManager: ResurrectPlayer after a completed
 * rewarded video, or OnPlayerGiveUpResurrect when the time runs out. Show resets the state and
 * Update drains it, except while a video is up, when _watchingAd holds the clock. Both endings
 * stop the icon's tween and deactivate the object before GameManager is told.
 */
#include "screens/UIResurrect.h"

#include "match/GameManager.h"
#include "mob/KestoMob.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerData.h"

using Kesto::Mob::KestoMob;

namespace {
void Track(const char* eventId) {
    KestoMob::TrackCustomEvent(eventId, PlayerData::Instance().GetCurrentMapName());
}
}  // namespace

void UIResurrect::Start() {
    Show();
}

void UIResurrect::Show() {
    _watchingAd = false;
    _remainTime = waitingTime;
    _fill = 1;
    if (progress) progress->fillAmount = 1;
    // A second Show during the shake keeps the running one; CleanTween empties the handle, so the
    // next offer builds its own.
    if (!_iconShake && iconRect) {
        // A pause, then a shake that settles: the icon calls for a tap once a second.
        Transform& icon = iconRect->transform();
        _iconShake = DOTween::Sequence();
        _iconShake.AppendInterval(0.5f)
            .Append(DOLocalRotate(icon, Vector3(0, 0, 20), 0.1f))
            .Append(DORotate(icon, Vector3(0, 0, -20), 0.2f))
            .Append(DORotate(icon, Vector3(0, 0, 10), 0.15f))
            .Append(DORotate(icon, Vector3(0, 0, 0), 0.05f))
            .SetLoops(-1, LoopType::Restart)
            .SetTarget(&iconRect->gameObject());
    }
    Track("resurrect_show");
}

void UIResurrect::Update() {
    if (_watchingAd) return;
    // Real seconds: the offer runs out even while the game's time scale is 0.
    _remainTime -= Time::unscaledDeltaTime();
    if (_remainTime <= 0) {
        _fill = 0;
        TimesUp();
    } else {
        // With a waitingTime of 3 and 1.5 seconds left, the fill is 0.5.
        _fill = _remainTime / waitingTime;
    }
    if (progress) progress->fillAmount = _fill;
}

void UIResurrect::Button_Resurrect() {
    if (_watchingAd) return;
    if (KestoMob::IsRewardedVdieoAdAvailable(0)) {
        _watchingAd = true;
        // The page may be gone when the video ends, so the callback holds a Ref and then does
        // nothing.
        Ref<UIResurrect> self(this);
        KestoMob::ShowRewardedVideoAd(0, [self](bool success) {
            if (UIResurrect* page = self.Get()) page->OnRewardedVideoComplete(success);
        });
        Track("resurrect_ad_start");
    } else {
        Track("resurrect_ad_not_ready");
    }
}

void UIResurrect::OnRewardedVideoComplete(bool success) {
    if (success) {
        CleanTween();
        Hide();
        if (GameManager::instance) GameManager::instance->ResurrectPlayer();
        Track("resurrect_ad_finish");
    } else {
        // A video that ends without success gives the full waiting time again, and Update resumes
        // the countdown.
        _watchingAd = false;
        _remainTime = waitingTime;
        Track("resurrect_ad_error");
    }
}

void UIResurrect::TimesUp() {
    CleanTween();
    Hide();
    if (GameManager::instance) GameManager::instance->OnPlayerGiveUpResurrect();
}

void UIResurrect::CleanTween() {
    _iconShake.Kill(false);
    _iconShake = TweenHandle();
}

void UIResurrect::Hide() {
    gameObject().SetActive(false);
}

bool UIResurrect::IsOfferOpen() const {
    return gameObject().activeInHierarchy() && !_watchingAd;
}

void UIResurrect::Answer(bool takeRevive) {
    if (!IsOfferOpen()) return;
    if (takeRevive)
        OnRewardedVideoComplete(true);
    else
        TimesUp();
}
