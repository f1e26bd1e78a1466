#pragma once
// A dialog above the pages. One is on screen at a time; others wait in a queue or on a stack.
#include <any>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "ui/UIContentBehaviour.h"

namespace Kesto::UINavigation {

class UIPopupBehaviour;
using UIPopupEvent = platform::Event<UIPopupBehaviour*>;

class UIPopupBehaviour : public UIContentBehaviour {
  public:
    UIPopupBehaviour() : UIContentBehaviour(DidHide::BeforeLeaving) {}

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
    void RaiseWillShow() override { onPopupWillShow.Invoke(this); }
    void RaiseDidShow() override { onPopupDidShow.Invoke(); }
    void RaiseWillHide() override { onPopupWillHide.Invoke(); }
    void RaiseDidHide() override { onPopupDidHide.Invoke(); }
};

}  // namespace Kesto::UINavigation
