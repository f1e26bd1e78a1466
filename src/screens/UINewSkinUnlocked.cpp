/*
 * Presents one skin on its showcase stage, filmed by the stage's camera into the popup's image.
 * Show keeps the skin in _data, which Button_Use later writes to the profile. Closing passes
 * through OnContentWillHide and then OnContentDidHide, which puts the showcased skins away.
 */
#include "screens/UINewSkinUnlocked.h"

#include "audio/GameSounds.h"
#include "match/GameManager.h"
#include "platform/ui/RawImage.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "screens/UISkinElement.h"

using platform::Ease;

void UINewSkinUnlocked::Show(int skinId) {
    SkinManager* skins = SkinManager::instance;
    if (!skins) return;
    _data = skins->ShowSingleSkin(skinId);
    if (!_data) return;
    _hiding = false;
    if (SkinShowcase* stage = skins->FindShowcase(skinId)) {
        UISkinElement::DressStage(*stage);
        stage->SetFocus(true);
        if (GameObject* camera = stage->previewCamera.Get()) {
            if (image)
                image->texture = UISkinElement::OpenPreview(*camera, skins->showcaseImageWidth,
                                                            skins->showcaseImageHeight);
            camera->SetActive(true);
        }
    }
    if (blocker) blocker->SetActive(true);
    GameSounds::Play(SoundEvent::NewSkin);
    // The blocker stands in for the navigation's dimming, which would cover the showcase's light.
    needsBackground = false;
    Open(true);
    if (box) {
        platform::DOKill(*box);
        // The box starts with no height, so the half-second scale opens it vertically; OutBack
        // overshoots full size before it settles.
        box->SetLocalScale(Vector3(1, 0, 1));
        platform::DOScale(*box, Vector3(1), 0.5f).SetEase(Ease::OutBack);
    }
}

void UINewSkinUnlocked::Hide() {
    // Once hiding has begun, further presses do nothing until Show clears the flag.
    if (_hiding) return;
    if (GetCurrentOpeningPopup() == this) {
        Close(true);
        return;
    }
    // Still waiting its turn behind another popup, or never opened: nothing to play out.
    OnContentWillHide();
    gameObject().SetActive(false);
    OnContentDidHide();
}

void UINewSkinUnlocked::OnContentWillHide() {
    UIPopupBehaviour::OnContentWillHide();
    _hiding = true;
    if (blocker) blocker->SetActive(false);
}

void UINewSkinUnlocked::OnContentDidHide() {
    UIPopupBehaviour::OnContentDidHide();
    if (SkinManager* skins = SkinManager::instance) skins->HideAllSkins();
}

void UINewSkinUnlocked::Button_Use() {
    if (_data) {
        PlayerData& profile = PlayerData::Instance();
        // The profile is changed and saved before the match is told, so it already holds the new
        // skin when OnPlayerSkinChanged runs.
        profile.skinId = _data->skinId;
        profile.SaveToJson(PlayerData::JSON_DATA_KEY);
        if (GameManager* gm = GameManager::instance) {
            gm->OnPlayerSkinChanged();
            gm->SetPlayerGyroVisible(true);
        }
    }
    Hide();
}

void UINewSkinUnlocked::Update() {
    _lightAngles.z += rotateSpeed * Time::deltaTime();
    // Carries the excess over a full turn, so 359.5 plus 1 becomes 0.5 without a visible jump.
    if (_lightAngles.z >= 360) _lightAngles.z -= 360;
    if (bgLight) bgLight->SetLocalEulerAngles(_lightAngles);
}
