/*
 * Checks where a RectTransform lies on the canvas, given its anchors, pivot, position and size,
 * and how the canvas scale and a sprite's pixels enter into it. Elements come from the fixture,
 * their fields are changed directly, and the rectangle is read back without running a frame, so it
 * must follow from the current field values. Canvas and screen coordinates start at the lower left
 * corner, with y growing upwards.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/Texture2D.h"

using namespace platform;

namespace {

class RectTransformTest : public UiFixture {};

struct AnchorCase {
    const char* name;
    // Anchors are fractions of the parent's rectangle and the pivot is a fraction of the element's
    // own; sizeDelta is added to the span between the anchors.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas rectangle on the 720x1280 canvas
};

class AnchorLayout : public RectTransformTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorLayout, PlacesTheRectangleOnTheCanvas) {
    const AnchorCase& c = GetParam();
    RectTransform* rt = Element("e", nullptr, c.anchoredPosition, c.sizeDelta);
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    Rect r = rt->canvasRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3);
}

// In TopLeftCorner the anchor is (0, 1280), the position moves the pivot to (20, 1250), and a
// pivot on the top edge puts the bottom of the 50 high rectangle at 1200. In StretchedWithMargins
// the anchors span 720x1280, the negative size takes away 40 and 100, and centring leaves margins
// of 20 and 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorLayout,
    ::testing::Values(
        AnchorCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {310, 615, 100, 50}},
        AnchorCase{"TopLeftCorner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1200, 100, 50}},
        AnchorCase{"BottomRightPivot", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {200, 80}, {510, 10, 200, 80}},
        AnchorCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 680, 1180}},
        AnchorCase{
            "TopBarStretchedAcross", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 1160, 720, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ChildAnchorsFollowTheParentsRectangleAndScale) {
    RectTransform* panel = Element("panel", nullptr, {0, 0}, {400, 200});
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform* child = Element("child", &panel->transform(), {0, 0}, {0, 0});
    // These anchors cover the panel's right half over its full height: 200x200 in panel units,
    // 100x100 after the half scale, starting at x 260 + 100 = 360.
    child->anchorMin = {0.5f, 0};
    child->anchorMax = {1, 1};
    // Panel: 400x200 about the centre at half scale -> 200x100 from (260, 590).
    Rect r = child->canvasRect();
    EXPECT_NEAR(r.x, 360, 1e-3);
    EXPECT_NEAR(r.y, 590, 1e-3);
    EXPECT_NEAR(r.width, 100, 1e-3);
    EXPECT_NEAR(r.height, 100, 1e-3);
    EXPECT_NEAR(child->rect().width, 200, 1e-3) << "its own units are unscaled";
}

TEST_F(RectTransformTest, OffsetsMoveEdgesWithoutMovingTheOtherEdges) {
    RectTransform* rt = Element("e", nullptr, {0, 0}, {100, 100});
    // An off-centre pivot makes size and position change by different amounts: moving offsetMin by
    // (10, 20) shrinks the size by (10, 20) but shifts the pivot point by (7.5, 5).
    rt->pivot = {0.25f, 0.75f};
    Rect before = rt->canvasRect();
    rt->SetOffsetMin(rt->offsetMin() + Vector2(10, 20));
    Rect after = rt->canvasRect();
    EXPECT_NEAR(after.xMin(), before.xMin() + 10, 1e-4);
    EXPECT_NEAR(after.yMin(), before.yMin() + 20, 1e-4);
    EXPECT_NEAR(after.xMax(), before.xMax(), 1e-4);
    EXPECT_NEAR(after.yMax(), before.yMax(), 1e-4);
    rt->SetOffsetMax(rt->offsetMax() + Vector2(-5, 5));
    EXPECT_NEAR(rt->canvasRect().xMax(), before.xMax() - 5, 1e-4);
    EXPECT_NEAR(rt->canvasRect().yMax(), before.yMax() + 5, 1e-4);
}

TEST_F(RectTransformTest, ScreenPointToLocalPointOnASmallerScreen) {
    DeviceInfo::SetScreenSize(540, 960);  // three quarters of the reference in both directions
    EXPECT_NEAR(canvas->scaleFactor(), 0.75f, 1e-5);
    RectTransform* rt = Element("e", nullptr, {100, 200}, {200, 100});
    rt->pivot = {0, 0};
    // The element's lower left corner sits at canvas (460, 840) = screen (345, 630).
    Vector2 local;
    // The point is (15, 30) pixels from the corner, which is (20, 40) canvas units after dividing
    // by 0.75. With the pivot at {0, 0}, local coordinates count from that corner.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {345 + 15, 630 + 30}, local));
    EXPECT_NEAR(local.x, 20, 1e-3);
    EXPECT_NEAR(local.y, 40, 1e-3);
    EXPECT_TRUE(rt->ContainsScreenPoint({345 + 1, 630 + 1}));
    EXPECT_FALSE(rt->ContainsScreenPoint({345 - 1, 630 + 1}));
}

TEST_F(RectTransformTest, ScaleFactorBlendsWidthAndHeightMatching) {
    DeviceInfo::SetScreenSize(1440, 1280);  // twice as wide, same height
    canvas->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5);
    canvas->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5);
    // The blend is geometric: halfway between 2 and 1 it gives sqrt(2), about 1.41, where a plain
    // average would give 1.5.
    canvas->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5);
    EXPECT_NEAR(canvas->size().y, 1280 / std::sqrt(2.0f), 1e-2);
}

TEST_F(RectTransformTest, NativeSizeFollowsTheSpritesPixels) {
    Image* image = Box("img", nullptr, {0, 0}, {10, 10});
    auto texture = std::make_shared<Texture2D>(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    image->sprite = std::make_shared<Sprite>(texture, 200.0f);  // two texels per canvas unit
    // 64x32 texels at two per unit give 32x16, replacing the 10x10 the box was built with.
    image->SetNativeSize();
    EXPECT_NEAR(image->rectTransform()->rect().width, 32, 1e-4);
    EXPECT_NEAR(image->rectTransform()->rect().height, 16, 1e-4);
}

}  // namespace
