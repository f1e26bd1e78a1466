#include "screens/UIGameResult.h"

#include "match/GameManager.h"
#include "match/RankingManager.h"
#include "mob/KestoMob.h"
#include "progression/DataHelper.h"
#include "progression/PlayerData.h"

using Kesto::Mob::KestoMob;

namespace {
void Track(const char* eventId) {
    KestoMob::TrackCustomEvent(eventId, PlayerData::Instance().GetCurrentMapName());
}
void Reload() {
    if (GameManager::instance) GameManager::instance->ReloadGame();
}
}  // namespace

void UIGameResult::OnEnable() {
    _buttonsShown = false;
    if (RankingManager::instance && !_subscribed) {
        RankingManager::instance->onResultUpdate.Add(this, &UIGameResult::OnResultUpdate);
        _subscribed = true;
    }
    StartCoroutine(AppearSequence());
}

void UIGameResult::OnDisable() {
    if (_subscribed && RankingManager::instance)
        RankingManager::instance->onResultUpdate.Remove(this, &UIGameResult::OnResultUpdate);
    _subscribed = false;
}

Coroutine UIGameResult::AppearSequence() {
    co_await WaitForSeconds{0.5f};
    co_await WaitForSeconds{0.5f};
    if (RankingManager::instance) {
        for (const RankingEntry& entry : RankingManager::instance->Result()) {
            if (!entry.isPlayer) continue;
            DataHelper::playerExp = entry.GetBonusNubmer();
            break;
        }
    }
    _buttonsShown = true;
    Track("endbonus_show");
}

void UIGameResult::OnResultUpdate(int /*index*/, const RankingEntry& record) {
    Log::Info("On Result update: " + std::to_string(record.rank) + "; " + record.displayName);
}

void UIGameResult::Button_DoubleBonus() {
    if (KestoMob::IsRewardedVdieoAdAvailable(0)) {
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
    if (success) DataHelper::playerExp *= 2;
    Track(success ? "endbonus_ad_finish" : "endbonus_ad_error");
    Reload();
}

void UIGameResult::Button_Replay() {
    DataHelper::gameCountPlayed += 1;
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
