#pragma once
// A dialog above the pages. One is on screen at a time; others wait in a queue or on a stack.
#include <any>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "ui/UIAnimationBehaviour.h"

namespace Kesto::UINavigation {

class UIPopupBehaviour;
using UIPopupEvent = platform::Event<UIPopupBehaviour*>;

class UIPopupBehaviour : public UIAnimationBehaviour {
  public:
    std::any uiData;
    bool needsBackground = true;
    platform::Color backgroundColor{0, 0, 0, 0.8f};
    // Kept for screens that want to tell the back button apart; the navigation does not read it.
    bool canHandleBackButton = false;
    UIPopupEvent onPopupWillShow;
    platform::Event<> onPopupDidShow;
    platform::Event<> onPopupWillHide;
    platform::Event<> onPopupDidHide;
    bool canHide = true;
    virtual bool CanHide() const { return canHide; }

    void Open(bool animated);
    void OpenImmediately(bool animated);
    // Never waits in the queue.
    void OpenWithData(std::any data, bool animated);
    // Waits in the queue when another popup is on screen.
    void OpenImmediatelyWithData(std::any data, bool animated);
    void Close(bool animated);

    static bool HasOpeningPopup();
    static UIPopupBehaviour* GetCurrentOpeningPopup();

  protected:
    void OnContentWillShow() override;
    void OnContentDidShow() override;
    void OnContentWillHide() override;
    void OnContentDidHide() override;
    void OnShowComplete() override;
    void OnHideComplete() override;
};

}  // namespace Kesto::UINavigation
