/*
 * Checks which UI element a pointer reaches and which events follow from a press, a move and a
 * release. The first tests ask GraphicRaycaster directly about order, groups and masks. The later
 * ones feed mouse or touch input frame by frame and look at what a Recorder or a Button received.
 * Coordinates assume a 720 by 1280 screen on which boxes are placed relative to the centre, so a
 * box at {0, 0} lies under the point {360, 640}.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectMask2D.h"

using namespace platform;

namespace {

// Records the pointer events its object receives.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
  public:
    std::vector<std::string> log;
    Vector2 dragged{0, 0};
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    // Moves are summed and not logged, so the log stays the same however many frames a drag takes.
    void OnDrag(PointerEventData& d) override { dragged += d.delta; }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, TopmostTargetIsTheLastDrawn) {
    Image* back = Box("back", nullptr, {0, 0}, {300, 300});
    Image* front = Box("front", nullptr, {0, 0}, {100, 100});
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), front);
    front->transform().SetAsFirstSibling();
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), back);
    // The box is moved back to the end as well, so only the cleared flag can explain why the one
    // behind it is hit.
    front->raycastTarget = false;
    front->transform().SetAsLastSibling();
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), back);
}

TEST_F(EventSystemTest, HigherSortingCanvasIsHitFirst) {
    Image* low = Box("low", nullptr, {0, 0}, {100, 100});
    GameObject* popupCanvas = GameObject::Create("Popup");
    popupCanvas->AddComponent<RectTransform>();
    Canvas* popup = popupCanvas->AddComponent<Canvas>();
    Image* high = Box("high", &popupCanvas->transform(), {0, 0}, {100, 100});
    // The popup was created later, yet a negative order must put it behind the fixture's canvas.
    // Sorting order counts before creation order.
    popup->sortingOrder = -1;
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), low);
    popup->sortingOrder = 5;
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), high);
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    Image* under = Box("under", nullptr, {0, 0}, {300, 300});
    RectTransform* panel = Element("panel", nullptr, {0, 0}, {300, 300});
    Image* cover = Box("cover", &panel->transform(), {0, 0}, {300, 300});
    CanvasGroup* group = panel->gameObject().AddComponent<CanvasGroup>();
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), cover);
    // The group sits on the panel, not on the image, so its setting has to reach down to the
    // child.
    group->blocksRaycasts = false;
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), under);
    // A nested group that ignores its parents blocks again.
    CanvasGroup* inner = cover->gameObject().AddComponent<CanvasGroup>();
    inner->ignoreParentGroups = true;
    EXPECT_EQ(GraphicRaycaster::Raycast({360, 640}), cover);
}

TEST_F(EventSystemTest, MaskHidesHitsOutsideItsRectangle) {
    RectTransform* view = Element("view", nullptr, {0, 0}, {100, 100});
    view->gameObject().AddComponent<RectMask2D>();
    Image* item = Box("item", &view->transform(), {0, 0}, {400, 100});
    // The item spans x from 160 to 560 but the mask only 310 to 410. The point at 400 lies in
    // both; the one at 510 is on the item but cut off by the mask.
    EXPECT_EQ(GraphicRaycaster::Raycast({360 + 40, 640}), item);
    EXPECT_EQ(GraphicRaycaster::Raycast({360 + 150, 640}), nullptr);
}

TEST_F(EventSystemTest, TopmostHitIsTheFirstOfAllHitsOverAnOverlappingTree) {
    // Overlapping boxes nested up to four deep on two canvases, some hidden, disabled, not
    // targets, behind a group that lets rays through or inside a mask: whichever point is
    // asked, the topmost hit is the first of all the hits, in the same order the drawing goes.
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<RectTransform>();
    second->AddComponent<Canvas>()->sortingOrder = 2;
    // Starts with both canvases, so boxes from the two trees overlap each other.
    std::vector<Transform*> parents{&canvasObject->transform(), &second->transform()};
    for (int i = 0; i < 60; ++i) {
        // The result is used directly as an index, which relies on the upper bound being excluded.
        Transform* parent = parents[Random::Range(0, static_cast<int>(parents.size()))];
        Vector2 at(Random::Range(-300.0f, 300.0f), Random::Range(-500.0f, 500.0f));
        Vector2 size(Random::Range(40.0f, 400.0f), Random::Range(40.0f, 400.0f));
        Image* box = Box("box", parent, at, size);
        GameObject& go = box->gameObject();
        // Of the eight outcomes six alter the box, and the remaining two leave it an ordinary
        // target.
        switch (Random::Range(0, 8)) {
            case 0:
                go.SetActive(false);
                break;
            case 1:
                box->SetEnabled(false);
                break;
            case 2:
                box->raycastTarget = false;
                break;
            case 3:
                go.AddComponent<CanvasGroup>()->blocksRaycasts = false;
                break;
            case 4:
                go.AddComponent<RectMask2D>();
                break;
            case 5:
                go.AddComponent<Image>();
                break;  // two graphics on one object
            default:
                break;
        }
        // The box joins the possible parents after its change, so later boxes can end up below a
        // hidden, masked or non-blocking one. The cap of 25 leaves many of the 60 boxes sharing
        // parents.
        if (parents.size() < 25) parents.push_back(&go.transform());
    }
    int hits = 0;
    // Steps of 24 and 32 give 31 by 41 points, edges included, or 1271 in all.
    for (float x = 0; x <= 720; x += 24)
        for (float y = 0; y <= 1280; y += 32) {
            auto all = GraphicRaycaster::RaycastAll({x, y});
            Graphic* top = GraphicRaycaster::Raycast({x, y});
            ASSERT_EQ(top, all.empty() ? nullptr : all.front()) << "at " << x << ", " << y;
            hits += top != nullptr;
        }
    // Without this check the comparison would also pass if every point missed.
    EXPECT_GT(hits, 100) << "the layout should cover much of the screen";
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    Recorder* a = Box("a", nullptr, {-200, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
    Recorder* b = Box("b", nullptr, {200, 0}, {100, 100})->gameObject().AddComponent<Recorder>();
    // The box at -200 has its centre at 360 - 200 = 160 on the screen.
    Click({160, 640});
    EXPECT_EQ(a->log, (std::vector<std::string>{"down", "up", "click"}));
    a->log.clear();
    Mouse({160, 640}, true, true, false);
    // The pointer jumps 400 pixels in the very frame of the release. That passes the drag
    // threshold, so a drag begins and ends around the "up", and b, which never saw the press,
    // hears nothing.
    Mouse({560, 640}, false, false, true);  // released over b: a hears up, nobody clicks
    EXPECT_EQ(a->log, (std::vector<std::string>{"down", "begin", "up", "end"}));
    EXPECT_TRUE(b->log.empty());
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndReportsDeltas) {
    Recorder* r = Box("r", nullptr, {0, 0}, {600, 600})->gameObject().AddComponent<Recorder>();
    Drag({360, 640}, {364, 640}, 2);  // below the 10-pixel threshold
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "begin"), 0);
    Mouse({364, 640}, false, false, true);
    // A move of 4 pixels leaves the press a press, so letting go still clicks.
    EXPECT_EQ(r->log.back(), "click");
    r->log.clear();
    Mouse({360, 640}, true, true, false);
    Mouse({360, 645}, false, true, false);  // still a press
    Mouse({360, 700}, false, true, false);  // past the threshold: the drag starts with this move
    Mouse({360, 710}, false, true, false);
    Mouse({360, 710}, false, false, true);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "begin"), 1);
    EXPECT_EQ(r->log.back(), "end");
    // The drag counts 55 pixels from 645 to 700 and 10 more to 710, making 65. The first 5 pixels,
    // from 640 to 645, are left out.
    EXPECT_NEAR(r->dragged.y, 65, 1e-3) << "movement before the drag began is not a drag delta";
}

// The button does not take drags, so the drag goes to the list above it. The release still happens
// over the button, and only the drag that took over keeps it from counting as a click.
TEST_F(EventSystemTest, DragHandedToAScrollParentCancelsTheButtonsClick) {
    RectTransform* list = Element("list", nullptr, {0, 0}, {600, 600});
    Recorder* scroller = list->gameObject().AddComponent<Recorder>();
    Image* image = Box("button", &list->transform(), {0, 0}, {200, 100});
    Button* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Drag({360, 640}, {360, 720}, 4);
    Mouse({360, 720}, false, false, true);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scroller->log.back(), "end");
    // A plain click afterwards shows that the cancelled press left nothing behind that blocks the
    // button.
    Click({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonIgnoresClicksWhenNotInteractable) {
    Image* image = Box("button", nullptr, {0, 0}, {200, 100});
    Button* button = image->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // The group is on the canvas, so its flag must reach a button further down.
    CanvasGroup* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click({360, 640});
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    // The group is switched back on first, so this click is stopped by the button's own flag
    // alone.
    button->interactable = false;
    Click({360, 640});
    EXPECT_EQ(clicks, 0);
    button->interactable = true;
    Click({360, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PointerOverUiIsReportedToInput) {
    Box("panel", nullptr, {0, 0}, {100, 100});
    Mouse({360, 640}, false, false, false);
    EXPECT_TRUE(input.IsPointerOverUI());
    // The panel covers x from 310 to 410 and y from 590 to 690, so this point is well outside.
    Mouse({10, 10}, false, false, false);
    EXPECT_FALSE(input.IsPointerOverUI());
    // Touches go in between BeginFrame and Process, so that they belong to the frame being
    // processed.
    input.BeginFrame();
    input.InjectTouch(3, {360, 640}, TouchPhase::Began);
    events->Process(input);
    EXPECT_TRUE(input.IsPointerOverUI()) << "touches count as pointers too";
}

// A mouse that only hovers is hit-tested when asked: the answer must be about the UI of the frame
// asked in, and a later frame's touches must not be answered with an earlier frame's mouse.
TEST_F(EventSystemTest, AHoveringMouseIsAnsweredForTheFrameItIsAskedIn) {
    Image* panel = Box("panel", nullptr, {0, 0}, {100, 100});
    Mouse({360, 640}, false, false, false);
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_TRUE(input.IsPointerOverUI());
    // The mouse stays where it was, so a result kept from the earlier frame would wrongly still be
    // true.
    panel->gameObject().SetActive(false);
    Mouse({360, 640}, false, false, false);
    EXPECT_FALSE(input.IsPointerOverUI()) << "the panel under the still mouse is gone";
    EXPECT_FALSE(events->IsPointerOverGameObject());
    panel->gameObject().SetActive(true);
    Mouse({360, 640}, false, false, false);  // over the panel again, and nobody asks
    input.BeginFrame();
    // The last mouse position is over the panel and its hover question was never asked. The touch
    // at {10, 10} must decide the answer now, not that leftover.
    input.InjectTouch(4, {10, 10}, TouchPhase::Began);
    events->Process(input);
    EXPECT_FALSE(input.IsPointerOverUI()) << "a finger away from the panel";
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, DestroyedPressTargetGetsNoRelease) {
    Image* image = Box("b", nullptr, {0, 0}, {100, 100});
    image->gameObject().AddComponent<Recorder>();
    Mouse({360, 640}, true, true, false);
    // The target is destroyed between press and release, and a frame is run so that it is gone
    // before the release arrives.
    world->Destroy(&image->gameObject());
    Frames(1);
    // A new button in the same place must not get the old press's click (nor may the freed one).
    Button* fresh = Box("c", nullptr, {0, 0}, {100, 100})->gameObject().AddComponent<Button>();
    int clicks = 0;
    fresh->onClick.Add([&] { ++clicks; });
    // The fresh button is under the pointer but never received the press, so this release must not
    // complete a click on it.
    Mouse({360, 640}, false, false, true);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
