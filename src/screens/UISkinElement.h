#pragma once
// One card of the skin list: the skin's live preview, its unlock condition with progress or best
// record, a lock while it is locked, and the "in use" mark.
#include <memory>

#include "platform/Engine.h"

namespace platform {
class RawImage;
class Slider;
class Text;
class Texture;
}  // namespace platform

class SkinData;
class SkinShowcase;

class UISkinElement : public Component {
  public:
    platform::RawImage* preview = nullptr;
    GameObject* unlockObject = nullptr;
    platform::Text* unlockCondition = nullptr;
    platform::Slider* unlockProgress = nullptr;
    platform::Text* progressText = nullptr;
    platform::Text* record = nullptr;
    GameObject* selectedObject = nullptr;
    GameObject* lockObject = nullptr;

    // Makes a stage's camera draw off-screen, only the showcase layer, and hands out its picture.
    static std::shared_ptr<platform::Texture> OpenPreview(GameObject& cameraObject, int width, int height);
    // Gives a stage's models their meshes, all on the showcase layer, once.
    static void DressStage(SkinShowcase& stage);

    void Start() override;
    void OnDisable() override;

    void SetSkinData(const SkinData& skin);
    void SetSourceCamera(GameObject* camera);
    void SetFocus(bool focus);

    int SkinId() const { return _skinId; }
    bool Focused() const { return _focused; }

  private:
    Ref<GameObject> _sourceCamera;
    int _skinId = 0;
    bool _focused = false;
};
