/*
 * Real frames of a match are drawn and their pixels compared with where the camera says things
 * should be. The fixture adds a render system to the world the base class prepared. Draw fills a
 * pixel buffer, At looks up a world point in it, and DrawnAt compares a picture with an object
 * against one without it. At reads whatever was drawn last, so a Draw must come first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <set>
#include <vector>

#include "combat/WeaponControl.h"
#include "combat/WeaponUnit.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "visuals/MatchDisplay.h"
#include "visuals/MatchLooksFixture.h"

namespace {

using Pixel = std::array<int, 3>;

class MatchPictureTest : public MatchLooksFixture {
  protected:
    void SetUp() override {
        // Skipping returns before any match is built, which leaves the harness and both pointers
        // null. The test body doesn't run then, but TearDown still does.
        if (!MatchDisplay::Get()) GTEST_SKIP() << "no GL context available";
        MatchLooksFixture::SetUp();
        render = harness->world->EmplaceSystem<platform::RenderSystem>(MatchDisplay::Get());
        camera = platform::Camera::main();
        ASSERT_NE(camera, nullptr);
    }

    void Draw() {
        render->Render(*harness->world);
        ASSERT_TRUE(render->ReadPixels(rgba, width, height));
    }
    // The pixel where the camera puts a world point; rows come top first.
    Pixel At(Vector3 world) const {
        // Screen y grows upwards while rows are stored from the top, so y is flipped: in a picture
        // 320 high, a screen y of 0 is row 319. Points outside the picture are clamped to its edge
        // and give an unrelated pixel, which is why callers test OnScreen where a point may be out
        // of view.
        Vector3 s = camera->WorldToScreenPoint(world);
        int x = std::clamp(static_cast<int>(s.x), 0, width - 1);
        int y = std::clamp(height - 1 - static_cast<int>(s.y), 0, height - 1);
        // Four bytes per pixel: at width 180, column 10 of row 2 starts at (2 * 180 + 10) * 4 =
        // 1480.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    bool OnScreen(Vector3 world) const {
        Vector3 v = camera->WorldToViewportPoint(world);
        // Leaves a margin of five percent on each side, which is 9 pixels of a 180 pixel width.
        return v.x > 0.05f && v.x < 0.95f && v.y > 0.05f && v.y < 0.95f;
    }
    // Sums the three channel differences, so the result runs from 0 for equal pixels to 765 for
    // black against white.
    static int Difference(Pixel a, Pixel b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    }
    static void SetVisible(GameObject& o, bool visible) {
        std::vector<platform::MeshRenderer*> found;
        o.GetComponentsInChildren(found, true);
        for (auto* r : found) r->SetVisible(visible);
    }
    // What hiding `object` changes at `world`: zero when the object is not drawn there.
    int DrawnAt(GameObject& object, Vector3 world) {
        // No frame is run between the two pictures, so the scene stands still and only the
        // object's visibility differs. The buffer ends up holding the picture without the object,
        // so draw again before reading other pixels.
        Draw();
        Pixel shown = At(world);
        SetVisible(object, false);
        Draw();
        Pixel hidden = At(world);
        SetVisible(object, true);
        return Difference(shown, hidden);
    }
    Pixel Sky() const {
        Color c = camera->backgroundColor;
        // Adding a half rounds to the nearest step instead of cutting off: 0.5 becomes 128, not
        // 127.
        return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
                static_cast<int>(c.b * 255 + 0.5f)};
    }

    platform::RenderSystem* render = nullptr;
    platform::Camera* camera = nullptr;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_F(MatchPictureTest, PortraitFrameIsFullOfTheMatch) {
    Draw();
    ASSERT_GT(height, width);
    std::set<int> colours;
    int sky = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        colours.insert(rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]);
        // A distance below 6 still counts as sky, so a rounding step of one in each channel, 3 in
        // total, does no harm.
        if (Difference({rgba[i], rgba[i + 1], rgba[i + 2]}, Sky()) < 6) ++sky;
    }
    EXPECT_GT(colours.size(), 40u) << "a nearly flat picture";
    // The player's top sits on the arena, so most of the view is floor, not sky.
    EXPECT_LT(sky, width * height / 2);
}

TEST_F(MatchPictureTest, TheFloorLiesUnderThePlayerAndTheSkyBeyondTheEdge) {
    Gyro* player = GameManager::instance->PlayerGyro();
    Draw();
    Vector3 at = player->transform().position();
    // Beside the top, on the floor: no sky there.
    EXPECT_GT(Difference(At(Vector3(at.x + 1.6f, 0, at.z)), Sky()), 20);
    // Far beyond every arena, if in view, only sky.
    Vector3 beyond(at.x + 60, 0, at.z);
    // Whether this point is in view depends on the camera, and At would clamp it to the edge if it
    // weren't.
    if (OnScreen(beyond)) {
        EXPECT_LT(Difference(At(beyond), Sky()), 6);
    }
}

TEST_F(MatchPictureTest, TopsArePaintedWhereTheCameraPutsThem) {
    int seen = 0;
    for (Gyro* gyro : Tops()) {
        if (gyro->IsDead()) continue;
        // Aims a little above the top's position, at the body instead of the floor beneath it.
        Vector3 body = gyro->transform().position() + Vector3(0, 0.3f, 0);
        if (!OnScreen(body)) continue;
        EXPECT_GT(DrawnAt(gyro->gyroSkinTransform->gameObject(), body), 30) << "top " << gyro->PlayerId();
        ++seen;
    }
    // Without this check, a view with no tops in it would pass.
    EXPECT_GT(seen, 0) << "no top in view";
}

TEST_F(MatchPictureTest, RingPiecesArePaintedWhereTheCameraPutsThem) {
    Gyro* player = GameManager::instance->PlayerGyro();
    // The director is stopped so that it doesn't change the player's stance or movement while the
    // ring is set up.
    harness->director->SetEnabled(false);
    // A wider ring so pieces stand clear of the body.
    while (player->weaponControl->GetWeaponCount() < 12) player->weaponControl->CreateWeaponUnit();
    player->weaponControl->SetDefending(false);
    // Gives the new pieces time to be dressed and to move out to their places.
    Frames(40);
    int seen = 0;
    for (WeaponUnit* unit : player->weaponControl->Units()) {
        Vector3 at = unit->SkinTransform()->position();
        // Three pieces are enough, since each one costs two full renders.
        if (!OnScreen(at) || seen >= 3) continue;
        EXPECT_GT(DrawnAt(unit->SkinTransform()->gameObject(), at), 30)
            << "piece at azimuth " << unit->Azimuth();
        ++seen;
    }
    EXPECT_GT(seen, 0) << "no piece in view";
}

}  // namespace
