/*
 * Runs the multi-kill banner as one sequence: stretch open in 0.25 seconds, hold for 1.5, fade in
 * 0.4, then hide. Start takes the player's colour and fits the widths; ShowKillCount restarts the
 * sequence for each new count. The stored handle tells whether a banner is running.
 */
#include "screens/UIKillCount.h"

#include <algorithm>

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTexts.h"

void UIKillCount::Start() {
    Gyro* player = GameManager::instance ? GameManager::instance->PlayerGyro() : nullptr;
    Color colour = player ? player->GetPlayerColor() : Color(1, 1, 1, 1);
    if (tint) tint->color = colour;
    auto* tintRect = tint ? tint->rectTransform() : nullptr;
    // The padding is taken off both sides: a tint 400 wide with padding 57 leaves 286. A result of
    // zero or less leaves the widths alone.
    float width = tintRect ? tintRect->sizeDelta.x - 2 * tintPadding : 0;
    if (background && background->rectTransform() && width > 0)
        background->rectTransform()->sizeDelta.x = width;
    if (killText) {
        if (killText->rectTransform() && width > 0) killText->rectTransform()->sizeDelta.x = width;
        killText->color = Color(colour.r, colour.g, colour.b, 1);
    }
    // A banner may already be running when Start is called, and hiding it then would cut it off.
    if (!_sequence.IsActive()) gameObject().SetActive(false);
}

const char* UIKillCount::KeyFor(int killCount) {
    if (killCount < 2) return "";
    // Two kills give entry 0 and seven give entry 5; higher counts are held at 5, the last entry.
    return _killCountContent[static_cast<size_t>(std::min(killCount - 2, 5))];
}

void UIKillCount::ShowKillCount(int killCount) {
    if (killCount < 2) return;
    _shownKey = KeyFor(killCount);
    if (killText) killText->text = ScreenTexts::Text(_shownKey);
    // The old sequence is stopped without completing, so its ending cannot hide the banner that is
    // about to open.
    _sequence.Kill(false);
    _sequence = TweenHandle();
    Transform& t = transform();
    Vector3 scale = t.localScale();
    // Only the height is flattened, for the stretch below. Alpha is reset too, since an earlier
    // fade may have left it at 0.
    t.SetLocalScale(Vector3(scale.x, 0.01f, scale.z));
    if (canvasGroup) canvasGroup->alpha = 1;
    gameObject().SetActive(true);
    Ref<UIKillCount> self(this);
    platform::CanvasGroup* group = canvasGroup;
    // Without a canvas group an empty tween of the same length takes the fade's place, so the
    // timing stays the same.
    TweenHandle fade = group ? DOTween::To([group] { return group->alpha; },
                                           [group](float a) { group->alpha = a; }, 0.0f, 0.4f)
                                   .SetEase(Ease::InOutCubic)
                             : DOTween::To([] { return 1.0f; }, [](float) {}, 0.0f, 0.4f);
    _sequence = DOTween::Sequence();
    _sequence.Append(DOScaleY(t, 1.0f, 0.25f).SetEase(Ease::OutBack))
        .AppendInterval(1.5f)
        .Append(fade)
        .SetTarget(&gameObject())
        .OnComplete([self] {
            if (UIKillCount* banner = self.Get()) {
                banner->_sequence = TweenHandle();
                banner->gameObject().SetActive(false);
            }
        });
}
