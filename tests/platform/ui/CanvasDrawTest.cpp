/*
 * Draws small canvases through the real renderer and judges the result by reading pixels back.
 * Each test builds elements with the UiFixture helpers, renders the world, then samples single
 * points or counts bright or dark pixels. Thresholds are loose so that blending and smoothed edges
 * do not matter. Whatever is changed on an element shows up only after another Render.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/GlTestDisplay.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

class CanvasDrawTest : public UiFixture {
  protected:
    void SetUp() override {
        REQUIRE_GL();
        UiFixture::SetUp();
        // The world gets its own RenderSystem for the test, while the display is fetched from a
        // shared accessor. Without the CanvasPainter overlay no canvas would be drawn.
        render = world->EmplaceSystem<RenderSystem>(GlTestDisplay::Get());
        render->AddOverlay(std::make_unique<CanvasPainter>());
    }
    // Pixel at fractions of the screen from the lower left.
    std::array<int, 4> At(float fx, float fy) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(rgba, w, h));
        // Rows are taken as running from the top, so fy is flipped: with h = 101 and fy = 0.25 the
        // row is 100 - 25 = 75. Scaling by w - 1 and h - 1 keeps a fraction of 1 inside the image.
        int x = int(fx * (w - 1)), y = h - 1 - int(fy * (h - 1));
        const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    RenderSystem* render = nullptr;
};

TEST_F(CanvasDrawTest, ImagesDrawInHierarchyOrderWithGroupAlpha) {
    Image* red = Box("red", nullptr, {0, 0}, {0, 0});
    red->rectTransform()->Stretch();
    red->color = Color(1, 0, 0, 1);
    Image* green = Box("green", nullptr, {0, 0}, {0, 0});
    // Anchors from 0.5 to 1 with zero extra size cover the right half, so x = 0.25 samples bare
    // red and x = 0.75 samples green over red.
    green->rectTransform()->anchorMin = {0.5f, 0};
    green->rectTransform()->anchorMax = {1, 1};
    green->color = Color(0, 1, 0, 1);
    render->Render(*world);
    EXPECT_GT(At(0.25f, 0.5f)[0], 200);
    EXPECT_GT(At(0.75f, 0.5f)[1], 200);
    green->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
    render->Render(*world);
    EXPECT_GT(At(0.75f, 0.5f)[0], 200) << "a group at alpha 0 hides its subtree";
}

TEST_F(CanvasDrawTest, FilledImageCoversOnlyItsPart) {
    Image* bar = Box("bar", nullptr, {0, 0}, {0, 0});
    bar->rectTransform()->Stretch();
    bar->color = Color(1, 1, 1, 1);
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.5f;
    render->Render(*world);
    // With half the bar filled, the left sample is lit and the right one must show the dark
    // background.
    EXPECT_GT(At(0.25f, 0.5f)[0], 200);
    EXPECT_LT(At(0.75f, 0.5f)[0], 30);
}

TEST_F(CanvasDrawTest, TextLeavesGlyphPixels) {
    auto font = Font::Default();
    if (!font || !font->AtSize(40)) GTEST_SKIP() << "no font";
    RectTransform* rt = Element("label", nullptr, {0, 0}, {0, 0});
    rt->Stretch();
    Text* text = rt->gameObject().AddComponent<Text>();
    text->text = "陀螺 GYRO 陀螺";
    text->fontSize = 200;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 1, 1);
    render->Render(*world);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(rgba, w, h));
    int bright = 0;
    // Pixels are four bytes apart, so this tests the red channel alone, which is enough for white
    // text. Each comparison adds 0 or 1.
    for (size_t i = 0; i < rgba.size(); i += 4) bright += rgba[i] > 128;
    EXPECT_GT(bright, 20);
}

TEST_F(CanvasDrawTest, AnOutlineMakesPaleTextReadOnAPaleBackground) {
    auto font = Font::Default();
    if (!font || !font->AtSize(40)) GTEST_SKIP() << "no font";
    Image* floor = Box("floor", nullptr, {0, 0}, {0, 0});
    floor->rectTransform()->Stretch();
    floor->color = Color(0.96f, 0.97f, 1, 1);  // as pale as the ice arena
    RectTransform* rt = Element("label", nullptr, {0, 0}, {0, 0});
    rt->Stretch();
    Text* text = rt->gameObject().AddComponent<Text>();
    text->text = "7 left";
    text->fontSize = 150;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(1, 1, 1, 1);
    // Renders anew on every call, so each count reflects the text's settings at that moment.
    auto darkPixels = [&] {
        render->Render(*world);
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(rgba, w, h));
        int dark = 0;
        // The floor's red is about 0.96 * 255 = 245 and the white text's is 255, both far above
        // 100; the outline's 0.06 is about 15.
        for (size_t i = 0; i < rgba.size(); i += 4) dark += rgba[i] < 100;
        return dark;
    };
    EXPECT_LT(darkPixels(), 5) << "white on pale: nothing stands out";
    text->outlineColor = Color(0.06f, 0.07f, 0.12f, 0.9f);
    text->outlineWidth = 3;
    int outlined = darkPixels();
    EXPECT_GT(outlined, 50) << "the ring around the glyphs";
    // The width stays at 3, so alpha alone has to switch the outline off.
    text->outlineColor.a = 0;
    EXPECT_LT(darkPixels(), 5) << "a transparent outline is off";
}

}  // namespace
