#include "screens/MenuUIManager.h"

#include <chrono>
#include <ctime>

#include "audio/GameSounds.h"
#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "progression/DataHelper.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "screens/UINewPlayerRank.h"
#include "screens/UINewSkinUnlocked.h"
#include "screens/UIPlayerRankInfo.h"
#include "screens/UISettings.h"
#include "screens/UISkinList.h"
#include "ui/PageNavigation.h"
#include "ui/PopupNavigation.h"
#include "visuals/MenuTexts.h"

using platform::Ease;
using platform::Input;
using platform::KeyCode;

std::int64_t MenuUIManager::LocalDateTicks(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    using namespace std::chrono;
    year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                        day(static_cast<unsigned>(local.tm_mday))};
    auto days = (sys_days(date) - sys_days(year(1) / January / 1)).count();
    return static_cast<std::int64_t>(days) * TICKS_PER_DAY;
}

std::int64_t MenuUIManager::Today() const {
    if (today) return today();
    return LocalDateTicks(std::time(nullptr));
}

void MenuUIManager::Awake() {
    instance = this;
    // A new menu is a new scene: the navigation starts afresh before the title page claims its
    // bottom, rather than trusting handles to screens of a scene (or a world) already gone.
    Kesto::UINavigation::PageNavigation::Reset();
    Kesto::UINavigation::PopupNavigation::Reset();
}

void MenuUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    Kesto::UINavigation::PageNavigation::Reset();
    Kesto::UINavigation::PopupNavigation::Reset();
}

void MenuUIManager::Start() {
    for (Kesto::UINavigation::UIPageBehaviour* page :
         {static_cast<Kesto::UINavigation::UIPageBehaviour*>(settings),
          static_cast<Kesto::UINavigation::UIPageBehaviour*>(skinList)})
        if (page)
            page->onPageWillHide.Add([self = Ref<MenuUIManager>(this)] {
                if (MenuUIManager* menu = self.Get()) menu->FadeTitle(true, 0.5f);
            });
    PlayerData& profile = PlayerData::Instance();
    // Shown, not saved: a player who never types keeps an empty stored name, read in their language.
    if (profile.displayName.empty()) profile.displayName = MenuTexts::Get("player_default_name");
    if (nameText) {
        nameText->SetText(profile.displayName);
        nameText->onEndEdit.Add(this, &MenuUIManager::Event_OnNameTextChanged);
    }
}

bool MenuUIManager::TitleInFront() const {
    if (!menuObject || !menuObject->activeInHierarchy()) return false;
    if (loadingObject && loadingObject->activeInHierarchy()) return false;
    if (titleButtons && !titleButtons->interactable) return false;
    if (newSkinUnlocked && newSkinUnlocked->gameObject().activeInHierarchy()) return false;
    return true;
}

void MenuUIManager::LateUpdate() {
    _nameFocused = nameText && nameText->isFocused();
}

void MenuUIManager::Update() {
    // Enter or Space starts, as the button would, unless a name is being typed: the Return that
    // ends the edit must not start the match too, whichever of the two hears it first.
    if (!startButton || !TitleInFront() || _nameFocused || (nameText && nameText->isFocused())) return;
    if (!startButton->gameObject().activeInHierarchy()) return;
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) startButton->Press();
}

void MenuUIManager::Button_StartGame() {
    if (menuObject) menuObject->SetActive(false);
}

void MenuUIManager::FadeTitle(bool in, float seconds) {
    // A sub-screen closed while its opening still runs: the newer fade wins.
    if (titleButtons) DOTween::Kill(&titleButtons->gameObject());
    if (menu) platform::DOKill(menu->transform());
    if (titleButtons) {
        titleButtons->interactable = in;
        platform::CanvasGroup* group = titleButtons;
        DOTween::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; },
                    in ? 1.0f : 0.0f, seconds)
            .SetTarget(&titleButtons->gameObject());
    }
    if (menu) platform::DOScaleX(menu->transform(), in ? 1.0f : 5.0f, seconds);
}

void MenuUIManager::Button_ShowSkinList() {
    if (skinList && skinList->ShowList()) FadeTitle(false, 0.25f);
}

void MenuUIManager::Button_HideSkinList() {
    // The title comes back through the page's will-hide, the back key's way out too.
    if (skinList) skinList->HideList();
}

void MenuUIManager::Button_ShowSettings() {
    if (!settings) return;
    settings->Open();
    // Only when the page really went up (the history refuses while a page is still moving).
    if (settings->IsShown()) FadeTitle(false, 0.25f);
}

void MenuUIManager::Button_HideSettings() {
    // The title comes back through the page's will-hide, the back key's way out too.
    if (settings) settings->Close();
}

void MenuUIManager::Button_SelectCurrentSkin() {
    if (skinList) skinList->SelectFocusSkin();
    Button_HideSkinList();
}

void MenuUIManager::Event_OnNameTextChanged(const std::string& text) {
    std::string name = text;
    if (name.empty()) {
        name = MenuTexts::Get("player_default_name");
        if (nameText) nameText->SetText(name);
    }
    PlayerData& profile = PlayerData::Instance();
    profile.displayName = name;
    profile.SaveToJson(PlayerData::JSON_DATA_KEY);
    if (GameManager* gm = GameManager::instance)
        if (Gyro* player = gm->PlayerGyro()) player->SetPlayerName(name);
}

void MenuUIManager::HideLoading() {
    if (loadingObject) loadingObject->SetActive(false);
}

void MenuUIManager::RecordLogin(PlayerData& profile) {
    const std::int64_t now = Today();
    const std::int64_t last = profile.lastLoginDate;
    if (last == 0) {
        // Stored with the next save of the profile (the end of the match at the latest).
        profile.lastLoginDate = now;
        return;
    }
    if (last + TICKS_PER_DAY == now) profile.consecutiveLoginDays += 1;
    if (now != last) {
        profile.lastLoginDate = now;
        profile.SaveToJson(PlayerData::JSON_DATA_KEY);
    }
}

void MenuUIManager::CheckPlayerDataUpdate() {
    // Once per scene load: the match manager calls it when the arena is ready.
    if (_checked) return;
    _checked = true;
    PlayerData& profile = PlayerData::Instance();
    RecordLogin(profile);

    if (SkinManager* skins = SkinManager::instance) {
        int id = skins->CheckNewSkinUnlock();
        if (id > 0 && newSkinUnlocked) newSkinUnlocked->Show(id);
    }

    // The stars fly and the experience counts in; the rank display stores it when the count ends,
    // or at once should the menu close first.
    if (rankInfo) {
        rankInfo->UpdateRankInfo(DataHelper::playerExp);
        DataHelper::playerExp = 0;
    }
}

void MenuUIManager::ShowNewPlayerRank() {
    GameSounds::Play(SoundEvent::RankUp);
    ++_rankUpsShown;
    if (newPlayerRank) newPlayerRank->Show(2);
}
