/*
 * Checks how image data becomes pixels and how a sprite's rectangle becomes texture coordinates.
 * Both hang on row order: decoded files keep their top row first and render targets their bottom
 * row first, so one rectangle gets different t values in the two.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

using namespace platform;

namespace {

// Two bands of different colour, so that rows decoded upside down would swap red and blue.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4">
  <rect x="0" y="0" width="8" height="2" fill="#ff0000"/>
  <rect x="0" y="2" width="8" height="2" fill="#0000ff"/>
</svg>)";

TEST(TextureTest, SvgDecodesWithoutAWindowTopRowFirst) {
    std::string error;
    auto texture = Texture2D::Decode(kSvg, "svg", error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 4);
    const auto& px = texture->pixels();
    EXPECT_GT(px[0], 200) << "first row is the image's top: red";
    // Row 3 of 8 pixels at 4 bytes each, plus 2 for the blue channel, is byte 98.
    EXPECT_GT(px[(3 * 8) * 4 + 2], 200) << "last row is the bottom: blue";
}

TEST(TextureTest, DamagedImageGivesAnError) {
    std::string error;
    EXPECT_FALSE(Texture2D::Decode("not a png at all", "png", error));
    EXPECT_FALSE(error.empty());
}

TEST(TextureTest, SpriteRegionMapsToGlTextureCoordinates) {
    auto texture = std::make_shared<Texture2D>(100, 50, std::vector<uint8_t>(100 * 50 * 4));
    // The lower left quarter of the image, in pixels from the image's lower left.
    Sprite sprite(texture, Rect(0, 0, 50, 25), {0.5f, 0.5f});
    // Files store the top row first, so the image's bottom is at t = 1.
    EXPECT_EQ(sprite.uvMin(), Vector2(0, 1));
    // The rectangle's top lies at 25 of 50, so t is 1 - 0.5; t falls from uvMin to uvMax here.
    EXPECT_EQ(sprite.uvMax(), Vector2(0.5f, 0.5f));
    Sprite target(RenderTexture::Create(100, 50), Rect(0, 0, 50, 25), {0.5f, 0.5f});
    EXPECT_EQ(target.uvMin(), Vector2(0, 0)) << "render targets store the bottom row first";
    EXPECT_EQ(target.uvMax(), Vector2(0.5f, 0.5f));
}

}  // namespace
