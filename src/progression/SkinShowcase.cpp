#include "progression/SkinShowcase.h"

#include "match/Layers.h"

GameObject* SkinShowcase::BuildStage() {
    GameObject* stage = GameObject::Create(TEMPLATE_NAME);
    auto* showcase = stage->AddComponent<SkinShowcase>();
    // The camera looks back at the models from in front of the stage; the monster faces it.
    GameObject* camera = GameObject::Create("PreviewCamera", &stage->transform());
    camera->transform().SetLocalPosition({0, 1.2f, -4.0f});
    camera->transform().SetLocalEulerAngles({10, 0, 0});
    camera->SetActive(false);
    GameObject* light = GameObject::Create("Spotlight", &stage->transform());
    light->transform().SetLocalPosition({0, 4.0f, -1.0f});
    light->transform().SetLocalEulerAngles({70, 0, 0});
    showcase->previewCamera = camera;
    showcase->spotlight = light;
    return stage;
}

void SkinShowcase::LoadSkinData(const SkinData& skinData, const Vector3& gyroScale) {
    skinId = skinData.skinId;
    // Locked skins stand in the dark.
    if (GameObject* light = spotlight.Get())
        light->SetActive(skinData.unlockStatus && skinData.unlockStatus->IsUnlocked());

    if (GameObject* body = skinData.gyroPrefab.Instantiate(&transform())) {
        body->transform().SetLocalScale(gyroScale);
        body->SetLayer(Layers::Showcase());
        _gyroModel = body;
    }
    if (GameObject* monster = skinData.monsterPrefab.Instantiate(&transform())) {
        monster->transform().SetLocalPosition(skinData.monsterShowcasePosition);
        monster->transform().SetLocalRotation(math::Euler(0, 180, 0));
        // Every part of the monster draws something, so all of it moves to the showcase layer.
        monster->SetLayerRecursively(Layers::Showcase());
        _animator = monster;
    }
}

void SkinShowcase::InitRenderTexture(int width, int height) {
    ShowcaseRenderTexture target;
    target.width = width;
    target.height = height;
    _renderTexture = target;
}

void SkinShowcase::SetFocus(bool focus) {
    if (!_animator) return;
    _focused = focus;
}
