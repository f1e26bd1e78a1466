// The navigation's developer tools: the dumps behind N and M, and the test canvas.
#include <gtest/gtest.h>

#include "dev/UINavigationDebug.h"
#include "dev/UITestCanvas.h"
#include "platform/input/Input.h"
#include "support/NavigationFixture.h"
#include "ui/PageNavigation.h"
#include "ui/PopupNavigation.h"
#include "ui/UIFirstPage.h"
#include "ui/UIPageBehaviour.h"
#include "ui/UIPopupBehaviour.h"

using namespace Kesto::UINavigation;

namespace {

// The dumps can only be observed as log messages, so each test captures the log. GoogleTest builds
// a new fixture object per test, so one test's lines never reach another.
class NavigationToolsTest : public NavigationFixture {
  protected:
    template <class T>
    T* Screen(const char* name, platform::Transform* parent = nullptr) {
        auto* screen = Element(name, parent, {0, 0}, {720, 1280})->gameObject().AddComponent<T>();
        // Switched off only after the component is attached, so each screen starts hidden and a
        // test must bring it up itself.
        screen->gameObject().SetActive(false);
        return screen;
    }
    void Press(platform::KeyCode key) {
        auto& keys = platform::Input::State();
        keys.BeginFrame();
        keys.InjectKey(key, true);
        // One frame runs with the key held and none after the release, so each call amounts to a
        // single press and the next one starts with the key up.
        Frames(1);
        keys.BeginFrame();
        keys.InjectKey(key, false);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& e : log->Entries()) lines.push_back(e.message);
        return lines;
    }
    platform::ScopedLogCapture log;
};

TEST_F(NavigationToolsTest, NAndMDumpThePageHistoryTopFirstAndThePopupStackAndQueue) {
    platform::GameObject::Create("Debug")->AddComponent<Internal::UINavigationDebug>();
    auto* menu = Screen<UIPageBehaviour>("Menu");
    auto* skins = Screen<UIPageBehaviour>("Skins");
    PageNavigation::SetFirstPage(menu, false);
    skins->SwitchToThisPage(false);
    auto* a = Screen<UIPopupBehaviour>("A");
    auto* b = Screen<UIPopupBehaviour>("B");
    auto* c = Screen<UIPopupBehaviour>("C");
    // A is shown and enters the stack, C has to wait behind it in the queue, and B, opened
    // immediately, appears in neither dump.
    a->Open(false);
    b->OpenImmediately(false);
    c->Open(false);
    // Opening screens may log too. The comparisons below are exact, so the capture has to start
    // empty.
    log.sink().Clear();

    Press(platform::KeyCode::N);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Dump history: total 2", "Skins", "Menu"}));
    log.sink().Clear();
    Press(platform::KeyCode::M);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Operations in stack: 1", "Popup: A",
                                                 "Operations in queue: 1", "Popup: C"}));
}

TEST_F(NavigationToolsTest, ATestCanvasShowsItsFirstPageAsTheFirstPageOrElseItsFirstPopup) {
    struct Layout {
        bool withPage;
        bool withPopup;
    };
    for (Layout layout : {Layout{true, true}, Layout{false, true}}) {
        // Navigation state is static and outlives an iteration. Without the resets the page of the
        // first layout could still be on top when the second one expects none.
        PageNavigation::Reset();
        PopupNavigation::Reset();
        auto* root = Element("Test canvas", nullptr, {0, 0}, {720, 1280});
        UIPageBehaviour* page =
            layout.withPage ? Screen<UIPageBehaviour>("Page", &root->transform()) : nullptr;
        UIPopupBehaviour* popup = Screen<UIPopupBehaviour>("Popup", &root->transform());
        // Only active children are looked at.
        if (page) page->gameObject().SetActive(true);
        popup->gameObject().SetActive(true);
        // Added last, once the children it looks through exist and are active. The results are
        // checked right away, without running a frame.
        root->gameObject().AddComponent<Kesto::UINavigation::Test::UITestCanvas>();
        if (page) {
            EXPECT_TRUE(PageNavigation::IsFirstPage(page));
            EXPECT_NE(page->GetComponent<UIFirstPage>(), nullptr);
        } else {
            EXPECT_TRUE(popup->IsShown());
            EXPECT_EQ(PageNavigation::GetPageOnTop(), nullptr);
        }
    }
}

}  // namespace
