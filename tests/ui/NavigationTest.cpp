// Pages and popups on real UI elements, with real transitions advanced frame by frame.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "support/NavigationFixture.h"
#include "ui/PageNavigation.h"
#include "ui/PersistentCanvas.h"
#include "ui/PopupBackground.h"
#include "ui/PopupNavigation.h"
#include "ui/UIAnimColor.h"
#include "ui/UIAnimFade.h"
#include "ui/UIAnimScale.h"
#include "ui/UIBackKey.h"
#include "ui/UIFirstPage.h"
#include "ui/UIPageBehaviour.h"
#include "ui/UIPopupBehaviour.h"

using namespace Kesto::UINavigation;
using namespace Kesto::UINavigation::DOAnimations;
using platform::LogLevel;

namespace {

// Builds pages and popups that log their events by name, and offers ready-made situations to the
// tests below. The refusal table calls these helpers from plain lambdas, which is why they are
// public.
class NavigationTest : public NavigationFixture {
  public:
    // A page that records its events; `animated` gives it fade transitions.
    UIPageBehaviour* Page(const char* name, bool animated = true) {
        auto* go = Element(name, nullptr, {0, 0}, {720, 1280})->gameObject().AddComponent<UIPageBehaviour>();
        Wire(go, name, animated);
        // Screens start switched off, so nothing is visible until navigation shows it.
        go->gameObject().SetActive(false);
        return go;
    }
    UIPopupBehaviour* Popup(const char* name, bool animated = true) {
        auto* go = Element(name, nullptr, {0, 0}, {400, 300})->gameObject().AddComponent<UIPopupBehaviour>();
        Wire(go, name, animated);
        go->gameObject().SetActive(false);
        return go;
    }
    // Menu as the first page, with Skins and then Settings pushed on it as far as `pushed` says.
    struct ThreePages {
        UIPageBehaviour *menu, *skins, *settings;
    };
    // The three pages are created in each case; `pushed` only decides how far the history goes: 0
    // gives Menu, 1 gives Menu and Skins, 2 gives Menu, Skins and Settings. The switches run
    // without transitions, so navigation is not blocked on return. The events of these steps stay
    // recorded, so a test that compares events clears them first.
    ThreePages MenuSkinsSettings(int pushed) {
        ThreePages pages{Page("Menu"), Page("Skins"), Page("Settings")};
        PageNavigation::SetFirstPage(pages.menu, false);
        if (pushed > 0) pages.skins->SwitchToThisPage(false);
        if (pushed > 1) pages.settings->SwitchToThisPage(false);
        return pages;
    }
    // A on screen and B waiting behind it in the queue.
    struct TwoPopups {
        UIPopupBehaviour *a, *b;
    };
    // The order of the two calls matters: A finds no active popup and shows at once, so B's Open
    // can only queue.
    TwoPopups AOpenWithBQueued() {
        TwoPopups popups{Popup("A"), Popup("B")};
        popups.a->Open(false);
        popups.b->Open(false);
        return popups;
    }
    // One template serves both kinds of screen, whose events have different names. `name` is taken
    // by value and copied into the listeners, so it outlives this call.
    template <class B>
    void Wire(B* screen, std::string name, bool animated = true) {
        // Without `animated` both animation fields are left alone, so a test can put in a
        // transition of its own.
        if (animated) {
            screen->inAnimation = screen->gameObject().template AddComponent<UIAnimFadeIn>();
            screen->outAnimation = screen->gameObject().template AddComponent<UIAnimFadeOut>();
        }
        // Has to be `if constexpr`: the branch not taken names events the other type lacks and
        // would not compile. Popups record only their did-show and did-hide.
        if constexpr (std::is_same_v<B, UIPageBehaviour>) {
            screen->onPageWillShow.Add([this, name] { events.push_back(name + " will show"); });
            screen->onPageDidShow.Add([this, name] { events.push_back(name + " did show"); });
            screen->onPageWillHide.Add([this, name] { events.push_back(name + " will hide"); });
            screen->onPageDidHide.Add([this, name] { events.push_back(name + " did hide"); });
        } else {
            screen->onPopupDidShow.Add([this, name] { events.push_back(name + " did show"); });
            screen->onPopupDidHide.Add([this, name] { events.push_back(name + " did hide"); });
        }
        // Kept in creation order for Snapshot. The pointers are not removed when a screen is
        // destroyed, so Snapshot must not be called after that.
        elements.push_back(screen);
    }
    // Long enough for the fades used here to end; a test that looks at a screen in mid-transition
    // does so before calling this.
    void Transitions() { Seconds(0.3f); }
    // Matches the whole text, such as "Skins did hide", and says nothing about order or how often
    // it happened.
    bool Saw(const std::string& e) const {
        return std::find(events.begin(), events.end(), e) != events.end();
    }
    // Everything navigation can change: the history, what is on screen and takes input, the popups'
    // queue and stack, the events so far.
    std::string Snapshot() {
        // Flattens the state into one line, so that two moments can be compared with a single
        // EXPECT_EQ and a mismatch shows what moved. With Menu and Skins pushed it starts
        // "history: Menu Skins | free". Events enter as a count, which is enough because the list
        // only grows between two snapshots.
        std::string out = "history:";
        for (UIPageBehaviour* page : PageNavigation::History()) out += " " + page->name();
        out += PageNavigation::CanNavigate() ? " | free" : " | blocked";
        for (UIAnimationBehaviour* element : elements)
            out += " | " + element->name() + (element->IsShown() ? " shown" : " hidden") +
                   (element->GetCanvasGroup()->interactable ? " live" : " inert");
        UIPopupBehaviour* popup = PopupNavigation::CurrentOpeningPopup();
        out += " | popup: " + (popup ? popup->name() : std::string("none"));
        out += " | queued " + std::to_string(PopupNavigation::QueuedCount());
        out += " | stacked " + std::to_string(PopupNavigation::StackedCount());
        out += " | events " + std::to_string(events.size());
        return out;
    }

    std::vector<std::string> events;
    std::vector<UIAnimationBehaviour*> elements;
    // Captures the log for the whole test; a test that cares about one request clears the sink
    // just before it.
    platform::ScopedLogCapture log;
};

TEST_F(NavigationTest, GoingToAPageWithoutTransitionPushesItAtOnceAndOnlyCoversThePreviousOne) {
    UIPageBehaviour* menu = Page("Menu");
    UIPageBehaviour* skins = Page("Skins");
    PageNavigation::SetFirstPage(menu, false);
    // Drops what SetFirstPage recorded, so the comparison below sees the switch alone.
    events.clear();
    skins->SwitchToThisPage(false);
    EXPECT_EQ(PageNavigation::GetPageOnTop(), skins);
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(skins->IsShown());
    // Comparing the whole list checks the order and also that nothing else fired: Menu is covered
    // without being told that it hides.
    EXPECT_EQ(events, (std::vector<std::string>{"Skins will show", "Skins did show"}))
        << "no hide events for Menu";
}

TEST_F(NavigationTest, APageThatIsStillComingInBlocksNavigationUntilItsTransitionEnds) {
    auto [menu, skins, settings] = MenuSkinsSettings(0);
    // With a transition Skins is visible but pending: it enters the history when its did-show
    // comes, and until then requests are turned down.
    skins->SwitchToThisPage(true);
    EXPECT_EQ(PageNavigation::GetPageOnTop(), menu) << "not in the history before did-show";
    EXPECT_FALSE(PageNavigation::CanGoBack());
    settings->SwitchToThisPage(true);
    EXPECT_FALSE(settings->IsShown());
    Transitions();
    EXPECT_EQ(PageNavigation::GetPageOnTop(), skins);
    EXPECT_TRUE(PageNavigation::CanGoBack());
    // The same request that was refused during the transition now goes through, which makes Menu,
    // Skins and Settings three entries.
    settings->SwitchToThisPage(false);
    EXPECT_EQ(PageNavigation::History().size(), 3u);
}

TEST_F(NavigationTest, APageLeavingWithItsTransitionDoesNotBlockTheNextGoBack) {
    auto [menu, skins, settings] = MenuSkinsSettings(2);
    // The history shrinks at once, while the page itself stays visible until its fade ends. That
    // makes Skins the top page already, so it may ask for the next step back below.
    EXPECT_TRUE(PageNavigation::GoBack(settings, true));
    EXPECT_TRUE(settings->IsShown()) << "still fading out";
    EXPECT_TRUE(PageNavigation::GoBack(skins, true)) << "a leaving page does not block";
    EXPECT_TRUE(menu->IsShown());
    // Two fade-outs are running side by side here, and one wait has to finish both.
    Transitions();
    EXPECT_FALSE(settings->IsShown());
    EXPECT_FALSE(skins->IsShown());
    EXPECT_EQ(PageNavigation::History(), std::vector<UIPageBehaviour*>{menu});
}

TEST_F(NavigationTest, GoingBackToAPageHidesTheTopWithItsTransitionAndTheOnesBetweenAtOnce) {
    auto [menu, skins, settings] = MenuSkinsSettings(2);
    events.clear();
    // From Menu, Skins, Settings straight to Menu: only Settings was on screen, so only it has
    // something to fade.
    EXPECT_TRUE(PageNavigation::GoBackUntilPageOnTop(menu, true));
    EXPECT_TRUE(settings->IsShown()) << "top page fades out";
    EXPECT_FALSE(skins->IsShown());
    // Skins was covered before and is not visible now, yet being dropped from the history still
    // sends both hide events, unlike being covered by a new page.
    EXPECT_TRUE(Saw("Skins will hide") && Saw("Skins did hide"));
    EXPECT_TRUE(menu->IsShown());
    Transitions();
    EXPECT_FALSE(settings->IsShown());
    EXPECT_EQ(PageNavigation::History(), std::vector<UIPageBehaviour*>{menu});
}

TEST_F(NavigationTest, AtTheEndOfAnOutTransitionAPageHasLeftForItsDidHideListenersAndAPopupNotYet) {
    auto [menu, skins, settings] = MenuSkinsSettings(1);
    UIPopupBehaviour* popup = Popup("A");
    // They stay empty if a listener is never called, so the comparisons below also catch a missing
    // event.
    std::string pageSeen, popupSeen;
    // The init-capture copies the pointer because C++17 does not let a lambda capture a structured
    // binding.
    skins->onPageDidHide.Add([&, skins = skins] { pageSeen = skins->IsShown() ? "shown" : "gone"; });
    popup->onPopupDidHide.Add([&] { popupSeen = popup->IsShown() ? "shown" : "gone"; });
    popup->Open(false);
    // Popup and page leave in the same wait, so both listeners run at the end of an out transition
    // and differ only in what IsShown answers at that moment.
    popup->Close(true);
    skins->GoBack(true);
    Transitions();
    EXPECT_EQ(pageSeen, "gone");
    EXPECT_EQ(popupSeen, "shown");
    EXPECT_FALSE(popup->IsShown()) << "it leaves right after";
    EXPECT_TRUE(menu->IsShown());
}

TEST_F(NavigationTest, ANewFirstPageOrGoingBackToTheFirstLeavesExactlyOnePageOnScreen) {
    UIPageBehaviour* menu = Page("Menu");
    UIPageBehaviour* skins = Page("Skins");
    UIPageBehaviour* result = Page("Result");
    PageNavigation::SetFirstPage(menu, false);
    skins->SwitchToThisPage(false);
    // This would refuse an ordinary request to hide; going back to the first page has to work
    // regardless.
    skins->canHide = false;
    PageNavigation::GoBackToFirstPage();
    EXPECT_EQ(PageNavigation::History(), std::vector<UIPageBehaviour*>{menu}) << "CanHide is not asked";
    EXPECT_TRUE(menu->IsShown());

    skins->SwitchToThisPage(false);
    // The history holds Menu and Skins at this point. Both must go, the covered one as well as the
    // visible one, and Result becomes the only entry.
    PageNavigation::SetFirstPage(result, false);
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Set new first page: Result"));
    EXPECT_EQ(PageNavigation::History(), std::vector<UIPageBehaviour*>{result});
    EXPECT_FALSE(menu->IsShown());
    EXPECT_FALSE(skins->IsShown());
    EXPECT_TRUE(UIPageBehaviour::IsFirstPageOnTop());
}

TEST_F(NavigationTest, AFirstPageMarkerStartsTheHistoryAndADestroyedPageLeavesIt) {
    UIPageBehaviour* menu = Page("Menu");
    // No frame runs before the checks: adding the marker is enough to make the page first and show
    // it, even though Page left its object switched off.
    menu->gameObject().AddComponent<UIFirstPage>();
    EXPECT_TRUE(PageNavigation::IsFirstPage(menu));
    EXPECT_TRUE(menu->IsShown());
    UIPageBehaviour* skins = Page("Skins");
    skins->SwitchToThisPage(false);
    platform::Destroy(&skins->gameObject());
    // Gives the destruction a frame to take effect before the history is asked.
    Frames(1);
    EXPECT_EQ(PageNavigation::GetPageOnTop(), menu) << "a dead page is never handed out";
    EXPECT_FALSE(PageNavigation::CanGoBack());
}

TEST_F(NavigationTest, OpenWaitsInTheQueueWithItsDataAndShowsWhenTheActivePopupCloses) {
    UIPopupBehaviour* a = Popup("A");
    UIPopupBehaviour* b = Popup("B");
    a->Open(false);
    // The data is stored as a std::string on purpose: a bare literal would put a const char* into
    // the std::any, and the any_cast at the end would throw.
    b->uiData = std::string("queued");
    b->Open(true);
    EXPECT_FALSE(b->IsShown());
    // Set after the request, so it must not reach the popup: the queue keeps the data as it was
    // when Open was called.
    b->uiData = std::string("changed later");
    a->Close(true);
    Transitions();
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    EXPECT_EQ(PopupNavigation::CurrentOpeningPopup(), b);
    EXPECT_EQ(std::any_cast<std::string>(b->uiData), "queued");
}

// Three popups take turns: B pushes A onto the stack, C waits in the queue, then closing B brings
// C and closing C brings A back. The stack is looked at only once the queue is empty.
TEST_F(NavigationTest, OpenImmediatelyPushesTheActivePopupBackAndQueuedOnesComeFirst) {
    UIPopupBehaviour* a = Popup("A");
    UIPopupBehaviour* b = Popup("B");
    UIPopupBehaviour* c = Popup("C");
    a->uiData = 1;
    a->Open(false);
    b->OpenImmediately(true);
    EXPECT_TRUE(a->IsShown()) << "A plays its out transition";
    // A is already on the stack with the value 1, so this 2 must be gone when it returns.
    a->uiData = 2;
    c->Open(true);
    Transitions();
    EXPECT_FALSE(a->IsShown());
    EXPECT_TRUE(b->IsShown());
    b->Close(false);
    EXPECT_TRUE(c->IsShown()) << "the queue comes before the stack";
    c->Close(false);
    Transitions();
    EXPECT_TRUE(a->IsShown());
    EXPECT_EQ(std::any_cast<int>(a->uiData), 1) << "the data A had when it was pushed aside";
    a->Close(false);
    EXPECT_FALSE(UIPopupBehaviour::HasOpeningPopup());
    EXPECT_EQ(PopupNavigation::CurrentOpeningPopup(), nullptr);
}

TEST_F(NavigationTest, TheBackgroundSitsRightBehindTheActivePopupUntilItsOutTransitionEnds) {
    UIPopupBehaviour* a = Popup("A");
    UIPopupBehaviour* b = Popup("B");
    // B goes without a background, so the change from A to B shows when the background is taken
    // away.
    b->needsBackground = false;
    a->backgroundColor = {0, 0, 0, 0.5f};
    a->Open(false);
    PopupBackground* background = PopupNavigation::GetPopupBackground();
    ASSERT_TRUE(background->IsShown());
    EXPECT_EQ(background->transform().parent(), a->transform().parent());
    // Index plus one equals A's index: the background is the sibling directly before the popup,
    // with nothing between them.
    EXPECT_EQ(background->transform().GetSiblingIndex() + 1, a->transform().GetSiblingIndex());
    EXPECT_EQ(background->GetComponent<platform::Image>()->color, platform::Color(0, 0, 0, 0.5f));

    b->Open(true);
    a->Close(true);
    // A few frames only, so that A is still in its out transition when the background is checked.
    Frames(3);
    EXPECT_TRUE(background->IsShown()) << "still behind A while it fades";
    Transitions();
    EXPECT_TRUE(b->IsShown());
    EXPECT_FALSE(background->IsShown()) << "B needs none";
    b->Close(false);
    EXPECT_FALSE(background->IsShown());
}

TEST_F(NavigationTest, ClearForgetsTheActiveAndQueuedPopupsSoTheNextShowsAtOnce) {
    // A is deliberately left open; it is what would keep B waiting if Clear did not forget it.
    UIPopupBehaviour* b = AOpenWithBQueued().b;
    EXPECT_EQ(PopupNavigation::QueuedCount(), 1u);
    PopupNavigation::Clear();
    EXPECT_EQ(PopupNavigation::QueuedCount(), 0u);
    EXPECT_FALSE(UIPopupBehaviour::HasOpeningPopup());
    // B was queued a moment ago. Opening it again must not be taken for a repeat, nor wait for A,
    // which was never closed.
    b->Open(false);
    EXPECT_TRUE(b->IsShown()) << "after Clear the next popup shows at once";
}

TEST_F(NavigationTest, EscapeClosesThePopupFirstThenGoesBackAndKeepsTheFirstPage) {
    platform::GameObject::Create("Back key")->AddComponent<UIBackKey>();
    // One full key press: down for a frame, then up, then time for transitions to end. Without
    // that wait the next press could meet a page or popup still on its way out.
    auto press = [this] {
        auto& keys = platform::Input::State();
        keys.BeginFrame();
        keys.InjectKey(platform::KeyCode::Escape, true);
        Frames(1);
        keys.BeginFrame();
        keys.InjectKey(platform::KeyCode::Escape, false);
        Transitions();
    };
    UIPageBehaviour* menu = Page("Menu");
    UIPageBehaviour* skins = Page("Skins");
    UIPopupBehaviour* popup = Popup("New skin");
    PageNavigation::SetFirstPage(menu, false);
    skins->SwitchToThisPage(false);
    popup->Open(false);

    // Three presses walk down the layers: the popup goes first, then Skins, and the third finds
    // only the first page left.
    press();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(PageNavigation::GetPageOnTop(), skins) << "one press, one step back";
    press();
    EXPECT_EQ(PageNavigation::GetPageOnTop(), menu);
    EXPECT_FALSE(skins->IsShown());
    press();
    EXPECT_TRUE(menu->IsShown()) << "the first page stays";
    // This is the warning that GoBack gives on the only page, as the refusal table below expects;
    // the back key must not cause it.
    EXPECT_FALSE(log->Contains(LogLevel::Warning, "返回上一页面出错"))
        << "no complaint for a press with nowhere to go";
}

TEST_F(NavigationTest, APageDestroyedWhileATransitionOnAnotherObjectRunsIsNotCalledBack) {
    UIPageBehaviour* menu = Page("Menu");
    // Made without fades, because its in transition is replaced by one that lives on another
    // object.
    UIPageBehaviour* skins = Page("Skins", false);
    platform::Image* banner = Box("Banner", nullptr, {0, 0}, {100, 100});
    auto* colour = banner->gameObject().AddComponent<UIAnimColorIn>();
    colour->graphic = banner;
    // The tween belongs to the banner, so it survives the page and reaches its end with nobody
    // left to notify. A callback into the destroyed page would be a use after free.
    skins->inAnimation = colour;
    PageNavigation::SetFirstPage(menu, false);
    skins->SwitchToThisPage(true);
    // The page goes while it is still coming in. It never reached the history, so Menu must stay
    // on top throughout.
    platform::Destroy(&skins->gameObject());
    Frames(1);
    Transitions();  // the colour tween ends after its page is gone
    EXPECT_EQ(banner->color, platform::Color(1, 1, 1, 1)) << "the transition itself still finishes";
    EXPECT_EQ(PageNavigation::GetPageOnTop(), menu);
}

TEST_F(NavigationTest, ThePersistentCanvasIsOneAndDropsOnlyTheChildrenMarkedForTheNextSceneLoad) {
    PersistentCanvas* canvas = PersistentCanvas::Instance();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(PersistentCanvas::Instance(), canvas);
    // A second canvas removes itself within the next frame, and Instance keeps returning the
    // first.
    auto* second = platform::GameObject::Create("Second")->AddComponent<PersistentCanvas>();
    (void)second;
    Frames(1);
    EXPECT_EQ(world->FindObjectsOfType<PersistentCanvas>().size(), 1u) << "the second destroys itself";

    platform::GameObject* toast = platform::GameObject::Create("Toast");
    platform::GameObject* banner = platform::GameObject::Create("Banner");
    platform::GameObject* kept = platform::GameObject::Create("Kept");
    canvas->AddChild(toast, true);
    canvas->AddChild(banner, true);
    canvas->AddChild(kept, false);
    // Takes back the mark that AddChild set with `true`, so the banner ends up treated like the
    // child added with `false`.
    canvas->DontDestroyOnSceneLoad(banner);
    EXPECT_EQ(toast->transform().parent(), &canvas->transform());
    // These turn false once their object is destroyed; the raw pointers could not be asked after
    // the load.
    platform::Ref<platform::GameObject> toastRef(toast), bannerRef(banner), keptRef(kept);

    // The scene is empty, so whatever is still there afterwards was carried over from before the
    // load. The load is given two frames to complete.
    platform::SceneManager::Register("Empty", [](platform::Scene&) {});
    platform::SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_FALSE(toastRef) << "marked: gone with the scene load";
    EXPECT_TRUE(bannerRef) << "unmarked again: kept";
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(PersistentCanvas::Instance(), canvas) << "the canvas itself survives";
}

// A request navigation must refuse: it says why in the log and leaves everything as it was.
struct Refusal {
    // Also becomes the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Builds the situation and returns the request to refuse.
    std::function<void()> (*arrange)(NavigationTest&);
    // Messages that must appear, in any order; further messages do not fail the test.
    std::vector<std::pair<LogLevel, std::string>> logged;
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.name;
}

class NavigationRefusalTest : public NavigationTest, public testing::WithParamInterface<Refusal> {};

// The order counts: the situation is built, the state noted, the log emptied, and only then the
// request made. Emptying the log keeps a message from the arranging steps from passing as the
// refusal's own. No frame runs between the snapshots, so running transitions cannot cause a
// difference.
TEST_P(NavigationRefusalTest, IsLoggedAndChangesNothing) {
    const Refusal& refusal = GetParam();
    const std::function<void()> request = refusal.arrange(*this);
    const std::string before = Snapshot();
    log.sink().Clear();
    request();
    EXPECT_EQ(Snapshot(), before);
    for (const auto& [level, text] : refusal.logged) EXPECT_TRUE(log->Contains(level, text)) << text;
}

// Each lambda captures nothing, so it converts to the plain function pointer in Refusal. The
// request it returns copies its pointers, because the locals are gone by the time it runs.
const Refusal kRefusals[] = {
    {"AnotherPageWhileOneIsComingIn",
     [](NavigationTest& t) -> std::function<void()> {
         auto pages = t.MenuSkinsSettings(0);
         // Skins is left in mid-transition, and that alone blocks the way to Settings.
         pages.skins->SwitchToThisPage(true);
         return [pages] { pages.settings->SwitchToThisPage(true); };
     },
     {{LogLevel::Error, "The page is animating! Can not go to new page: Settings"}}},
    {"GoingBackFromTheOnlyPage",
     [](NavigationTest& t) -> std::function<void()> {
         auto pages = t.MenuSkinsSettings(0);
         return [pages] { pages.menu->GoBack(true); };
     },
     {{LogLevel::Warning, "返回上一页面出错: Menu"}}},
    {"GoingBackAskedByAPageUnderTheTop",
     [](NavigationTest& t) -> std::function<void()> {
         auto pages = t.MenuSkinsSettings(2);
         // The return value is checked inside the request, since the test body sees only the log
         // and the snapshot.
         return [pages] { EXPECT_FALSE(PageNavigation::GoBack(pages.skins, true)); };
     },
     {{LogLevel::Error, "Error! The page requesting Goback is not the current page!"}}},
    {"GoingBackUntilAPageThatLeftTheHistory",
     [](NavigationTest& t) -> std::function<void()> {
         auto pages = t.MenuSkinsSettings(2);
         // Takes Skins out of the history although the page object lives on, so the refusal is
         // about the history and not about a dead page.
         PageNavigation::GoBackUntilPageOnTop(pages.menu, true);
         t.Transitions();
         return [pages] { EXPECT_FALSE(PageNavigation::GoBackUntilPageOnTop(pages.skins, true)); };
     },
     {{LogLevel::Error, "Error! Target page is not in navigtion history!"}}},
    {"ClosingWhenNoPopupIsOpen",
     [](NavigationTest& t) -> std::function<void()> {
         UIPopupBehaviour* a = t.Popup("A");
         return [a] { a->Close(false); };
     },
     {{LogLevel::Warning, "No popup is opened!"}, {LogLevel::Warning, "关闭弹窗失败: A"}}},
    {"OpeningThePopupOnScreenAgain",
     [](NavigationTest& t) -> std::function<void()> {
         UIPopupBehaviour* a = t.Popup("A");
         a->Open(false);
         return [a] { a->Open(false); };
     },
     {{LogLevel::Warning, "The popup is already shown: A"}}},
    {"ClosingAPopupThatWaitsInTheQueue",
     [](NavigationTest& t) -> std::function<void()> {
         // A is the active popup and B only waits, so B may not close anything, itself included.
         UIPopupBehaviour* b = t.AOpenWithBQueued().b;
         return [b] { b->Close(false); };
     },
     {{LogLevel::Error, "Error! The popup requesting Close is not the current active popup!"}}},
    {"ClosingAPopupThatCannotHide",
     [](NavigationTest& t) -> std::function<void()> {
         UIPopupBehaviour* a = t.Popup("A");
         a->Open(false);
         // Set after opening, so that only the closing is affected.
         a->canHide = false;
         return [a] { a->Close(false); };
     },
     {{LogLevel::Warning, "Popup cannot hide!"}}},
    {"ClosingAPopupAfterTheQueueWasCleared",
     [](NavigationTest& t) -> std::function<void()> {
         UIPopupBehaviour* a = t.AOpenWithBQueued().a;
         // A is still open as far as the player can tell, but navigation no longer knows it, so
         // the answer is the same as with no popup at all.
         PopupNavigation::Clear();
         return [a] { a->Close(false); };
     },
     {{LogLevel::Warning, "No popup is opened!"}}},
};

INSTANTIATE_TEST_SUITE_P(Requests, NavigationRefusalTest, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
