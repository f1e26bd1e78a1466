#include "dev/AutoplayDirector.h"

#include <cstdlib>

#include "bots/AutoplayPilot.h"
#include "combat/Gyro.h"
#include "combat/PlayerGyro.h"
#include "combat/WeaponUnit.h"
#include "effects/ItemManager.h"
#include "match/GameManager.h"
#include "match/Map.h"
#include "match/RankingManager.h"
#include "match/TimeManager.h"
#include "mob/KestoMob.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "screens/GameUIManager.h"
#include "screens/MenuUIManager.h"
#include "screens/UIGameResult.h"
#include "screens/UINewSkinUnlocked.h"
#include "screens/UIPlayerRankInfo.h"
#include "screens/UIResurrect.h"
#include "screens/UISkinList.h"
#include "ui/PoolingScrollRect.h"

namespace {
// The screens hang under the HUD's switchboard; asking it is cheaper than a
// search of the whole scene every frame.
template <class T>
T* ScreenOf(GameObject* page) {
    return page && page->activeInHierarchy() ? page->GetComponent<T>() : nullptr;
}
}  // namespace

void AutoplayDirector::Update() {
    if (Done()) return;
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    if (_match.Get() != gm) OnNewMatch(*gm);

    switch (gm->CurrentState()) {
        case GameState::Invalid:
            return;
        case GameState::GameLoaded:
            DriveLoaded(*gm);
            break;
        case GameState::GameStarted:
            DriveRevive();
            break;
        case GameState::GameEnded:
            DriveResult(*gm);
            break;
    }
    if (!_recorded && Time::time() - _matchStartTime > stuckAfterSeconds) {
        Log::Error("Autoplay: match " + std::to_string(_records.size() + 1) + " did not end within " +
                   std::to_string(static_cast<int>(stuckAfterSeconds)) + " s of game time");
        _stuck = true;
    }
}

bool AutoplayDirector::Tap(Vector2 screenPoint) {
    platform::EventSystem* events = platform::EventSystem::current();
    if (!events) return false;
    // A finger of its own, pressed and lifted within the frame: the event system raycasts and clicks
    // exactly as for a person, so a popup over the button takes the tap instead.
    constexpr int kFinger = 77;
    platform::InputState finger;
    finger.InjectTouch(kFinger, screenPoint, platform::TouchPhase::Began);
    events->Process(finger);
    finger.BeginFrame();
    finger.InjectTouch(kFinger, screenPoint, platform::TouchPhase::Ended);
    events->Process(finger);
    return true;
}

bool AutoplayDirector::TapButton(platform::Button& button) {
    auto* rect = button.GetComponent<platform::RectTransform>();
    if (rect && Tap(rect->screenRect().center())) return true;
    // A world without UI events (a bare test world) still gets its match started.
    button.Press();
    return false;
}

void AutoplayDirector::OnNewMatch(GameManager& gm) {
    _match = &gm;
    _started = _reviveAnswered = _revived = _recorded = _replayPressed = false;
    _offerFrames = 0;
    _matchStartTime = Time::time();
    _menuSince = -1;
}

void AutoplayDirector::DriveLoaded(GameManager& gm) {
    if (_started) return;
    Gyro* player = gm.PlayerGyro();
    MenuUIManager* menu = MenuUIManager::instance;
    if (!player || !menu) return;
    if (_menuSince < 0) _menuSince = Time::time();
    if (Time::time() - _menuSince < menuSeconds) return;
    if (!showScreen.empty()) {
        ShowScreen(*menu);
        return;
    }
    // A skin unlocked by the last match is presented first; autoplay looks and closes it.
    if (UINewSkinUnlocked* popup = menu->newSkinUnlocked; popup && popup->gameObject().activeInHierarchy()) {
        if (popup->closeButton) TapButton(*popup->closeButton);
        return;
    }
    if (!menu->TitleInFront() || !menu->startButton) return;
    // The last match's experience counts in first, as a person would watch it (a few seconds at most).
    if (menu->rankInfo && menu->rankInfo->Counting() && Time::time() - _menuSince < menuSeconds + 10) return;
    if (!player->GetComponent<AutoplayPilot>()) player->gameObject().AddComponent<AutoplayPilot>();
    TapButton(*menu->startButton);
    _started = gm.CurrentState() != GameState::GameLoaded || !menu->menuObject->activeSelf();
}

void AutoplayDirector::DriveRevive() {
    if (_reviveAnswered) return;
    UIResurrect* offer =
        ScreenOf<UIResurrect>(GameUIManager::instance ? GameUIManager::instance->resurrectObject : nullptr);
    if (!offer || !offer->IsOfferOpen()) return;
    if (_offerFrames++ == 0)
        // Frame numbers let a screenshot run (--frames) be aimed at the offer.
        Log::Info("Autoplay: revive offer open at frame " + std::to_string(Time::frameCount()));
    // A moment to read the offer, as a person would; well inside its three seconds.
    if (_offerFrames < reviveThinkFrames) return;
    _reviveAnswered = true;
    // A revive is asked for through the rewarded video, so it counts only when the video rewarded it.
    if (Random::value() < reviveChance && Kesto::Mob::KestoMob::IsRewardedVdieoAdAvailable(0)) {
        if (Gyro* player = GameManager::instance->PlayerGyro()) {
            Ref<AutoplayDirector> self(this);
            player->onResurrect.Add([self](Gyro*) {
                if (AutoplayDirector* director = self.Get()) director->_revived = true;
            });
        }
        offer->Button_Resurrect();
    } else {
        offer->Answer(false);
    }
}

void AutoplayDirector::DriveResult(GameManager& gm) {
    // A revive offer still on screen when the match is decided is left to time out.
    UIGameResult* result =
        ScreenOf<UIGameResult>(GameUIManager::instance ? GameUIManager::instance->resultObject : nullptr);
    if (!result || !result->ButtonsShown()) return;
    if (result->rankInfo && result->rankInfo->Counting()) return;
    if (!_recorded) {
        _recorded = true;
        _records.push_back(Collect(gm));
        if (onMatchFinished) onMatchFinished(_records.back());
        Log::Info("Autoplay: result shown at frame " + std::to_string(Time::frameCount()));
    }
    if (!_replayPressed && !Done()) {
        _replayPressed = true;
        result->Button_Replay();
    }
}

void AutoplayDirector::ShowScreen(MenuUIManager& menu) {
    if (_screenShown) return;
    _screenShown = true;
    if (showScreen.rfind("skins", 0) == 0) {
        menu.Button_ShowSkinList();
        // "skins:N" glides on to the N-th card.
        if (showScreen.size() > 6 && showScreen[5] == ':' && menu.skinList && menu.skinList->poolingScroll)
            menu.skinList->poolingScroll->ScrollToItemAtIndex(std::atoi(showScreen.c_str() + 6), true);
    } else if (showScreen == "settings") {
        menu.Button_ShowSettings();
    } else if (showScreen == "newskin") {
        if (SkinManager* skins = SkinManager::instance; skins && menu.newSkinUnlocked) {
            // The last skin of the list, as if it had just been won.
            const auto& all = skins->SortedSkins();
            if (!all.empty() && all.back()) menu.newSkinUnlocked->Show(all.back()->skinId);
        }
    } else {
        Log::Warning("Autoplay: no menu screen named \"" + showScreen + "\"; playing instead");
        showScreen.clear();
        _screenShown = false;
    }
}

MatchRecord AutoplayDirector::Collect(GameManager& gm) const {
    MatchRecord r;
    r.match = static_cast<int>(_records.size()) + 1;
    r.arena = PlayerData::Instance().GetCurrentMapName();
    if (RankingManager* ranking = RankingManager::instance) {
        for (const RankingEntry& e : ranking->Result()) {
            if (e.isValid && e.rank == 1) {
                // The menu gives a nameless player a default name; autoplay has no menu.
                r.winner = e.displayName.empty() && e.isPlayer ? "Player" : e.displayName;
                r.winnerIsPlayer = e.isPlayer;
            }
            if (e.isValid && e.isPlayer) r.playerPlace = e.rank;
        }
    }
    if (Gyro* player = gm.PlayerGyro()) r.playerKills = player->KillCount();
    r.playerRevived = _revived;
    if (TimeManager::instance) r.gameSeconds = TimeManager::instance->GetElapsedTimeInSeconds();
    r.piecesOnArena = static_cast<int>(World::Get().FindObjectsOfType<WeaponUnit>().size());
    if (ItemManager* items = ItemManager::instance) {
        r.itemsPicked = items->ItemsPicked();
        r.minesLaid = items->MinesLaid();
        r.mineKills = items->MineKills();
    }
    return r;
}
