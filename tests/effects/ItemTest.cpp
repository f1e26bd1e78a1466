/*
 * Checks how item kinds are drawn, how waves are placed on a map and how a top collects an item.
 * The item manager draws kinds from a weighted bag that is built on the first start and kept
 * across later ones. A collected item finds the top behind the collider that touched it, gives
 * that top its effect and is counted by the manager. Some tests let physics deliver the contact,
 * while others call OnTriggerEnter directly to control how many contacts arrive and in which
 * order.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "effects/EffectsFixture.h"
#include "effects/Item.h"
#include "match/Map.h"
#include "match/SpawnPointList.h"

namespace {

class ItemTest : public EffectsFixture {
  protected:
    Item* SpawnItem(const Vector3& at, StatusEffectResource* resource) {
        GameObject* o = Instantiate(EffectTemplates::ITEM, at, Quaternion(1, 0, 0, 0));
        Item* item = o->GetComponent<Item>();
        item->Spawn(resource);
        return item;
    }

    // Builds one spawn point list whose points are child objects of it. Given no positions, the
    // map still has its list, but the list is empty.
    Map* MakeMap(const std::vector<Vector3>& points) {
        GameObject* o = GameObject::Create("map");
        Map* map = o->AddComponent<Map>();
        auto* list = GameObject::Create("points", &o->transform())->AddComponent<SpawnPointList>();
        for (const Vector3& p : points) {
            GameObject* point = GameObject::Create("point", &list->transform());
            point->transform().SetPosition(p);
            list->points.push_back(&point->transform());
        }
        map->spawnPointLists.push_back(list);
        return map;
    }

    std::vector<Item*> Items() const { return world->FindObjectsOfType<Item>(); }

    // Returns the first active effect of the type, or null if there is none, so tests can also
    // check that an effect is absent.
    StatusEffect* EffectOf(Gyro* gyro, StatusEffectType type) {
        for (StatusEffect* e : gyro->ActiveEffects())
            if (e->GetStatusEffectType() == type) return e;
        return nullptr;
    }
};

TEST_F(ItemTest, EveryRunOfTheWeightSumHoldsEachKindByItsWeight) {
    StatusEffectResource* speed = Asset("speed_up");
    StatusEffectResource* mines = Asset("land_mines");
    StatusEffectResource* circle = Asset("weapon_circle");
    // The weights add up to 4, so every four draws in a row must hold two speed-ups and one each
    // of the others.
    items->spawnWeights = {{speed, 2}, {mines, 1}, {circle, 1}};
    items->OnGameStarted();
    for (int run = 0; run < 25; ++run) {
        std::map<StatusEffectResource*, int> counts;
        // Four draws empty the bag exactly. The counts hold in all 25 runs only if it refills once
        // it is used up; independent random draws would soon miss them.
        for (int i = 0; i < 4; ++i) ++counts[items->NextItemResource()];
        EXPECT_EQ(counts[speed], 2) << "run " << run;
        EXPECT_EQ(counts[mines], 1) << "run " << run;
        EXPECT_EQ(counts[circle], 1) << "run " << run;
    }
}

TEST_F(ItemTest, StoppingAndStartingKeepsTheBagAndItsDrawState) {
    StatusEffectResource* speed = Asset("speed_up");
    StatusEffectResource* mines = Asset("land_mines");
    items->spawnWeights = {{speed, 3}, {mines, 1}};
    items->OnGameStarted();
    const auto* bag = items->TypeQueue();
    std::map<StatusEffectResource*, int> counts;
    // Two of the bag's four draws come before the stop and two after it, so the totals of 3 and 1
    // only work out if the half-used bag is kept.
    for (int i = 0; i < 2; ++i) ++counts[items->NextItemResource()];
    items->OnGameEnded();
    EXPECT_FALSE(items->IsStarted());
    items->spawnWeights = {{mines, 5}};  // too late: the bag is built once
    items->OnGameStarted();
    EXPECT_EQ(items->TypeQueue(), bag);
    // If the new weights had been taken, both of these draws would be mines and speed could reach
    // 2 at most.
    for (int i = 0; i < 2; ++i) ++counts[items->NextItemResource()];
    EXPECT_EQ(counts[speed], 3);
    EXPECT_EQ(counts[mines], 1);
}

TEST_F(ItemTest, StartingSchedulesTheFirstWaveTenToTwentySecondsAhead) {
    // The wait is random, so it is sampled 20 times. No frame runs between the start and the
    // reading, so the limits need no slack.
    for (int i = 0; i < 20; ++i) {
        items->OnGameStarted();
        float wait = items->NextSpawnTime() - Time::time();
        EXPECT_GE(wait, ItemManager::SPAWN_ITEM_MIN_INTEVAL);
        EXPECT_LE(wait, ItemManager::SPAWN_ITEM_MAX_INTEVAL);
    }
}

TEST_F(ItemTest, ShippedWeightsMakeEveryKindSpawnableAndSpeedUpTheMostCommon) {
    ASSERT_TRUE(items->LoadSpawnWeights(EffectTemplates::ITEM_SETTINGS));
    std::map<StatusEffectType, int> weights;
    for (const StatusEffectSpawnWeight& w : items->spawnWeights) {
        ASSERT_NE(w.resource, nullptr);
        EXPECT_GE(w.weight, 1);
        EXPECT_EQ(weights.count(w.resource->statusEffectType), 0u) << "each kind listed once";
        weights[w.resource->statusEffectType] = w.weight;
    }
    for (StatusEffectType t : {StatusEffectType::Stunned, StatusEffectType::LandMines,
                               StatusEffectType::WeaponCircle, StatusEffectType::SpeedUp}) {
        // Checked before the lookup below, because operator[] on a map would quietly insert a
        // weight of 0 for a missing kind.
        ASSERT_EQ(weights.count(t), 1u) << StatusEffectTypeName(t);
        if (t != StatusEffectType::SpeedUp) {
            EXPECT_GT(weights[StatusEffectType::SpeedUp], weights[t]);
        }
    }
    EXPECT_FALSE(Asset("land_mines")->prefab.empty()) << "the land-mine kind names its mine";
}

TEST_F(ItemTest, AWeightBelowOneLosesOnlyThatKind) {
    StatusEffectResource* speed = Asset("speed_up");
    StatusEffectResource* mines = Asset("land_mines");
    items->spawnWeights = {{speed, 0}, {mines, 1}};
    items->OnGameStarted();
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "count < 1"));
    // With speed dropped the bag holds a single mines entry, so five draws also take it through
    // several refills.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(items->NextItemResource(), mines);
}

TEST_F(ItemTest, AWavePlacesTwoRisingItemsAroundSpawnPoints) {
    items->spawnWeights = {{Asset("speed_up"), 1}};
    Map* map = MakeMap({Vector3(5, 0, 5)});
    items->SpawnItems(*map);
    std::vector<Item*> wave = Items();
    ASSERT_EQ(wave.size(), 2u) << "both may share the map's only point";
    for (Item* item : wave) {
        Vector3 p = item->transform().position();
        // The offset is limited on x and z separately, so items may land anywhere in a square
        // around the point, corners included.
        EXPECT_LE(std::abs(p.x - 5), items->spawnRange);
        EXPECT_LE(std::abs(p.z - 5), items->spawnRange);
        // No frame has run since the spawn, so the item is still exactly at its starting height.
        EXPECT_FLOAT_EQ(p.y, Item::SPAWN_START_HEIGHT);
        EXPECT_EQ(item->Resource(), Asset("speed_up"));
    }
    // Long enough for the rise to finish, so the final height can be compared closely.
    Seconds(0.6f);
    for (Item* item : wave) EXPECT_NEAR(item->transform().position().y, Item::SPAWN_END_HEIGHT, 1e-4f);
}

TEST_F(ItemTest, AMapWithoutSpawnPointsGetsNoItems) {
    items->spawnWeights = {{Asset("speed_up"), 1}};
    Map* map = MakeMap({});
    items->SpawnItems(*map);
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "no spawn point"));
}

TEST_F(ItemTest, ATopDrivingIntoAnItemCollectsIt) {
    Gyro* top = SpawnBareGyro(Vector3(0, 0, 0));
    // Held through a Ref, which turns false once the item is destroyed. A raw pointer could not be
    // tested after that.
    Ref<Item> item = SpawnItem(Vector3(4, 0, 0), Asset("speed_up"));
    // The item finishes rising while the top is still 4 units away, so the collecting starts only
    // with the teleport below.
    Seconds(0.6f);
    ASSERT_TRUE(item);
    Teleport(top, Vector3(4, 0, 0));
    Steps(2);
    EXPECT_FALSE(item);
    EXPECT_NE(EffectOf(top, StatusEffectType::SpeedUp), nullptr);
    EXPECT_FLOAT_EQ(top->CurrentSpeed(), 4.8f);
    EXPECT_EQ(items->ItemsPicked(), 1);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::ITEM_ACTIVE_VFX), 1);
    Seconds(2.1f);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::ITEM_ACTIVE_VFX), 0) << "the collect visual is cleaned up";
}

// Body and ring piece of one top, or two tops, can touch an item in the same physics step.
TEST_F(ItemTest, ContactsDeliveredTogetherApplyTheItemOnce) {
    Gyro* a = SpawnBareGyro(Vector3(0, 0, 0));
    Gyro* b = SpawnBareGyro(Vector3(0, 0, 5));
    // Placed well away from both tops, so physics adds no contacts and only the three calls below
    // count.
    Item* item = SpawnItem(Vector3(10, 0, 0), Asset("weapon_circle"));
    item->OnTriggerEnter(BodyOf(a));
    item->OnTriggerEnter(BodyOf(a));
    // All three calls come before the next step, while the item object still exists. The first one
    // takes the item; the repeat from the same top and the contact from the other must both do
    // nothing.
    item->OnTriggerEnter(BodyOf(b));
    Steps(1);
    EXPECT_EQ(items->ItemsPicked(), 1);
    EXPECT_EQ(CountObjectsNamed(EffectTemplates::ITEM_ACTIVE_VFX), 1);
    EXPECT_NE(EffectOf(a, StatusEffectType::WeaponCircle), nullptr);
    EXPECT_EQ(EffectOf(b, StatusEffectType::WeaponCircle), nullptr);
}

TEST_F(ItemTest, ARingPieceCollectsForItsOwnerAndALoosePieceDoesNothing) {
    Gyro* top = SpawnGyro(Vector3(0, 0, 0));
    ASSERT_FALSE(top->weaponControl->Units().empty());
    WeaponUnit* ringPiece = top->weaponControl->Units().front();
    WeaponUnit* loose = SpawnLoosePiece(Vector3(20, 0, 0));

    Ref<Item> first = SpawnItem(Vector3(10, 0, 10), Asset("weapon_circle"));
    first->OnTriggerEnter(ColliderOf(loose));
    Steps(1);
    EXPECT_TRUE(first) << "a loose piece leaves the item where it is";
    // A loose piece has no owner, which is an ordinary situation and not a broken link, so nothing
    // may be logged.
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);

    first->OnTriggerEnter(ColliderOf(ringPiece));
    Steps(1);
    EXPECT_FALSE(first);
    EXPECT_NE(EffectOf(top, StatusEffectType::WeaponCircle), nullptr);
}

TEST_F(ItemTest, ContactsWithoutTheirLinksAreReportedAndIgnored) {
    struct Case {
        int layer;
        const char* name;
        const char* error;  // nullptr: silently ignored
    };
    // The layer decides which link is looked up: a Gyro further up the parents for a body, a
    // WeaponUnit for a ring piece, and nothing for other layers. The objects made below have only
    // a collider, so either lookup fails.
    const Case cases[] = {
        {Layers::Gyro(), "strayBody", "Failed to find Gyro component in parent: strayBody"},
        {Layers::Weapon(), "strayBlade", "Failed to get component WeaponUnit: strayBlade"},
        {Layers::Ground(), "floorTile", nullptr},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the floor tile expects no errors at all and the cases
        // before it log some.
        log.sink().Clear();
        Ref<Item> item = SpawnItem(Vector3(10, 0, 10), Asset("weapon_circle"));
        GameObject* other = GameObject::Create(c.name);
        other->SetLayer(c.layer);
        auto* collider = other->AddComponent<SphereCollider>();
        item->OnTriggerEnter(*collider);
        if (c.error) {
            EXPECT_TRUE(log->Contains(platform::LogLevel::Error, c.error)) << c.name;
        } else {
            EXPECT_EQ(log->Count(platform::LogLevel::Error), 0) << c.name;
        }
        Steps(1);
        EXPECT_TRUE(item) << c.name;
        Destroy(item->gameObject().transform().root()->gameObject().IsDestroyed() ? nullptr
                                                                                  : &item->gameObject());
        Destroy(other);
        Steps(1);
    }
    EXPECT_EQ(items->ItemsPicked(), 0);
}

}  // namespace
