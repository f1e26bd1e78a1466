/*
 * Shows kills one at a time as a band that slides in from the left, stays, and leaves to the
 * right. ShowInfoInQueue only adds to a queue; Update takes the next entry when nothing is showing
 * and counts down its time. _showingContent stays true until the slide out has finished, so two
 * entries never share the band.
 */
#include "screens/UIKillInfo.h"

#include "combat/Gyro.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTexts.h"

using platform::RectTransform;

void UIKillInfo::Start() {
    _infoRect = infoObject ? infoObject->GetComponent<RectTransform>() : nullptr;
    auto* own = GetComponent<RectTransform>();
    // This width is the slide distance: the band starts at minus the width, rests at 0 and leaves
    // at plus the width.
    _canvasWidth = own ? own->rect().width : 0;
    if (infoObject) infoObject->SetActive(false);
    // Room for the longest line, so a kill shown in the fight builds its text in place.
    constexpr size_t kLineRoom = 2 * NAME_LENGTH + 64;
    _killerLine.reserve(kLineRoom);
    _deadLine.reserve(kLineRoom);
    if (killerText) killerText->text.reserve(kLineRoom);
    if (deadText) deadText->text.reserve(kLineRoom);
}

void UIKillInfo::ShowInfoInQueue(Gyro* killer, Gyro* dead) {
    // The short names and the colour are read now, so showing the entry later does not need either
    // top.
    if (!killer || !dead) return;
    _infoQueue.emplace_back(killer->GetBriefPlayerName(NAME_LENGTH), dead->GetBriefPlayerName(NAME_LENGTH),
                            killer->GetPlayerColor());
}

void UIKillInfo::Update() {
    if (_showingContent) {
        _remainTime -= Time::deltaTime();
        if (_remainTime <= 0) SlideOut();
        return;
    }
    if (_infoQueue.empty()) return;
    _showingContent = true;
    // This refers into the queue, so everything needed from it must be read before pop_front
    // below.
    const KillInfo& info = _infoQueue.front();
    _killerLine.assign(ScreenTexts::SafeName(info.killer));
    _killerLine += ScreenTexts::Text("has_killed");
    _deadLine.assign(ScreenTexts::SafeName(info.dead));
    if (killerText) killerText->text = _killerLine;
    if (deadText) deadText->text = _deadLine;
    if (band) band->color = Color(info.killerColor.r, info.killerColor.g, info.killerColor.b, 0.8f);
    _infoQueue.pop_front();
    SlideIn();
    // The time includes the 0.25 second slide in, so the band rests at the centre for a little
    // less than showTime.
    _remainTime = showTime;
}

void UIKillInfo::SetX(float x) {
    if (_infoRect) _infoRect->anchoredPosition.x = x;
}

void UIKillInfo::SlideIn() {
    SetX(-_canvasWidth);
    if (infoObject) infoObject->SetActive(true);
    if (!_infoRect) return;
    RectTransform* rect = _infoRect;
    DOTween::To([rect] { return rect->anchoredPosition.x; },
                [rect](float x) { rect->anchoredPosition.x = x; }, 0.0f, 0.25f)
        .SetEase(Ease::InOutCubic)
        .SetTarget(infoObject);
}

void UIKillInfo::SlideOut() {
    // Update calls this on every frame once the time is up, until the band is gone; the flag lets
    // only the first call start a tween.
    if (_slidingOut) return;
    _slidingOut = true;
    Ref<UIKillInfo> self(this);
    auto done = [self] {
        UIKillInfo* feed = self.Get();
        if (!feed) return;
        feed->_slidingOut = false;
        if (feed->infoObject) feed->infoObject->SetActive(false);
        // Clearing this lets Update take the next entry.
        feed->_showingContent = false;
    };
    // With nothing to move, the entry is closed at once; otherwise the queue would never go on.
    if (!_infoRect) {
        done();
        return;
    }
    RectTransform* rect = _infoRect;
    DOTween::To([rect] { return rect->anchoredPosition.x; },
                [rect](float x) { rect->anchoredPosition.x = x; }, _canvasWidth, 0.25f)
        .SetEase(Ease::InOutCubic)
        .SetTarget(infoObject)
        .OnComplete(done);
}
