/*
 * Fills a card from a SkinData and ties it to a stage's camera, whose off-screen texture the card
 * shows as a live picture. OpenPreview and DressStage prepare the stage, putting its models on the
 * layer that a camera made here draws. SetSkinData, SetSourceCamera and SetFocus may be called
 * again on the same card when it is reused for another skin.
 */
#include "screens/UISkinElement.h"

#include "match/Layers.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/PlayerData.h"
#include "progression/SkinData.h"
#include "progression/SkinManager.h"
#include "progression/SkinShowcase.h"
#include "visuals/MenuTexts.h"
#include "visuals/ModelDresser.h"

using platform::Ease;

std::shared_ptr<platform::Texture> UISkinElement::OpenPreview(GameObject& cameraObject, int width,
                                                              int height) {
    auto* camera = cameraObject.GetComponent<Camera>();
    if (!camera) {
        camera = cameraObject.AddComponent<Camera>();
        // Applied only to a camera added here; one already on the object keeps its own settings.
        camera->fieldOfView = 38;
        camera->depth = -10;
        camera->cullingMask = 1u << Layers::Showcase();
        camera->backgroundColor = Color(0.16f, 0.19f, 0.33f, 1);
    }
    // The texture is kept once made, so width and height count only for a camera that has none
    // yet.
    if (!camera->targetTexture) camera->targetTexture = platform::RenderTexture::Create(width, height);
    return camera->targetTexture;
}

void UISkinElement::DressStage(SkinShowcase& stage) {
    for (Ref<GameObject> model : {stage.gyroModel(), stage.monsterModel()}) {
        GameObject* m = model.Get();
        if (!m || !ModelDresser::DressRecipeModel(m->transform())) continue;
        // The meshes go on new or bare nodes; only the stage's own camera may see them.
        m->SetLayerRecursively(Layers::Showcase());
    }
}

void UISkinElement::Start() {
    if (unlockCondition) unlockCondition->fontSize = MenuTexts::FontSize("title");
}

void UISkinElement::OnDisable() {
    // A card that is switched off needs no live picture, so its camera rests until SetSourceCamera
    // turns one on again.
    if (GameObject* camera = _sourceCamera.Get()) camera->SetActive(false);
}

void UISkinElement::SetSkinData(const SkinData& skin) {
    _skinId = skin.skinId;
    const UnlockStatus* u = skin.unlockStatus.get();
    // A skin without an unlock status counts as unlocked and shows no condition, progress or
    // record.
    bool unlocked = !u || u->IsUnlocked();
    if (unlockCondition) unlockCondition->text = u ? MenuTexts::Get(u->unlockCondition) : std::string();
    UnlockDisplayType type = u ? u->displayType : UnlockDisplayType::None;
    if (record) record->gameObject().SetActive(type == UnlockDisplayType::Record);
    if (unlockProgress) unlockProgress->gameObject().SetActive(type == UnlockDisplayType::Progress);
    // Only a non-null u can give a type other than None, so the branches below use u without a
    // check.
    if (type == UnlockDisplayType::Progress) {
        // Progress() keeps a target of 0 from turning into a division by zero.
        if (unlockProgress) unlockProgress->SetValue(u->Progress());
        if (progressText) progressText->text = u->ProgressText();
    } else if (type == UnlockDisplayType::Record && record) {
        record->text = MenuTexts::Get("best_record") + std::to_string(u->GetCurrentNumber());
    }
    if (lockObject) lockObject->SetActive(!unlocked);
    if (selectedObject) selectedObject->SetActive(skin.skinId == PlayerData::Instance().skinId);
}

void UISkinElement::SetSourceCamera(GameObject* camera) {
    _sourceCamera = camera;
    if (!camera) return;
    SkinManager* skins = SkinManager::instance;
    if (preview)
        preview->texture = OpenPreview(*camera, skins ? skins->showcaseImageWidth : 350,
                                       skins ? skins->showcaseImageHeight : 400);
    camera->SetActive(true);
}

void UISkinElement::SetFocus(bool focus) {
    _focused = focus;
    if (focus) {
        transform().SetLocalScale(Vector3(1));
        if (unlockObject) {
            // Flattened to zero height first so that the panel unfolds; OutBack carries it
            // slightly past full height before it settles at 1.
            unlockObject->transform().SetLocalScale(Vector3(1, 0, 1));
            unlockObject->SetActive(true);
            platform::DOScaleY(unlockObject->transform(), 1, 0.5f).SetEase(Ease::OutBack);
        }
    } else {
        transform().SetLocalScale(Vector3(0.75f));
        if (unlockObject) unlockObject->SetActive(false);
    }
}
