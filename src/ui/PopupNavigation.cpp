/*
 * Keeps one popup active at a time and decides which comes next when it closes. OpenPopup shows a
 * popup at once, queues it behind the active one, or hides the active one and stacks it.
 * ClosePopup hides the active popup, and ProcessPendingOperations then takes the next one, queue
 * first and stack after. A waiting entry carries its own copy of the popup's uiData, put back just
 * before the popup is shown again. The state is static, so the whole program shares one
 * navigation.
 */
#include "ui/PopupNavigation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/PopupBackground.h"
#include "ui/UIPopupBehaviour.h"

namespace Kesto::UINavigation {

using platform::Log;

PopupNavigation::PopupOperation::PopupOperation(UIPopupBehaviour* p, std::any data)
    : popup(p), uiData(std::move(data)) {}

// False for a popup that is still referenced but already inactive, so OpenPopup then shows the
// next one at once.
bool PopupNavigation::HasPopupOpened() {
    UIPopupBehaviour* active = s_activePopup.Get();
    return active && active->IsShown();
}

UIPopupBehaviour* PopupNavigation::CurrentOpeningPopup() {
    return s_activePopup.Get();
}

void PopupNavigation::OpenPopup(UIPopupBehaviour* popup, bool animated, bool allowEnqueue) {
    if (!popup) {
        Log::Error("The UIPopupBehaviour is null!");
        return;
    }
    if (popup->IsShown()) {
        Log::Warning("The popup is already shown: " + popup->name());
        return;
    }
    if (HasPopupOpened()) {
        UIPopupBehaviour* active = s_activePopup.Get();
        if (allowEnqueue) {
            // The data is copied now, so a later change to the popup's uiData does not reach this
            // entry.
            s_queue.emplace_back(popup, popup->uiData);
            return;
        }
        // No did-hide listener is added here, so the end of this hide does not pull in a waiting
        // popup.
        active->Hide(true);
        s_history.emplace_back(active, active->uiData);
    }
    ShowInternal(popup, animated);
}

void PopupNavigation::ShowInternal(UIPopupBehaviour* popup, bool animated) {
    // Set before Show, so code that Show runs already finds this popup as the current one.
    s_activePopup = popup;
    popup->Show(animated);
    if (popup->needsBackground)
        GetPopupBackground()->FadeInAsBackground(popup);
    else
        HidePopupBackground();
}

bool PopupNavigation::ClosePopup(UIPopupBehaviour* current, bool animated) {
    if (!HasPopupOpened()) {
        Log::Warning("No popup is opened!");
        return false;
    }
    if (s_activePopup.Get() != current) {
        Log::Error("Error! The popup requesting Close is not the current active popup!");
        return false;
    }
    if (!current->CanHide()) {
        Log::Warning("Popup cannot hide!");
        return false;
    }
    if (animated) {
        // Added before Hide, which finishes inside the call when there is no out transition.
        s_listener = current->onPopupDidHide.Add([] { OnPopupDidHide(); });
        current->Hide(true);
    } else {
        HidePopupBackground();
        current->Hide(false);
        ProcessPendingOperations();
    }
    return true;
}

void PopupNavigation::OnPopupDidHide() {
    // Must come before the next popup is shown, which replaces s_activePopup and with it the way
    // to the popup holding the listener.
    if (UIPopupBehaviour* active = s_activePopup.Get()) active->onPopupDidHide.Remove(s_listener);
    s_listener = 0;
    ProcessPendingOperations();
}

// With A stacked by B and C queued behind B, closing B shows C, and closing C shows A.
void PopupNavigation::ProcessPendingOperations() {
    // Entries of popups destroyed while waiting (their scene unloaded) are dropped, not shown.
    while (!s_queue.empty()) {
        PopupOperation next = std::move(s_queue.front());
        s_queue.pop_front();
        if (next.popup) return HandlePopupOperation(next);
    }
    while (!s_history.empty()) {
        PopupOperation next = std::move(s_history.back());
        s_history.pop_back();
        if (next.popup) return HandlePopupOperation(next);
    }
    s_activePopup.Reset();
    HidePopupBackground();
}

void PopupNavigation::HandlePopupOperation(const PopupOperation& operation) {
    UIPopupBehaviour* popup = operation.popup.Get();
    popup->uiData = operation.uiData;
    ShowInternal(popup, true);
}

void PopupNavigation::Clear() {
    s_queue.clear();
    s_activePopup.Reset();
}

void PopupNavigation::Reset() {
    s_queue.clear();
    s_history.clear();
    s_activePopup.Reset();
    s_background.Reset();
    s_listener = 0;
}

PopupBackground* PopupNavigation::GetPopupBackground() {
    if (!s_background) s_background = PopupBackground::Create();
    return s_background.Get();
}

void PopupNavigation::HidePopupBackground() {
    if (PopupBackground* background = s_background.Get(); background && background->IsShown())
        background->FadeOut();
}

void PopupNavigation::DumpOperations() {
    Log::Info("Operations in stack: " + std::to_string(s_history.size()));
    // Newest first, the order in which they would return.
    for (auto it = s_history.rbegin(); it != s_history.rend(); ++it)
        Log::Info("Popup: " + (it->popup ? it->popup->name() : std::string("(destroyed)")));
    Log::Info("Operations in queue: " + std::to_string(s_queue.size()));
    for (const auto& op : s_queue)
        Log::Info("Popup: " + (op.popup ? op.popup->name() : std::string("(destroyed)")));
}

}  // namespace Kesto::UINavigation
