/*
 * Arenas, force fields, bursts and the camera are built straight into a bare world and then
 * measured: how many renderers they carry, which colours they use, and where their parts lie. The
 * fixture owns the world through its harness, and objects made with GameObject::Create land in
 * that world. Where movement or timing matters, a test runs a fixed number of frames between two
 * readings. The arena loops run from 1 to MAX_MAP_ID, so a new arena is covered as soon as that
 * limit grows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "combat/CameraFollow.h"
#include "match/ArenaLoader.h"
#include "match/ConstGameConfig.h"
#include "match/Map.h"
#include "match/MovingObject.h"
#include "platform/render/Camera.h"
#include "visuals/ArenaDresser.h"
#include "visuals/ArenaTheme.h"
#include "visuals/BurstLook.h"
#include "visuals/FollowCamera.h"
#include "visuals/ForceFieldLook.h"
#include "visuals/MatchLooksFixture.h"
#include "visuals/Palette.h"

namespace {

// A bare world with the game's content: arenas and looks are built into it directly.
class ArenaDresserTest : public ::testing::Test {
  protected:
    void SetUp() override { harness = std::make_unique<GameHarness>(TempFolder("arena-looks"), 5); }
    void TearDown() override { harness.reset(); }

    // Runs one frame after building and before the lookup. The result can be null, so callers
    // assert on it first.
    Map* BuildArena(int id) {
        ArenaLoader::BuildArena(ArenaLoader::FileNameOf(id));
        harness->world->RunFrames(1);
        return World::Get().FindObjectOfType<Map>();
    }
    // Gathers parts from two places: the map's direct children, and scene roots that carry a
    // MovingObject, since those don't hang under the map. The rfind call with position 0 matches
    // only at the start of a name, so "Floor" finds "Floor_2" but not "OldFloor".
    static std::vector<GameObject*> PartsNamed(const Map& map, const std::string& prefix) {
        std::vector<GameObject*> out;
        for (Transform* c : map.transform().children())
            if (c->gameObject().name().rfind(prefix, 0) == 0) out.push_back(&c->gameObject());
        for (GameObject* root : World::Get().RootObjects())
            if (root->GetComponent<MovingObject>() && root->name().rfind(prefix, 0) == 0) out.push_back(root);
        return out;
    }

    std::unique_ptr<GameHarness> harness;
};

TEST_F(ArenaDresserTest, EveryArenaGetsMeshesOnEachOfItsParts) {
    for (int id = 1; id <= ConstGameConfig::MAX_MAP_ID; ++id) {
        SCOPED_TRACE("arena " + std::to_string(id));
        // The old harness goes first. Assigning over it would build the new one while the old one
        // still existed, and two worlds would overlap.
        harness.reset();
        harness = std::make_unique<GameHarness>(TempFolder("arena-looks"), 5);
        Map* map = BuildArena(id);
        ASSERT_NE(map, nullptr);
        auto* dresser = GameObject::Create("Dresser")->AddComponent<ArenaDresser>();
        dresser->Dress(*map, id);
        const auto floors = PartsNamed(*map, "Floor");
        // Each arena must have a floor. Without this check an empty list would pass the loop below
        // and break the later use of front().
        ASSERT_FALSE(floors.empty());
        for (GameObject* part : floors)
            EXPECT_GE(MatchLooksFixture::RenderersUnder(*part), 2) << part->name();
        // Not every arena needs these parts, so an empty list is accepted here, unlike for floors.
        for (const char* prefix : {"Obstacle", "ClockPivot"})
            for (GameObject* part : PartsNamed(*map, prefix))
                EXPECT_GE(MatchLooksFixture::RenderersUnder(*part), 2) << part->name();
        for (GameObject* field : PartsNamed(*map, "ForceField")) {
            auto* look = field->GetComponent<ForceFieldLook>();
            ASSERT_NE(look, nullptr) << field->name();
            EXPECT_GT(look->ArrowCount(), 0);
        }
        // A second pass over the same arena adds nothing.
        int before = MatchLooksFixture::RenderersUnder(*floors.front());
        // Dressing has to be repeatable: the renderer count under the first floor must stay the
        // same after the second call.
        dresser->Dress(*map, id);
        EXPECT_EQ(MatchLooksFixture::RenderersUnder(*floors.front()), before);
    }
}

TEST_F(ArenaDresserTest, SevenArenasSevenPalettes) {
    std::set<std::tuple<int, int, int>> skies, floors;
    // Colours are cut down to whole steps from 0 to 255, so two arenas whose colours differ by
    // less than one step can fall on the same key and fail the count.
    auto key = [](Color c) { return std::make_tuple(int(c.r * 255), int(c.g * 255), int(c.b * 255)); };
    for (int id = 1; id <= ConstGameConfig::MAX_MAP_ID; ++id) {
        skies.insert(key(ArenaTheme::ForArena(id).sky));
        floors.insert(key(ArenaTheme::ForArena(id).floor));
    }
    // A set drops duplicates, so its size reaches the arena count only if no two arenas share a
    // colour.
    EXPECT_EQ(static_cast<int>(skies.size()), ConstGameConfig::MAX_MAP_ID);
    EXPECT_EQ(static_cast<int>(floors.size()), ConstGameConfig::MAX_MAP_ID);
}

TEST_F(ArenaDresserTest, BeyondTheEdgeAndTheRimStandApartFromTheFloorOnEveryArena) {
    for (int id = 1; id <= ConstGameConfig::MAX_MAP_ID; ++id) {
        const ArenaTheme& theme = ArenaTheme::ForArena(id);
        float floor = Palette::Luma(theme.floor);
        // The small allowance keeps a theme that sits exactly at the contrast limit from failing
        // through float rounding.
        EXPECT_GE(std::fabs(floor - Palette::Luma(theme.Void())), ArenaTheme::EDGE_CONTRAST - 1e-4f) << id;
        EXPECT_GE(std::fabs(floor - Palette::Luma(theme.Rim())), ArenaTheme::EDGE_CONTRAST - 1e-4f) << id;
    }
    // What the camera clears to is the darkened void, not the raw sky.
    Map* map = BuildArena(4);
    ASSERT_NE(map, nullptr);
    auto* camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    // The camera exists before this call and no frame runs before the check, so Dress itself must
    // set the clear colour.
    GameObject::Create("Dresser")->AddComponent<ArenaDresser>()->Dress(*map, 4);
    EXPECT_EQ(camera->backgroundColor, ArenaTheme::ForArena(4).Void());
    EXPECT_NE(camera->backgroundColor, ArenaTheme::ForArena(4).sky) << "the ice sky is as pale as its floor";
}

TEST_F(ArenaDresserTest, ForceFieldPadAndArrowsFloatClearOfTheFloorBeneath) {
    GameObject* field = GameObject::Create("ForceField");
    // The field is 2 high and centred on its object, which puts its bottom face at y = -1.
    field->AddComponent<ForceFieldLook>()->Setup(Vector3(6, 2, 14), Vector3(0, 0, 1), Color(0.3f, 0.8f, 1));
    const float floorY = -1;  // the field's bottom face; the floor's surface and tiles end 0.06 above it
    Transform* pad = field->transform().Find("pad");
    ASSERT_NE(pad, nullptr);
    // Position is the centre and scale the full height, so half the scale leads to the lower face.
    // The pad passes if that face is at -0.88 or higher: -1, plus 0.06 for the tiles, plus a 0.06
    // gap.
    float padBottom = pad->localPosition().y - pad->localScale().y / 2;
    EXPECT_GE(padBottom - (floorY + 0.06f), 0.06f) << "closer than a 16-bit depth buffer can tell apart";
    Transform* arrow = field->transform().Find("arrow");
    ASSERT_NE(arrow, nullptr);
    float arrowBottom = arrow->localPosition().y - arrow->localScale().y / 2;
    // The same gap is asked for between the pad's upper face and the arrow's lower one.
    EXPECT_GE(arrowBottom - (pad->localPosition().y + pad->localScale().y / 2), 0.06f);
}

TEST_F(ArenaDresserTest, ForceFieldArrowsRunTheWayTheFieldPushes) {
    GameObject* field = GameObject::Create("ForceField");
    auto* look = field->AddComponent<ForceFieldLook>();
    look->Setup(Vector3(6, 2, 14), Vector3(1, 0, 0), Color(0.3f, 0.8f, 1));
    ASSERT_GT(look->ArrowCount(), 0);
    Transform* arrow = field->transform().Find("arrow");
    // Taken before any frame runs, as the starting point for the distance measured below.
    Vector3 before = arrow->localPosition();
    harness->world->RunFrames(6);  // 0.1 s: less than one arrow spacing
    Vector3 after = arrow->localPosition();
    // More than 0.1 units in 0.1 s means a speed above one unit per second. An arrow that jumped
    // back to the start of its run would give a negative difference and fail.
    EXPECT_GT(after.x - before.x, 0.1f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    // The field is 6 wide along x and centred on zero, so its edge is at 3.
    EXPECT_LE(std::fabs(after.x), 3.0f) << "an arrow left its field";
}

TEST_F(ArenaDresserTest, ABurstTakenAgainFromItsPoolReplaysWithTheSameChunks) {
    GameObject* hit = GameObject::Create("NormalHitParticles");
    auto* burst = hit->AddComponent<BurstLook>();
    burst->Setup(BurstLook::Kind::Hit, Color(1, 0.7f, 0.3f));
    int chunks = burst->ChunkCount();
    int children = hit->transform().childCount();
    // One second at 60 frames per second, by which time a hit burst must be over.
    harness->world->RunFrames(60);
    EXPECT_TRUE(burst->Finished());
    hit->SetActive(false);
    // Switching the object off and on is all it takes to replay: Setup isn't called again.
    hit->SetActive(true);
    EXPECT_FALSE(burst->Finished());
    EXPECT_EQ(burst->ChunkCount(), chunks);
    // An unchanged child count shows that the replay reused the old chunks and didn't build a
    // second set beside them.
    EXPECT_EQ(hit->transform().childCount(), children);
}

TEST_F(ArenaDresserTest, TheCameraLooksDownWithStickUpAsScreenUpAndZoomsWithTheRig) {
    GameObject* rig = GameObject::Create("CameraRig");
    auto* follow = rig->AddComponent<CameraFollow>();
    platform::Camera* camera = FollowCamera::Create(rig->transform());
    ASSERT_TRUE(camera->orthographic);
    // The origin serves as the reference point, so the checks below compare directions and don't
    // depend on where the rig stands in the view.
    Vector3 centre = camera->WorldToViewportPoint(Vector3(0));
    EXPECT_GT(camera->WorldToViewportPoint(Vector3(0, 0, 3)).y, centre.y);
    EXPECT_GT(camera->WorldToViewportPoint(Vector3(3, 0, 0)).x, centre.x);
    // A step along z must not shift the point sideways, which rules out a camera that is rolled or
    // turned.
    EXPECT_NEAR(camera->WorldToViewportPoint(Vector3(0, 0, 3)).x, centre.x, 1e-4f);
    // For a unit vector, a y below -0.5 means looking down by more than 30 degrees.
    EXPECT_LT(camera->transform().forward().y, -0.5f) << "not a top-down view";
    follow->SetOrthographicSize(13.5f);
    // The new size is set on the rig's follower and needs a frame to reach the camera.
    harness->world->RunFrames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 13.5f);
}

}  // namespace
