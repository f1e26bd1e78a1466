/*
 * Checks how a ScrollRect moves its content when a position is set by code, the pointer drags it,
 * an end is reached or the button is let go. Build makes the view and content for one axis and
 * records each reported value in `reported`. Pointer tests then send input through Drag and Mouse
 * and let Frames carry the motion on. Drag leaves the button down, so a test of what follows the
 * release sends the up edge itself.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "support/CaseName.h"

using namespace platform;

namespace {

// A 600x600 view in the middle of the canvas and a content longer than it along one axis,
// pinned at the start of the list (left for horizontal, top for vertical).
class ScrollRectTest : public UiFixture {
  protected:
    void Build(bool horizontal, float length) {
        Image* view = Box("Scroll", nullptr, {0, 0}, {600, 600});
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        content = Element("Content", &view->transform(), {0, 0}, {600, 600});
        if (horizontal) {
            // With anchors and pivot on the view's left edge, an anchored x of 0 is the list's
            // start, and scrolling on takes it down to 600 - length.
            content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
            content->sizeDelta = {length, 600};
        } else {
            // Pinned by its top edge, the content moves up as the list scrolls on, so its anchored
            // y runs from 0 to length - 600.
            content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
            content->sizeDelta = {600, length};
        }
        scroll->content = content;
        scroll->onValueChanged.Add([this](Vector2 v) { reported.push_back(v); });
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> reported;
};

struct NormalizedCase {
    bool horizontal;
    float value;
    // Vertical 0.25 leaves three quarters of the hidden length above the view: 0.75 * 1280 = 960.
    // Horizontal 0.5 gives -0.5 * 1280 = -640.
    float expectedPosition;  // content anchored position along the axis
};

class NormalizedPositions : public ScrollRectTest, public ::testing::WithParamInterface<NormalizedCase> {};

TEST_P(NormalizedPositions, MapToContentPositions) {
    const NormalizedCase& c = GetParam();
    Build(c.horizontal, 1880);
    int axis = c.horizontal ? 0 : 1;
    if (c.horizontal)
        scroll->SetHorizontalNormalizedPosition(c.value);
    else
        scroll->SetVerticalNormalizedPosition(c.value);
    EXPECT_NEAR(content->anchoredPosition[axis], c.expectedPosition, 1e-2);
    EXPECT_NEAR(scroll->normalizedPosition()[axis], c.value, 1e-4);
}

// Horizontal 0 is the left end; vertical 1 is the top end. Hidden length 1880 - 600 = 1280.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizedPositions,
                         ::testing::Values(NormalizedCase{true, 0, 0}, NormalizedCase{true, 0.5f, -640},
                                           NormalizedCase{true, 1, -1280}, NormalizedCase{false, 1, 0},
                                           NormalizedCase{false, 0.25f, 960}, NormalizedCase{false, 0, 1280}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName(c.horizontal ? "Horizontal" : "Vertical", c.value);
                         });

TEST_F(ScrollRectTest, StartsAtTheListsStart) {
    Build(true, 1880);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-5);
    // This points `scroll` and `content` at a second pair; the first pair stays in the world.
    Build(false, 1880);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-5);
}

TEST_F(ScrollRectTest, SettingAPositionReportsItAtOnce) {
    Build(true, 1880);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].x, 0.5f, 1e-4);
    Frames(2);
    EXPECT_EQ(reported.size(), 1u) << "standing still reports nothing more";
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
    Build(true, 1880);
    Drag({500, 640}, {300, 640}, 10);
    // The pointer goes 200 to the left and the threshold takes a part of that, so an end position
    // from -205 to -155 passes.
    EXPECT_NEAR(content->anchoredPosition.x, -200 + 20, 25) << "all but the drag threshold";
    EXPECT_LT(content->anchoredPosition.x, -150);
    EXPECT_FALSE(reported.empty());
}

TEST_F(ScrollRectTest, ElasticEndSpringsBackAfterRelease) {
    Build(true, 1880);
    Drag({200, 640}, {500, 640}, 10);  // pull right past the left end
    // The button is still down here, so this is how far the drag alone pulled the content past its
    // end.
    float pulled = content->anchoredPosition.x;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 300) << "pulling past an end gives less than the pointer moved";
    Mouse({500, 640}, false, false, true);
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
    Build(true, 1880);
    // The elastic test leaves movementType alone and can pull past the end, so clamping has to be
    // asked for.
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({200, 640}, {500, 640}, 10);
    // Read before any release: the drag itself must stop at the end, with no spring back to hide
    // an overshoot.
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-3);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndComesToRest) {
    Build(true, 4000);
    // 300 units in five frames are 60 a frame; the glide starts from this speed.
    Drag({600, 640}, {300, 640}, 5);  // a quick flick to the left
    Mouse({300, 640}, false, false, true);
    float released = content->anchoredPosition.x;
    EXPECT_LT(scroll->velocity.x, -100);
    Frames(30);
    EXPECT_LT(content->anchoredPosition.x, released - 50) << "keeps going after release";
    Frames(600);
    // The velocity must become exactly zero, not just small, or the content would go on creeping
    // and the exact comparison of positions below could fail.
    EXPECT_EQ(scroll->velocity.x, 0);
    float rest = content->anchoredPosition.x;
    Frames(10);
    EXPECT_EQ(content->anchoredPosition.x, rest);
}

TEST_F(ScrollRectTest, ContentShorterThanTheViewRestsAtTheStart) {
    Build(false, 300);
    // With 300 units of content in a view of 600 nothing is hidden, so even a request for the
    // bottom end must finish at the top.
    scroll->SetVerticalNormalizedPosition(0);
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f) << "a short vertical list springs back to its top";
}

}  // namespace
