/*
 * Shows the match result and carries the player's bonus out of the scene. OnEnable fills the
 * board, listens for later results and starts the delayed button sequence, which puts the bonus
 * into DataHelper::playerExp. The double button may double that value after a video, the replay
 * button may show an ad first, and both end in Reload, which marks the experience as handed over.
 * If the page is destroyed without that mark, OnDestroy stores the experience itself.
 */
#include "screens/UIGameResult.h"

#include "match/GameManager.h"
#include "match/RankingManager.h"
#include "mob/KestoMob.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/DataHelper.h"
#include "progression/PlayerData.h"
#include "screens/ScreenTexts.h"
#include "screens/UIFinalRankingElement.h"
#include "screens/UIPlayerRankInfo.h"
#include "ui/PageNavigation.h"

using Kesto::Mob::KestoMob;
using platform::RectTransform;

namespace {
void Track(const char* eventId) {
    KestoMob::TrackCustomEvent(eventId, PlayerData::Instance().GetCurrentMapName());
}
}  // namespace

std::string UIGameResult::PlaceText() const {
    int place = RankingManager::instance ? RankingManager::instance->PlayerRank() : 0;
    return ScreenTexts::Format("result_full_no", place);
}

void UIGameResult::Open() {
    using Kesto::UINavigation::PageNavigation;
    // Opening twice is harmless: a page already shown is left alone.
    if (IsShown()) return;
    // A page still moving would make the history refuse the result; the match's end cannot wait.
    if (PageNavigation::GetPageOnTop() && PageNavigation::CanNavigate())
        SwitchToThisPage(true);
    else
        PageNavigation::SetFirstPage(this, true);
}

void UIGameResult::OnEnable() {
    _buttonsShown = false;
    int place = RankingManager::instance ? RankingManager::instance->PlayerRank() : 0;
    if (playerRank) playerRank->text = PlaceText();
    if (place == 1 && rankBackground) rankBackground->color = winnerRankBackground;
    BuildBoard();
    PlayerBonus();
    // Subscribing comes after BuildBoard, so the rows exist when updates arrive. The flag keeps
    // repeated enabling from adding the handler twice.
    if (RankingManager::instance && !_subscribed) {
        RankingManager::instance->onResultUpdate.Add(this, &UIGameResult::OnResultUpdate);
        _subscribed = true;
    }
    // The rank display is updated only the first time the page is enabled. The same flag tells
    // OnDestroy whether there was a result at all.
    if (!_shownOnce && rankInfo) rankInfo->UpdateRankInfo(0);
    _shownOnce = true;
    if (doubleButtonText)
        doubleButtonText->text =
            ScreenTexts::Text(KestoMob::IsRewardedVdieoAdAvailable(0) ? ScreenTexts::DOUBLE_BONUS
                                                                      : ScreenTexts::NO_VIDEO_SHORT);
    StartCoroutine(AppearSequence());
}

void UIGameResult::OnDisable() {
    if (_subscribed && RankingManager::instance)
        RankingManager::instance->onResultUpdate.Remove(this, &UIGameResult::OnResultUpdate);
    _subscribed = false;
}

void UIGameResult::OnDestroy() {
    if (doubleButtonRect) DOKill(doubleButtonRect->transform());
    if (backButtonRect) DOKill(backButtonRect->transform());
    // Left by its buttons, the reload hands the experience to the menu. Gone any other way (the
    // game closed on this screen) nobody would count it in: it is stored here.
    if (_handedOver || !_shownOnce) return;
    // Once the buttons are shown the pending value is the one to keep; before that it has not been
    // set, so the bonus is read directly.
    int exp = _buttonsShown ? DataHelper::playerExp : PlayerBonus();
    // Cleared before storing, so the same experience is not left pending as well.
    DataHelper::playerExp = 0;
    UIPlayerRankInfo::StoreExperience(exp);
}

int UIGameResult::PlayerBonus() {
    if (RankingManager::instance)
        for (const RankingEntry& entry : RankingManager::instance->Result())
            if (entry.isPlayer) _playerBonus = entry.GetBonusNubmer();
    // While the scene unloads the ranking may be gone already; the last reading stands.
    return _playerBonus >= 0 ? _playerBonus : DataHelper::playerExp;
}

void UIGameResult::BuildBoard() {
    if (!RankingManager::instance || !board) return;
    const std::vector<RankingEntry>& result = RankingManager::instance->Result();
    size_t n = result.size();
    // One row per place, made once: the screen may open again in the same scene.
    if (_finalRankElements.size() != n) {
        for (UIFinalRankingElement* row : _finalRankElements) Destroy(&row->gameObject());
        _finalRankElements.assign(n, nullptr);
    }
    for (size_t i = 0; i < n; ++i) {
        UIFinalRankingElement*& row = _finalRankElements[i];
        if (!row) {
            GameObject* o = !finalRankElement.empty() && World::HasTemplate(finalRankElement)
                                ? Instantiate(finalRankElement, &board->transform())
                                : GameObject::Create("FinalRankingRow", &board->transform());
            row = o->GetComponent<UIFinalRankingElement>();
            if (!row) row = o->AddComponent<UIFinalRankingElement>();
            if (!o->GetComponent<RectTransform>()) o->AddComponent<RectTransform>();
        }
        auto* rt = row->GetComponent<RectTransform>();
        float step = rt->sizeDelta.y + elementPadding;
        // Centres the rows on y = 0 with the first on top. Three rows of height 50 and padding 10
        // have a step of 60 and sit at 60, 0 and -60.
        rt->anchoredPosition =
            Vector2(0, step * static_cast<float>(n - 1) / 2.0f - step * static_cast<float>(i));
        row->SetContent(result[i]);
        // The first three rows take their own colours, as far as topColor has entries; the rest
        // use the normal one.
        row->SetColor(i < 3 && topColor.size() > i ? topColor[i] : normalColor);
        if (result[i].isPlayer) _playerResult = static_cast<int>(i);
    }
}

void UIGameResult::PopIn(RectTransform* button) {
    if (!button) return;
    button->transform().SetLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    button->gameObject().SetActive(true);
    DOScale(button->transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
}

// Both buttons start hidden. The double button pops in after half a second and the back button
// after another half, and only then is the experience made pending.
Coroutine UIGameResult::AppearSequence() {
    if (doubleButtonRect) doubleButtonRect->gameObject().SetActive(false);
    if (backButtonRect) backButtonRect->gameObject().SetActive(false);
    co_await WaitForSeconds{0.5f};
    PopIn(doubleButtonRect);
    co_await WaitForSeconds{0.5f};
    PopIn(backButtonRect);
    DataHelper::playerExp = PlayerBonus();
    _buttonsShown = true;
    Track("endbonus_show");
}

void UIGameResult::OnResultUpdate(int index, const RankingEntry& record) {
    Log::Info("On Result update: " + std::to_string(record.rank) + "; " + record.displayName);
    // The index is a board row. It is checked because an update may name a row that was never
    // built, for example when there is no board.
    if (index >= 0 && static_cast<size_t>(index) < _finalRankElements.size() && _finalRankElements[index])
        _finalRankElements[index]->SetContent(record);
}

void UIGameResult::Button_DoubleBonus() {
    // A second press while a video plays or the scene reloads would double twice or reload twice.
    if (_leaving) return;
    if (KestoMob::IsRewardedVdieoAdAvailable(0)) {
        // Set before the video is requested, so neither button reacts while it plays. When no
        // video is available it stays false, and the player can still press either button.
        _leaving = true;
        // The callback may come after the page is gone, so it holds a Ref and checks it instead of
        // using this.
        Ref<UIGameResult> self(this);
        KestoMob::ShowRewardedVideoAd(0, [self](bool success) {
            if (UIGameResult* page = self.Get()) page->OnRewardedVideoComplete(success);
        });
        Track("endbonus_ad_start");
    } else {
        Track("endbonus_ad_not_ready");
    }
}

void UIGameResult::OnRewardedVideoComplete(bool success) {
    // A failed video costs nothing: 12 pending stays 12, a finished one makes it 24, and the scene
    // reloads either way.
    if (success) DataHelper::playerExp *= 2;
    Track(success ? "endbonus_ad_finish" : "endbonus_ad_error");
    Reload();
}

void UIGameResult::Button_Replay() {
    if (_leaving) return;
    _leaving = true;
    DataHelper::gameCountPlayed += 1;
    // The count has just been raised, so games 1, 4, 7 and so on ask for an ad. When none is
    // available the reload follows at once.
    if (DataHelper::gameCountPlayed % 3 == 1 && KestoMob::IsFullscreenVideoAdAvailable()) {
        Ref<UIGameResult> self(this);
        KestoMob::ShowFullscreenVideoAd([self] {
            if (UIGameResult* page = self.Get()) page->OnAdComplete();
        });
    } else {
        Reload();
    }
}

void UIGameResult::OnAdComplete() {
    Reload();
}

void UIGameResult::Reload() {
    // A press before the buttons appeared still takes the match's experience along.
    if (!_buttonsShown) DataHelper::playerExp = PlayerBonus();
    // Set before the reload, which may destroy this page; OnDestroy would otherwise store the
    // experience a second time.
    _handedOver = true;
    if (GameManager::instance) GameManager::instance->ReloadGame();
}
