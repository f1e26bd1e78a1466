#pragma once
// The popup that presents a skin unlocked since the last match, with a light turning behind it, and
// offers to wear it at once. It opens on the popup navigation, so Escape closes it like its button.
#include "platform/Engine.h"
#include "ui/UIPopupBehaviour.h"

namespace platform {
class Button;
class RawImage;
class RectTransform;
}  // namespace platform

class SkinData;

class UINewSkinUnlocked : public Kesto::UINavigation::UIPopupBehaviour {
  public:
    Transform* bgLight = nullptr;
    float rotateSpeed = 30;
    platform::RawImage* image = nullptr;
    Transform* box = nullptr;
    GameObject* blocker = nullptr;
    platform::Button* closeButton = nullptr;

    void Update() override;

    void Show(int skinId);
    void Hide();
    void Button_Close() { Hide(); }
    void Button_Use();

    const SkinData* Data() const { return _data; }

  protected:
    // However it closes (its buttons, the back key), the blocker goes at once and the showcase with
    // the popup.
    void OnContentWillHide() override;
    void OnContentDidHide() override;

  private:
    const SkinData* _data = nullptr;
    Vector3 _lightAngles{0, 0, 0};
    bool _hiding = false;
};
