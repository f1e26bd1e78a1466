// The shipped arena files: each one builds, and its spawn points and weapon regions sit where a top
// can stand, with room to spare.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/ArenaLoader.h"
#include "match/ConstGameConfig.h"
#include "match/Layers.h"
#include "match/Map.h"
#include "match/MovingObject.h"
#include "match/RotateY.h"
#include "match/SpawnPointList.h"
#include "platform/Engine.h"
#include "platform/resources/Content.h"
#include "platform/resources/Resources.h"

namespace {

// A spawn point keeps this much floor around it in every direction: a top's body plus a short shove.
constexpr float SPAWN_MARGIN = 3.0f;
// Two tops of one field never start closer than this (bodies of radius 0.5 with an empty ring around).
constexpr float SPAWN_SPACING = 3.0f;
// The lowest floor top may sit no closer than this above the death height, so a top that leaves the
// floor is clearly falling before it dies.
constexpr float DEATH_DEPTH = 3.0f;

class ArenaContentTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        world = std::make_unique<World>();
        Layers::DefineProjectLayers();
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        std::optional<std::string> text = platform::Resources::LoadText(ArenaLoader::FileNameOf(GetParam()));
        ASSERT_TRUE(text.has_value());
        ArenaLoader::BuildArenaFromText(*text, ArenaLoader::FileNameOf(GetParam()));
        map = world->FindObjectOfType<Map>();
        ASSERT_NE(map, nullptr);
        for (auto* box : world->FindObjectsOfType<platform::BoxCollider>()) {
            if (box->gameObject().layer() == Layers::Ground()) floors.push_back(box);
            if (box->gameObject().GetComponent<MovingObject>()) obstacles.push_back(box);
        }
        ASSERT_FALSE(floors.empty());
    }
    void TearDown() override { world.reset(); }

    static bool Inside(const platform::BoxCollider& box, const Vector3& point, float shrink) {
        Vector3 local = box.transform().InverseTransformPoint(point);
        Vector3 half = box.size() * 0.5f;
        return std::abs(local.x) <= half.x - shrink && std::abs(local.z) <= half.z - shrink;
    }
    // Whether a top standing at `point` would touch the obstacle `box` before it starts to move; a
    // spinning one is taken as the whole disc it sweeps.
    static bool Touches(const platform::BoxCollider& box, const Vector3& point) {
        constexpr float clearance = 1.0f;
        if (!box.gameObject().GetComponent<RotateY>()) return Inside(box, point, -clearance);
        Vector3 d = point - box.transform().position();
        d.y = 0;
        float reach = 0.5f * std::hypot(box.size().x, box.size().z);
        return glm::length(d) < reach + clearance;
    }
    bool OverFloor(const Vector3& point) const {
        for (auto* box : floors)
            if (Inside(*box, point, 0)) return true;
        return false;
    }
    // The centre and a ring of points `radius` around it all lie over some floor. Floors overlap, so a
    // disc across two of them counts as long as no part of it hangs over the void.
    bool DiscOverFloor(const Vector3& centre, float radius) const {
        if (!OverFloor(centre)) return false;
        for (int i = 0; i < 16; ++i) {
            float a = static_cast<float>(i) * 3.14159265f / 8.0f;
            if (!OverFloor(centre + Vector3(std::cos(a), 0, std::sin(a)) * radius)) return false;
        }
        return true;
    }

    std::unique_ptr<World> world;
    Map* map = nullptr;
    std::vector<platform::BoxCollider*> floors;
    std::vector<platform::BoxCollider*> obstacles;
};

TEST(ArenaFilesTest, EveryArenaFilePassesTheLoaderChecks) {
    platform::Content::SetRoot(GYRO_CONTENT_DIR);
    EXPECT_THAT(ArenaLoader::ValidateAll(), ::testing::IsEmpty());
}

TEST_P(ArenaContentTest, DeathHeightLiesWellBelowEveryFloor) {
    for (auto* box : floors) {
        float top = box->transform().position().y + box->size().y * 0.5f;
        EXPECT_LE(map->GetDeathY(), top - DEATH_DEPTH) << box->gameObject().name();
    }
}

TEST_P(ArenaContentTest, SpawnPointsStandOnTheFloorApartAndClearOfObstacles) {
    ASSERT_FALSE(map->spawnPointLists.empty());
    for (size_t l = 0; l < map->spawnPointLists.size(); ++l) {
        const std::vector<Transform*>& points = map->spawnPointLists[l]->points;
        SCOPED_TRACE("spawn list " + std::to_string(l));
        EXPECT_GE(points.size(), static_cast<size_t>(ConstGameConfig::MAX_PLAYER_COUNT));
        for (size_t i = 0; i < points.size(); ++i) {
            Vector3 p = points[i]->position();
            std::string where =
                "point " + std::to_string(i) + " at " + std::to_string(p.x) + "," + std::to_string(p.z);
            EXPECT_TRUE(DiscOverFloor(p, SPAWN_MARGIN)) << where;
            for (auto* box : obstacles)
                EXPECT_FALSE(Touches(*box, p)) << where << " touches " << box->gameObject().name();
            for (size_t k = i + 1; k < points.size(); ++k) {
                Vector3 d = points[k]->position() - p;
                d.y = 0;
                EXPECT_GE(glm::length(d), SPAWN_SPACING) << where << " and point " << k;
            }
        }
    }
}

TEST_P(ArenaContentTest, WeaponRegionsLieWhollyOnTheFloor) {
    ASSERT_FALSE(map->weaponSpawnRegions.empty());
    for (size_t i = 0; i < map->weaponSpawnRegions.size(); ++i) {
        Transform* region = map->weaponSpawnRegions[i];
        EXPECT_TRUE(DiscOverFloor(region->position(), region->localScale().x * 0.5f)) << "region " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryArena, ArenaContentTest, ::testing::Range(1, ConstGameConfig::MAX_MAP_ID + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "map_" + std::to_string(info.param);
                         });

}  // namespace
