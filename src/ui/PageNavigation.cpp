/*
 * Keeps a stack of pages and moves between them one step at a time. Going forward covers the old
 * top and shows the new page; going back hides pages from the top down and uncovers the one that
 * remains. An animated page joins the history only when its did-show event reaches OnPageDidShow;
 * until then its entry in s_animatings makes CanNavigate false, which holds off GoToPage and
 * GoBack. Public methods that read the history prune it first, so the entries they use are alive.
 */
#include "ui/PageNavigation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "ui/UIPageBehaviour.h"

namespace Kesto::UINavigation {

using platform::Log;

void PageNavigation::Prune() {
    std::erase_if(s_history, [](const auto& page) { return !page; });
    std::erase_if(s_animatings, [](const auto& page) { return !page; });
}

// Callers prune first and make sure the history is not empty: back() on an empty vector is
// undefined, and a dead entry would come back as null.
UIPageBehaviour* PageNavigation::PopTop() {
    UIPageBehaviour* top = s_history.back().Get();
    s_history.pop_back();
    return top;
}

bool PageNavigation::CanNavigate() {
    Prune();
    return s_animatings.empty();
}

bool PageNavigation::CanGoBack() {
    return CanNavigate() && s_history.size() >= 2;
}

UIPageBehaviour* PageNavigation::GetPageOnTop() {
    Prune();
    return s_history.empty() ? nullptr : s_history.back().Get();
}

// The page has to be the sole entry, not just the bottom one: with A under B this is false for A
// too.
bool PageNavigation::IsFirstPage(const UIPageBehaviour* page) {
    Prune();
    return s_history.size() == 1 && s_history.front().Get() == page;
}

std::vector<UIPageBehaviour*> PageNavigation::History() {
    Prune();
    std::vector<UIPageBehaviour*> pages;
    for (const auto& page : s_history) pages.push_back(page.Get());
    return pages;
}

void PageNavigation::Reset() {
    s_history.clear();
    s_animatings.clear();
    s_comingPage.Reset();
    s_listener = 0;
}

void PageNavigation::MarkAnimating(UIPageBehaviour* page) {
    // A page is listed once at most, because UnmarkAnimating erases a single entry and a leftover
    // would keep CanNavigate false.
    if (std::find(s_animatings.begin(), s_animatings.end(), page) != s_animatings.end()) {
        Log::Error("The page is already marked as animating! " + page->name());
        return;
    }
    s_animatings.emplace_back(page);
}

void PageNavigation::UnmarkAnimating(UIPageBehaviour* page) {
    auto it = std::find(s_animatings.begin(), s_animatings.end(), page);
    if (it == s_animatings.end()) {
        Log::Error("The page is not marked as animating! " + page->name());
        return;
    }
    s_animatings.erase(it);
}

void PageNavigation::GoToPage(UIPageBehaviour* page, bool animated) {
    if (!page) {
        Log::Info("The UIPageBehaviour is null!");
        return;
    }
    if (!CanNavigate()) {
        Log::Error("The page is animating! Can not go to new page: " + page->name());
        return;
    }
    if (page->IsShown()) {
        Log::Warning("The page is already shown! " + page->name());
        return;
    }
    // A first page comes first; without one there is nothing to go on from.
    if (s_history.empty()) return;
    s_history.back()->SetCovered(true);
    if (animated) {
        // The listener is added before Show, so the event is caught even if it fires during that
        // call. One slot for the listener and one for the coming page are enough, as CanNavigate
        // refuses another page meanwhile.
        s_listener = page->onPageDidShow.Add([] { OnPageDidShow(); });
        MarkAnimating(page);
        s_comingPage = page;
    } else {
        s_history.emplace_back(page);
    }
    page->Show(animated);
}

void PageNavigation::OnPageDidShow() {
    UIPageBehaviour* coming = s_comingPage.Get();
    if (!coming) {
        Log::Error("Internal error! Coming page is null OnPageDidShow!");
        return;
    }
    // Left in place, the listener would run this method again at the page's next showing.
    coming->onPageDidShow.Remove(s_listener);
    UnmarkAnimating(coming);
    s_history.emplace_back(coming);
    s_comingPage.Reset();
}

bool PageNavigation::GoBack(UIPageBehaviour* current, bool animated) {
    if (!CanGoBack()) return false;
    // A request from a page that is no longer on top must not pop the page that is.
    if (s_history.back().Get() != current) {
        Log::Error("Error! The page requesting Goback is not the current page!");
        return false;
    }
    if (!current->CanHide()) return false;
    current->Hide(animated);
    PopTop();
    if (!s_history.empty()) s_history.back()->SetCovered(false);
    return true;
}

bool PageNavigation::GoBackUntilPageOnTop(UIPageBehaviour* targetPage, bool animated) {
    Prune();
    if (std::find(s_history.begin(), s_history.end(), targetPage) == s_history.end()) {
        Log::Error("Error! Target page is not in navigtion history!");
        return false;
    }
    if (s_history.back().Get() == targetPage) return true;
    if (!CanGoBack() || !s_history.back()->CanHide()) return false;
    s_history.back()->Hide(animated);
    // With A, B, C, D and target B, D has been hidden above with the caller's animation; the loop
    // pops D, hides C at once, pops C and stops at B. The target is known to be in the history, so
    // the stack cannot run empty.
    for (;;) {
        PopTop();
        UIPageBehaviour* top = s_history.back().Get();
        if (top == targetPage) break;
        top->Hide(false);
    }
    targetPage->SetCovered(false);
    return true;
}

// The old pages are hidden at once and without asking CanHide, so unlike GoBack they cannot
// refuse.
void PageNavigation::SetFirstPage(UIPageBehaviour* page, bool animated) {
    if (!page) return;
    Prune();
    if (!s_history.empty()) {
        Log::Info("Set new first page: " + page->name());
        while (!s_history.empty()) PopTop()->Hide(false);
    }
    s_history.emplace_back(page);
    if (!page->IsShown()) page->Show(animated);
}

void PageNavigation::GoBackToFirstPage() {
    Prune();
    while (s_history.size() > 1) PopTop()->Hide(false);
    if (!s_history.empty()) s_history.back()->SetCovered(false);
}

// Lists the top page first, the reverse of History().
void PageNavigation::DumpHistory() {
    Prune();
    Log::Info("Dump history: total " + std::to_string(s_history.size()));
    for (auto it = s_history.rbegin(); it != s_history.rend(); ++it) Log::Info((*it)->name());
}

}  // namespace Kesto::UINavigation
