#pragma once
// One preview stage of the skin list: a body and monster model under their own camera and spotlight,
// on the showcase layer so the match camera never sees them.
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "progression/ShowcaseRenderTexture.h"
#include "progression/SkinData.h"

class SkinShowcase : public Component {
  public:
    static constexpr const char* TEMPLATE_NAME = "SkinShowcase";

    Ref<GameObject> previewCamera;
    Ref<GameObject> spotlight;
    int skinId = 0;

    // A stage with its camera and spotlight objects; what the "SkinShowcase" template is built from.
    static GameObject* BuildStage();

    void LoadSkinData(const SkinData& skinData, const Vector3& gyroScale);
    void InitRenderTexture(int width, int height);
    // Only the skin in focus moves.
    void SetFocus(bool focus);

    const std::optional<ShowcaseRenderTexture>& renderTexture() const { return _renderTexture; }
    Ref<GameObject> gyroModel() const { return _gyroModel; }
    Ref<GameObject> monsterModel() const { return _animator; }
    bool focused() const { return _focused; }

  private:
    Ref<GameObject> _gyroModel;
    // The monster model, whose animation plays while the stage is in focus.
    Ref<GameObject> _animator;
    bool _focused = false;
    std::optional<ShowcaseRenderTexture> _renderTexture;
};
