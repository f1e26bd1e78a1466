#pragma once
// A full screen in the page history. Buttons bind to SwitchToThisPage, GoBack and
// GoBackUntilThisPageOnTop.
#include "platform/core/Event.h"
#include "ui/UIContentBehaviour.h"

namespace Kesto::UINavigation {

class UIPageBehaviour : public UIContentBehaviour {
  public:
    UIPageBehaviour() : UIContentBehaviour(DidHide::AfterLeaving) {}

    platform::Event<> onPageWillShow;
    platform::Event<> onPageDidShow;
    platform::Event<> onPageWillHide;
    platform::Event<> onPageDidHide;
    // False: the page refuses to be taken off the top of the history.
    bool canHide = true;
    virtual bool CanHide() const { return canHide; }

    void SwitchToThisPage(bool animated);
    void GoBack(bool animated);
    void GoBackUntilThisPageOnTop(bool animated);
    // Covering skips every hook and event: the page only stops or starts being drawn.
    void SetCovered(bool covered);

    static UIPageBehaviour* GetPageOnTop();
    static bool IsFirstPageOnTop();
    static bool CanTopPageGoBack();
    static void TopPageGoBack(bool animated);

  protected:
    void RaiseWillShow() override { onPageWillShow.Invoke(); }
    void RaiseDidShow() override { onPageDidShow.Invoke(); }
    void RaiseWillHide() override { onPageWillHide.Invoke(); }
    void RaiseDidHide() override { onPageDidHide.Invoke(); }
};

}  // namespace Kesto::UINavigation
