// The recycling list over a real scroll view: geometry, which rows exist, flick decisions, glides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"
#include "ui/DeltaSmoother.h"
#include "ui/PoolingScrollRect.h"

using Kesto::UI::DeltaSmoother;
using Kesto::UI::PoolingScrollRect;
using platform::PointerEventData;
using platform::RectTransform;
using platform::ScrollRect;

namespace {

// Serves as the list's data and as a record of which rows it asked to fill, in order. A changed
// `count` takes effect through ReloadData.
struct Rows : Kesto::UI::IScrollRectDataSource {
    int count = 0;
    std::vector<int> prepared;
    int GetItemCount() override { return count; }
    void PrepareItemAtIndex(PoolingScrollRect&, GameObject& item, int index) override {
        prepared.push_back(index);
        item.SetName("Row " + std::to_string(index));
    }
};

// One list to build and the geometry it must end up with; lengths are in UI units along the scroll
// axis.
struct ListShape {
    const char* name;
    bool horizontal;
    bool snapping;
    float view;  // along the axis
    float item;
    int count;
    float margin;               // expected
    float length;               // expected content length
    int firstShown, lastShown;  // expected at the start; lastShown < firstShown: none
};

// Rows lie 20 apart. When snapping, the margin centres the first card: (600 - 300) / 2 = 150, so
// five cards need 150 + 5 * 300 + 4 * 20 + 150 = 1880. Otherwise it is 20. Content shorter than
// the view is stretched to it: two rows need 260 and get 500. In the column row 4 starts at 20 + 4
// * 120 = 500, exactly on the far edge, and still counts as shown.
const ListShape kShapes[] = {
    {"HorizontalCarousel", true, true, 600, 300, 5, 150, 1880, 0, 1},
    {"VerticalColumn", false, false, 500, 100, 10, 20, 20 + 10 * 120 - 20 + 20, 0, 4},
    {"EmptyList", false, false, 500, 100, 0, 20, 500, 0, -1},
    {"SingleCard", true, true, 600, 300, 1, 150, 600, 0, 0},
    {"ShorterThanTheView", false, false, 500, 100, 2, 20, 500, 0, 1},
};

class PoolingScrollRectTest : public UiFixture {
  protected:
    // A list in a view of `view` units along its axis and 400 across, with rows of `item` units.
    PoolingScrollRect* Build(bool horizontal, bool snapping, float view, float item, int count) {
        rows.count = count;
        Vector2 viewSize = horizontal ? Vector2(view, 400) : Vector2(400, view);
        RectTransform* viewRect = Element("Scroll", nullptr, {0, 0}, viewSize);
        viewRect->gameObject().AddComponent<platform::RectMask2D>();
        viewRect->gameObject().AddComponent<platform::Image>();
        scroll = viewRect->gameObject().AddComponent<ScrollRect>();
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        // With inertia off, movement after a drag comes from the list's own glide and not from the
        // scroll view.
        scroll->inertia = false;
        content = Element("Content", &viewRect->transform(), {0, 0}, viewSize);
        // Anchors and pivot sit on the leading edge, left or top, so the content grows away from
        // it when its length is set.
        content->anchorMin = content->anchorMax = content->pivot =
            horizontal ? Vector2(0, 0.5f) : Vector2(0.5f, 1);
        scroll->content = content;
        list = viewRect->gameObject().AddComponent<PoolingScrollRect>();
        list->_layoutDirection = horizontal ? PoolingScrollRect::LayoutDirection::Horizontal
                                            : PoolingScrollRect::LayoutDirection::Vertical;
        list->_snapCenterItemInViewWhenStop = snapping;
        // Called by hand once direction and snapping are set, so that it runs with these values.
        list->Awake();
        Vector2 itemSize = horizontal ? Vector2(item, 380) : Vector2(380, item);
        list->_itemPrefab = [this, itemSize](Transform& parent) {
            return &Element("Item", &parent, {0, 0}, itemSize)->gameObject();
        };
        list->DataSource = &rows;
        list->onSnapItemChanged.Add([this](int index) { snapped.push_back(index); });
        // The first frame lets the list start and load its rows; the tests rely on them being
        // there when Build returns.
        Frames(1);
        return list;
    }
    // Asks for each index below the current count, so the result is in ascending order and lists
    // what is visible now.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int i = 0; i < rows.count; ++i)
            if (GameObject* item = list->GetVisibleItem(i)) {
                EXPECT_TRUE(item->activeSelf()) << i;
                shown.push_back(i);
            }
        return shown;
    }
    // Turns a speed into the movement of one frame at 60 per second: 600 becomes a delta of 10.
    // The events go straight to the list, so the content does not move and speed alone drives the
    // decision.
    void EndDragWithSpeed(float speed) {
        PointerEventData data;
        data.delta =
            (list->_layoutDirection == PoolingScrollRect::LayoutDirection::Horizontal ? Vector2(1, 0)
                                                                                      : Vector2(0, 1)) *
            (speed / 60.0f);
        list->OnDrag(data);
        list->OnEndDrag(data);
    }

    Rows rows;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    PoolingScrollRect* list = nullptr;
    std::vector<int> snapped;
};

class ListShapes : public PoolingScrollRectTest, public ::testing::WithParamInterface<ListShape> {};

TEST_P(ListShapes, MeasureTheContentAndShowOnlyTheRowsInView) {
    const ListShape& c = GetParam();
    Build(c.horizontal, c.snapping, c.view, c.item, c.count);
    EXPECT_FLOAT_EQ(list->Margin(), c.margin);
    EXPECT_FLOAT_EQ(list->ContentLength(), c.length);
    EXPECT_FLOAT_EQ(c.horizontal ? content->sizeDelta.x : content->sizeDelta.y, c.length);
    std::vector<int> expected;
    for (int i = c.firstShown; i <= c.lastShown; ++i) expected.push_back(i);
    EXPECT_EQ(Shown(), expected);
    // Row 0's centre lies one margin and half a row from the content's leading edge.
    if (c.count > 0) {
        // For the carousel 940 - 150 - 150 = 640, for the column 610 - 20 - 50 = 540. The sign
        // differs because x grows to the right, away from the leading edge, while y grows upwards,
        // towards it.
        float fromCentre = c.length / 2 - c.margin - c.item / 2;
        EXPECT_FLOAT_EQ(list->CalculateItemPosition(0), c.horizontal ? -fromCentre : fromCentre);
    }
    // Every target stays a real position in [0, 1], whatever the count.
    for (int i = -1; i <= c.count; ++i) {
        // Three of the shapes have content exactly as long as the view, so there is no distance to
        // scroll and a plain division by it would give NaN. The indices just outside the list are
        // tried as well.
        for (float target : {list->CalculateNormalizedPositionToCenterItem(i),
                             list->CalculateNormalizedPositionToShowItemAtHead(i)}) {
            EXPECT_FALSE(std::isnan(target)) << i;
        }
    }
    EXPECT_GE(list->CalculateViewPortCenterNearestIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ListShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolingScrollRectTest, CentringTargetsSpreadEvenlyAndOneCardStaysAtTheStart) {
    Build(true, true, 600, 300, 5);
    // Cards are 320 apart and the content can travel 1880 - 600 = 1280, so card 2 sits at 640 /
    // 1280 = 0.5 and card 4 at the very end.
    EXPECT_FLOAT_EQ(list->CalculateNormalizedPositionToCenterItem(2), 0.5f);
    EXPECT_FLOAT_EQ(list->CalculateNormalizedPositionToCenterItem(4), 1.0f);
    // Starts over with a fresh fixture, so the second list does not share a scene with the first.
    PoolingScrollRectTest::TearDown();
    PoolingScrollRectTest::SetUp();
    Build(true, true, 600, 300, 1);
    EXPECT_EQ(list->CalculateNormalizedPositionToCenterItem(0), 0.0f);
    list->ScrollToItemAtIndex(0, false);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(PoolingScrollRectTest, ScrollingOneStepSwapsExactlyOneRowAndReusesItsWidget) {
    Build(false, false, 500, 100, 10);
    ASSERT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    auto scrollTo = [&](float distance) {
        // The vertical position runs from 1 at the top to 0 at the bottom. The content can travel
        // 1220 - 500 = 720 units, so a distance of 140 becomes 1 - 140 / 720.
        scroll->SetVerticalNormalizedPosition(1 - distance / (list->ContentLength() - 500));
    };
    // Up to the bottom of the first row's gap, nothing changes.
    scrollTo(20);
    ASSERT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    int built = list->BuiltCount();
    // Emptied so that only rows filled by the next step are recorded. At 140 the view covers 140
    // to 640: row 0 ended at 120 and row 5 begins at 620.
    rows.prepared.clear();
    // One step further: row 0 leaves at the top, row 5 comes in at the bottom.
    scrollTo(140);
    EXPECT_EQ(Shown(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rows.prepared, std::vector<int>{5}) << "rows that stay in view are not touched";
    EXPECT_EQ(list->BuiltCount(), built) << "the row that left was reused";
    // To the end and back: never more widgets than rows once in view plus the one in the pool.
    for (float at : {0.0f, 0.5f, 1.0f}) scroll->SetVerticalNormalizedPosition(at);
    EXPECT_LE(list->BuiltCount(), 6);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PoolingScrollRectTest, ReloadAfterTheCountChangedPreparesTheVisibleRowsAgain) {
    Build(false, false, 500, 100, 10);
    rows.prepared.clear();
    rows.count = 3;
    list->ReloadData();
    EXPECT_EQ(rows.prepared, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2}));
    // A widget is either on screen or in the pool; rows dropped by the smaller count must not get
    // lost in between.
    EXPECT_EQ(list->PooledCount() + list->VisibleCount(), list->BuiltCount());
}

TEST_F(PoolingScrollRectTest, ScrollingPastTheLastRowStopsAtItAndReportsIt) {
    Build(true, true, 600, 300, 5);
    // The last index is 4, so 9 is brought down to it, and listeners hear the corrected index.
    list->ScrollToItemAtIndex(9, false);
    EXPECT_EQ(list->SnapItemIndex(), 4);
    EXPECT_EQ(snapped.back(), 4);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_NE(list->GetVisibleItem(4), nullptr);
}

struct Flick {
    const char* name;
    float speed;  // UI units per second along the axis
    int expected;
};
// Each flick starts from card 2. Moving to the right uncovers the card before, so a positive speed
// lowers the index. The speed that decides lies between 400 and 600.
const Flick kFlicks[] = {
    {"FastRightGoesBack", 600, 1},
    {"FastLeftGoesOn", -600, 3},
    {"SlowRightStays", 400, 2},
    {"SlowLeftStays", -400, 2},
};

class Flicks : public PoolingScrollRectTest, public ::testing::WithParamInterface<Flick> {};

TEST_P(Flicks, DecideWhichCardTheGlideEndsOn) {
    const Flick& c = GetParam();
    Build(true, true, 600, 300, 5);
    list->ScrollToItemAtIndex(2, false);
    Frames(1);
    EndDragWithSpeed(c.speed);
    EXPECT_EQ(list->SnapItemIndex(), c.expected);
    // A glide runs even when the card stays the same.
    EXPECT_TRUE(list->Gliding());
    Frames(240);
    EXPECT_FALSE(list->Gliding());
    // Compared exactly: the glide has to finish on the target value itself, not merely close to
    // it.
    EXPECT_EQ(scroll->horizontalNormalizedPosition(),
              list->CalculateNormalizedPositionToCenterItem(c.expected))
        << "the glide lands exactly on the target";
    EXPECT_NE(list->GetVisibleItem(c.expected), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Flicks, ::testing::ValuesIn(kFlicks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PoolingScrollRectTest, ARealDragThroughTheEventSystemSnapsToACard) {
    Build(true, true, 600, 300, 5);
    Vector2 centre = scroll->GetComponent<RectTransform>()->screenRect().center();
    // A slow drag (about 260 units a second) of well over a card and a half to the left.
    Drag(centre, centre - Vector2(520, 0), 120);
    Mouse(centre - Vector2(520, 0), false, false, true);
    Frames(240);
    EXPECT_EQ(list->SnapItemIndex(), 2);
    EXPECT_EQ(snapped.back(), 2);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
}

TEST_F(PoolingScrollRectTest, ReloadWithoutADataSourceIsReportedAndChangesNothing) {
    Build(false, false, 500, 100, 10);
    float length = list->ContentLength();
    list->DataSource = nullptr;
    // Opened after Build, so it holds only what the reload logs.
    platform::ScopedLogCapture log;
    list->ReloadData();
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error,
                              "[PoolingScrollRect] Try to load data but DataSource is null!"));
    EXPECT_EQ(list->ContentLength(), length);
    EXPECT_EQ(Shown().size(), 5u);
}

// Repeats the steps of Build by hand, because Build runs a frame and the request here must come
// before the first one.
TEST_F(PoolingScrollRectTest, AnIndexAskedForBeforeTheStartIsScrolledToWithoutAnimation) {
    rows.count = 5;
    RectTransform* viewRect = Element("Scroll", nullptr, {0, 0}, {600, 400});
    scroll = viewRect->gameObject().AddComponent<ScrollRect>();
    scroll->vertical = false;
    content = Element("Content", &viewRect->transform(), {0, 0}, {600, 400});
    content->anchorMin = content->anchorMax = content->pivot = {0, 0.5f};
    scroll->content = content;
    list = viewRect->gameObject().AddComponent<PoolingScrollRect>();
    list->_layoutDirection = PoolingScrollRect::LayoutDirection::Horizontal;
    list->_snapCenterItemInViewWhenStop = true;
    list->Awake();
    list->_itemPrefab = [this](Transform& parent) {
        return &Element("Item", &parent, {0, 0}, {300, 380})->gameObject();
    };
    list->DataSource = &rows;
    // Animation is asked for, but there are no rows to glide over yet. The index is kept and
    // applied at the start: 3 * 320 / 1280 = 0.75.
    list->ScrollToItemAtIndex(3, true);
    Frames(1);
    EXPECT_FALSE(list->Gliding());
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.75f);
    EXPECT_NE(list->GetVisibleItem(3), nullptr);
}

struct SmootherCase {
    const char* name;
    std::vector<std::pair<Vector2, float>> samples;
    Vector2 velocity;
};

// The velocity is distance over time. Five samples of 5 in 0.1 seconds give 25 / 0.5 = 50, and had
// the two older ones still counted, x would not be 0. When the times add up to zero the answer is
// zero, not infinity.
TEST(DeltaSmootherTest, AveragesTheLastFiveSamplesAndNeverDividesByZero) {
    const SmootherCase cases[] = {
        {"NoSamples", {}, {0, 0}},
        {"ZeroTimes", {{{10, 0}, 0}, {{10, 0}, 0}}, {0, 0}},
        {"Steady", {{{10, 0}, 0.1f}, {{10, 0}, 0.1f}}, {100, 0}},
        // The first two fall out of the ring of five.
        {"OnlyTheLastFive",
         {{{900, 0}, 0.1f},
          {{900, 0}, 0.1f},
          {{0, 5}, 0.1f},
          {{0, 5}, 0.1f},
          {{0, 5}, 0.1f},
          {{0, 5}, 0.1f},
          {{0, 5}, 0.1f}},
         {0, 50}},
    };
    for (const SmootherCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeltaSmoother smoother;
        smoother.Create();
        for (auto [delta, time] : c.samples) smoother.Handle(delta, time);
        Vector2 v = smoother.CalculateSmoothVelocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        smoother.Reset();
        // After Reset the smoother must answer like one that never had a sample.
        EXPECT_EQ(smoother.CalculateSmoothVelocity(), Vector2(0, 0));
    }
}

}  // namespace
