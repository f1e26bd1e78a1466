#pragma once
// A full screen in the page history. Buttons bind to SwitchToThisPage, GoBack and
// GoBackUntilThisPageOnTop.
#include "platform/core/Event.h"
#include "ui/UIAnimationBehaviour.h"

namespace Kesto::UINavigation {

class UIPageBehaviour : public UIAnimationBehaviour {
  public:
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
    void OnContentWillShow() override;
    void OnContentDidShow() override;
    void OnContentWillHide() override;
    void OnContentDidHide() override;
    void OnShowComplete() override;
    void OnHideComplete() override;
};

}  // namespace Kesto::UINavigation
