#pragma once
// The hooks pages and popups share around their own events: the element takes no input while it
// comes or goes, and a finished transition stops running before the element tells its listeners.
// A page leaves the screen before its did-hide listeners run, a popup right after them.
#include "ui/UIAnimationBehaviour.h"

namespace Kesto::UINavigation {

class UIContentBehaviour : public UIAnimationBehaviour {
  protected:
    enum class DidHide { AfterLeaving, BeforeLeaving };
    explicit UIContentBehaviour(DidHide didHide) : _didHide(didHide) {}

    void OnContentWillShow() override;
    void OnContentDidShow() override;
    void OnContentWillHide() override;
    void OnContentDidHide() override;
    void OnShowComplete() override;
    void OnHideComplete() override;

    // The element's own events, one for each step.
    virtual void RaiseWillShow() = 0;
    virtual void RaiseDidShow() = 0;
    virtual void RaiseWillHide() = 0;
    virtual void RaiseDidHide() = 0;

  private:
    DidHide _didHide;
};

}  // namespace Kesto::UINavigation
