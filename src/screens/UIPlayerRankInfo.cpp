/*
 * Counts gained experience into the bar and the profile. UpdateRankInfo shows the stored state and
 * sends the stars off; when the last one lands, _animating is set and Update moves _expRemain into
 * the bar through AddExp and FillBar. The profile's rank rises during the count, but its rankExp
 * is written only at the end, so a count cut short has to go through FinishCount. StoreExperience
 * applies the same rule without any display.
 */
#include "screens/UIPlayerRankInfo.h"

#include <algorithm>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/PlayerData.h"
#include "progression/RankResource.h"
#include "screens/MenuUIManager.h"
#include "screens/ScreenSprites.h"

using platform::RectTransform;

namespace {
// The result is at least 1: FillBar's loop would never end on a bar of 0, and RefreshDisplay
// divides by it.
int NeededExp(int rank) {
    if (DataHelper::RankData().empty()) return 1;
    // The table reader refuses ranks of no experience; the bound keeps a hand-made profile safe too.
    return std::max(1, DataHelper::GetPlayerRankEntry(std::max(1, rank)).exp);
}
// Past the top rank a full bar earns a king star instead.
void RaiseRank(PlayerData& data) {
    if (data.rank + 1 > DataHelper::GetMaxPlayerRank())
        data.kingStars += 1;
    else
        data.rank += 1;
}
}  // namespace

void UIPlayerRankInfo::FillBar(PlayerData& data, int& filled, int& needed, int exp,
                               const std::function<void()>& onRankUp) {
    // For example, 90 of 100 plus 150 makes 240. The first rank-up leaves 140; if the next bar
    // needs 120, a second one leaves 20.
    filled += exp;
    // A large gain may fill more than one bar.
    while (filled >= needed) {
        RaiseRank(data);
        // Called after the raise, so a banner opened from here reads the new rank.
        if (onRankUp) onRankUp();
        // The old bar's size comes off before `needed` is replaced by that of the new rank.
        filled -= needed;
        needed = NeededExp(data.rank);
    }
}

void UIPlayerRankInfo::UpdateRankInfo(int addExp) {
    // A count still running (a second call before the first ended) is applied first, never lost.
    FinishCount();
    PlayerData& data = PlayerData::Instance();
    if (rankIcon) {
        const RankResource* resource = Database::GetRankResource(data.rank);
        rankIcon->sprite = resource ? ScreenSprites::Get(resource->icon) : nullptr;
        if (rankIcon->sprite) rankIcon->SetNativeSize();
    }
    _displayRankExp = data.rankExp;
    _totalExp = NeededExp(data.rank);
    RefreshDisplay();
    // Counting waits for the stars; FlyStars sets the flag again when they have landed.
    _animating = false;
    if (addExp > 0) {
        _expRemain = addExp;
        FlyStars();
    }
}

void UIPlayerRankInfo::RefreshDisplay() {
    _sliderValue = static_cast<float>(_displayRankExp) / static_cast<float>(_totalExp);
    if (progress) progress->SetValueWithoutNotify(_sliderValue);
    if (rankExp) rankExp->text = std::to_string(_displayRankExp) + "/" + std::to_string(_totalExp);
}

void UIPlayerRankInfo::FlyStars() {
    // With no star to fly, the next Update starts counting.
    if (!flyStar) {
        _animating = true;
        return;
    }
    // The stars are made on the first flight and reused: flyStar itself comes first, then
    // starCount - 1 copies of its size and picture.
    if (_stars.empty()) {
        _stars.push_back(flyStar);
        for (int i = 1; i < starCount; ++i) {
            GameObject* clone = GameObject::Create("FlyStar", &transform());
            auto* rt = clone->AddComponent<RectTransform>();
            rt->sizeDelta = flyStar->sizeDelta;
            if (auto* image = flyStar->GetComponent<platform::Image>()) {
                auto* copy = clone->AddComponent<platform::Image>();
                copy->sprite = image->sprite;
                copy->color = image->color;
                copy->raycastTarget = false;
            }
            _stars.push_back(rt);
        }
    }
    Ref<UIPlayerRankInfo> self(this);
    for (size_t i = 0; i < _stars.size(); ++i) {
        RectTransform* star = _stars[i];
        star->anchoredPosition = starInitPosition;
        star->gameObject().SetActive(true);
        TweenHandle move =
            DOTween::To([star] { return star->anchoredPosition; },
                        [star](Vector2 v) { star->anchoredPosition = v; }, Vector2(0, 0), flyTime)
                .SetEase(Ease::InOutCubic)
                .SetDelay(flyDelay * static_cast<float>(i))
                .SetTarget(&star->gameObject());
        // All stars fly equally long but leave one after another, so the last one ends the flight:
        // five stars with a delay of 0.1 and a flight of 1 second land by 1.4 seconds.
        if (i + 1 == _stars.size())
            move.OnComplete([self] {
                UIPlayerRankInfo* info = self.Get();
                if (!info) return;
                for (RectTransform* s : info->_stars) s->gameObject().SetActive(false);
                info->_animating = true;
            });
    }
}

void UIPlayerRankInfo::Update() {
    if (!_animating) return;
    // The strict comparison leaves the final points to the code below, which also saves: 5 points
    // go in as 2, 2 and 1.
    if (_expRemain > EXP_SPEED) {
        _expRemain -= EXP_SPEED;
        AddExp(EXP_SPEED);
        return;
    }
    AddExp(_expRemain);
    _expRemain = 0;
    PlayerData::Instance().rankExp = _displayRankExp;
    PlayerData::Instance().SaveToJson("Player");
    _animating = false;
}

void UIPlayerRankInfo::AddExp(int e) {
    FillBar(PlayerData::Instance(), _displayRankExp, _totalExp, e, [] {
        if (MenuUIManager::instance) MenuUIManager::instance->ShowNewPlayerRank();
    });
    RefreshDisplay();
}

void UIPlayerRankInfo::FinishCount() {
    // _expRemain is tested too because it is already set while the stars fly and _animating is
    // still false.
    if (_expRemain <= 0 && !_animating) return;
    int rest = _expRemain;
    _expRemain = 0;
    _animating = false;
    AddExp(rest);
    PlayerData::Instance().rankExp = _displayRankExp;
    PlayerData::Instance().SaveToJson("Player");
}

void UIPlayerRankInfo::StoreExperience(int exp) {
    if (exp <= 0) return;
    PlayerData& data = PlayerData::Instance();
    int needed = NeededExp(data.rank);
    // The profile's own rankExp is passed by reference, so the remainder is left in it directly;
    // the empty callback means no banner opens.
    FillBar(data, data.rankExp, needed, exp, {});
    data.SaveToJson("Player");
}

void UIPlayerRankInfo::OnDisable() {
    // Deactivation comes before destruction too, so a scene unload or the game closing mid-count
    // lands here and the experience still counting is stored in full.
    FinishCount();
}
