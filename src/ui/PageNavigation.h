#pragma once
// The page history: its top is the page on screen, the pages under it are covered. Process-wide, it
// outlives scene loads. A page whose object was destroyed (its scene unloaded) leaves the history
// the next time the history is used, instead of being shown or hidden after its death.
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace Kesto::UINavigation {

class UIPageBehaviour;

class PageNavigation {
  public:
    static bool CanGoBack();
    static bool CanNavigate();
    static void GoToPage(UIPageBehaviour* page, bool animated);
    static bool GoBack(UIPageBehaviour* current, bool animated);
    static bool GoBackUntilPageOnTop(UIPageBehaviour* targetPage, bool animated);
    static void SetFirstPage(UIPageBehaviour* page, bool animated);
    static bool IsFirstPage(const UIPageBehaviour* page);
    static void GoBackToFirstPage();
    static UIPageBehaviour* GetPageOnTop();
    static void MarkAnimating(UIPageBehaviour* page);
    static void UnmarkAnimating(UIPageBehaviour* page);
    static void OnPageDidShow();
    static void DumpHistory();

    // Pages in the history, bottom first.
    static std::vector<UIPageBehaviour*> History();
    // Forgets everything, hiding nothing (a fresh start for tests and for a new session).
    static void Reset();

  private:
    static void Prune();
    static UIPageBehaviour* PopTop();

    static inline std::vector<platform::Ref<UIPageBehaviour>> s_history;
    static inline std::vector<platform::Ref<UIPageBehaviour>> s_animatings;
    static inline platform::Ref<UIPageBehaviour> s_comingPage;
    static inline uint64_t s_listener = 0;  // the did-show listener on the coming page
};

}  // namespace Kesto::UINavigation
