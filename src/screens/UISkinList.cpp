/*
 * Opens the skin page, feeds its pooled cards and writes the choice into the profile. ShowList
 * loads skins and stages as two lists matched by index, points _snapIndex at the skin in use, then
 * brings up the page and reloads the scroll. From there snapping moves the focus, and
 * PrepareItemAtIndex fills the cards that come into view. ShowList hides the player's gyro and
 * rests the match camera; OnContentWillHide undoes both, so leaving the page has to pass through
 * that hook.
 */
#include "screens/UISkinList.h"

#include "match/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "screens/UISkinElement.h"
#include "ui/PageNavigation.h"
#include "ui/PoolingScrollRect.h"

void UISkinList::Initialise() {
    _rect = GetComponent<platform::RectTransform>();
    if (poolingScroll) {
        poolingScroll->DataSource = this;
        poolingScroll->onSnapItemChanged.Add(this, &UISkinList::OnSnapItemChanged);
    }
}

const SkinData* UISkinList::FocusSkin() const {
    // Null when the index lies outside the list, which covers an empty list too.
    return _snapIndex >= 0 && _snapIndex < static_cast<int>(_skins.size()) ? _skins[_snapIndex] : nullptr;
}

bool UISkinList::ShowList() {
    using Kesto::UINavigation::PageNavigation;
    // Tested before anything changes, so a refusal leaves the page, the gyro and the camera as
    // they were.
    if (IsShown() || !PageNavigation::CanNavigate() || !PageNavigation::GetPageOnTop()) return false;
    if (!_rect) Initialise();
    if (SkinManager* skins = SkinManager::instance) {
        _skins = skins->ShowAllSkins();
        _showcases = skins->Showcases();
        for (SkinShowcase* stage : _showcases)
            if (stage) UISkinElement::DressStage(*stage);
    }
    // If the skin in use is not in the list, _snapIndex keeps its earlier value.
    const int inUse = PlayerData::Instance().skinId;
    for (size_t i = 0; i < _skins.size(); ++i) {
        if (_skins[i] && _skins[i]->skinId == inUse) {
            _snapIndex = static_cast<int>(i);
            break;
        }
    }
    _shown = true;
    SwitchToThisPage(true);
    if (poolingScroll) {
        // The skins were not known when the list first came up; the rows follow them now.
        poolingScroll->ReloadData();
        poolingScroll->ScrollToItemAtIndex(_snapIndex, false);
    }
    UpdateSelectButton();
    if (GameManager* gm = GameManager::instance) gm->SetPlayerGyroVisible(false);
    // The list hides the arena entirely; drawing it anyway would cost the previews their frame time.
    if (Camera* main = Camera::main(); main && !main->targetTexture) {
        main->SetEnabled(false);
        // Remembered so that closing wakes this very camera, and none at all if none was rested.
        _restedCamera = main;
    }
    return true;
}

void UISkinList::HideList() {
    // Closed while still opening: the opening ends at once so the history holds the list to leave.
    if (_shown && IsAnimating()) StopRunningAnimation();
    if (GetPageOnTop() == this) GoBack(true);
}

void UISkinList::OnContentWillHide() {
    UIPageBehaviour::OnContentWillHide();
    _shown = false;
    if (GameManager* gm = GameManager::instance) gm->SetPlayerGyroVisible(true);
    if (Camera* main = _restedCamera.Get()) main->SetEnabled(true);
    _restedCamera = nullptr;
}

void UISkinList::OnContentDidHide() {
    UIPageBehaviour::OnContentDidHide();
    // Waits until the hide is over, so the stages are not taken down while the page is still on
    // its way out.
    if (SkinManager* skins = SkinManager::instance) skins->HideAllSkins();
}

void UISkinList::SelectFocusSkin() {
    const SkinData* skin = FocusSkin();
    if (!skin) return;
    PlayerData& profile = PlayerData::Instance();
    if (skin->skinId == profile.skinId) return;
    profile.skinId = skin->skinId;
    profile.SaveToJson(PlayerData::JSON_DATA_KEY);
    // Comes after the profile is updated, so a handler that reads the skin id there finds the new
    // one.
    if (GameManager* gm = GameManager::instance) gm->OnPlayerSkinChanged();
}

void UISkinList::OnSnapItemChanged(int index) {
    // The old card loses focus first: in the reverse order, a snap to the same index would leave
    // its card unfocused.
    SetItemFocus(_snapIndex, false);
    _snapIndex = index;
    SetItemFocus(index, true);
    UpdateSelectButton();
}

void UISkinList::SetItemFocus(int index, bool focus) {
    // A card out of view has no row, so this does nothing; PrepareItemAtIndex sets its focus when
    // it comes back.
    GameObject* row = poolingScroll ? poolingScroll->GetVisibleItem(index) : nullptr;
    if (!row) return;
    if (auto* element = row->GetComponent<UISkinElement>()) element->SetFocus(focus);
    if (index >= 0 && index < static_cast<int>(_showcases.size()) && _showcases[index])
        _showcases[index]->SetFocus(focus);
}

void UISkinList::UpdateSelectButton() {
    if (!selectButton) return;
    const SkinData* skin = FocusSkin();
    bool unlocked = skin && (!skin->unlockStatus || skin->unlockStatus->IsUnlocked());
    selectButton->gameObject().SetActive(unlocked);
}

int UISkinList::GetItemCount() {
    return static_cast<int>(_skins.size());
}

void UISkinList::PrepareItemAtIndex(Kesto::UI::PoolingScrollRect&, GameObject& item, int itemIndex) {
    auto* element = item.GetComponent<UISkinElement>();
    if (!element || itemIndex < 0 || itemIndex >= static_cast<int>(_skins.size())) return;
    if (const SkinData* skin = _skins[itemIndex]) element->SetSkinData(*skin);
    // There may be fewer stages than skins; a card without one gets a null camera.
    SkinShowcase* stage = itemIndex < static_cast<int>(_showcases.size()) ? _showcases[itemIndex] : nullptr;
    element->SetSourceCamera(stage ? stage->previewCamera.Get() : nullptr);
    bool focus = itemIndex == _snapIndex;
    element->SetFocus(focus);
    if (stage) stage->SetFocus(focus);
}
