#pragma once
// The skins as a snapping carousel with live previews; the card in the middle is the one in focus,
// and the choose button shows only when that skin is unlocked. A page over the title, so Escape
// leaves it like its back button.
#include <vector>

#include "platform/Engine.h"
#include "ui/IScrollRectDataSource.h"
#include "ui/UIPageBehaviour.h"

namespace platform {
class Button;
class RectTransform;
}  // namespace platform
namespace Kesto::UI {
class PoolingScrollRect;
}

class SkinData;
class SkinShowcase;

class UISkinList : public Kesto::UINavigation::UIPageBehaviour, public Kesto::UI::IScrollRectDataSource {
  public:
    Kesto::UI::PoolingScrollRect* poolingScroll = nullptr;
    platform::Button* selectButton = nullptr;

    // False when the page history would not take the list (another page still moving).
    bool ShowList();
    void HideList();
    void SelectFocusSkin();
    void OnSnapItemChanged(int index);
    void SetItemFocus(int index, bool focus);
    void UpdateSelectButton();

    int GetItemCount() override;
    void PrepareItemAtIndex(Kesto::UI::PoolingScrollRect& scroll, GameObject& item, int itemIndex) override;

    int SnapIndex() const { return _snapIndex; }
    const SkinData* FocusSkin() const;
    bool Shown() const { return _shown; }

  protected:
    // However the list goes (its buttons, the back key), the arena comes back with it.
    void OnContentWillHide() override;
    void OnContentDidHide() override;

  private:
    void Initialise();

    platform::RectTransform* _rect = nullptr;
    int _snapIndex = 0;
    bool _shown = false;
    std::vector<const SkinData*> _skins;
    std::vector<SkinShowcase*> _showcases;
    // The match camera, rested while the list covers the whole screen.
    Ref<Camera> _restedCamera;
};
