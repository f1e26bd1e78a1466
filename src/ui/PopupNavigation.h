#pragma once
// The popup on screen, the popups waiting their turn (a queue) and the ones pushed aside by an
// immediate open (a stack), with one shared dimming background behind the active popup.
#include <any>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Ref.h"

namespace Kesto::UINavigation {

class UIPopupBehaviour;
class PopupBackground;

class PopupNavigation {
  public:
    struct PopupOperation {
        PopupOperation(UIPopupBehaviour* popup, std::any uiData);
        platform::Ref<UIPopupBehaviour> popup;
        std::any uiData;
    };

    static bool HasPopupOpened();
    static UIPopupBehaviour* CurrentOpeningPopup();
    static void OpenPopup(UIPopupBehaviour* popup, bool animated, bool allowEnqueue);
    static bool ClosePopup(UIPopupBehaviour* current, bool animated);
    static void Clear();
    static PopupBackground* GetPopupBackground();
    static void HidePopupBackground();
    static void DumpOperations();

    static size_t QueuedCount() { return s_queue.size(); }
    static size_t StackedCount() { return s_history.size(); }
    // Forgets everything, hiding nothing (a fresh start for tests).
    static void Reset();

  private:
    static void ShowInternal(UIPopupBehaviour* popup, bool animated);
    static void OnPopupDidHide();
    static void ProcessPendingOperations();
    static void HandlePopupOperation(const PopupOperation& operation);

    static inline std::vector<PopupOperation> s_history;
    static inline std::deque<PopupOperation> s_queue;
    static inline platform::Ref<UIPopupBehaviour> s_activePopup;
    static inline platform::Ref<PopupBackground> s_background;
    static inline uint64_t s_listener = 0;
};

}  // namespace Kesto::UINavigation
