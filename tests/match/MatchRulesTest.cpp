// Rules of the match that stand on their own: bot difficulty by rank, the reward of a place, the
// ranking's book-keeping, and the pieces of an arena.
#include <cmath>
#include <set>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "bots/EasyBotGyro.h"
#include "combat/PlayerGyro.h"
#include "match/ClockHand.h"
#include "match/ConstGameConfig.h"
#include "match/ForceField.h"
#include "match/Map.h"
#include "match/MatchFixture.h"
#include "match/PathMover.h"
#include "match/RankingEntry.h"
#include "match/RotateY.h"
#include "match/SpawnPointList.h"
#include "platform/physics/Collision.h"

namespace {

using BotClass = GameManager::BotClass;

// The cases close in on the draw at which the class changes. For rank 11 it lies between 0.63 and
// 0.65, with Easy below and Normal above. For rank 21 it lies between 0.51 and 0.53, and for rank
// 30 between 0.69 and 0.71, with Hard below and Normal above. Ranks 10 and 11, and 20 and 21,
// stand on either side of a change of rule.
TEST(BotClassTest, RankAndDrawChooseTheDifficulty) {
    struct Case {
        int rank;
        float u;
        BotClass expected;
    };
    const Case cases[] = {
        {1, 0.99f, BotClass::Easy},    {10, 1.0f, BotClass::Easy},  {11, 0.63f, BotClass::Easy},
        {11, 0.65f, BotClass::Normal}, {20, 0.99f, BotClass::Easy}, {21, 0.51f, BotClass::Hard},
        {21, 0.53f, BotClass::Normal}, {30, 0.69f, BotClass::Hard}, {30, 0.71f, BotClass::Normal},
        {45, 0.99f, BotClass::Hard},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::ChooseBotClass(c.rank, c.u), c.expected) << "rank " << c.rank << " u " << c.u;
}

class MatchRulesTest : public MatchFixture {};

TEST_F(MatchRulesTest, BonusIsThePlaceBonusPlusTenPerKill) {
    struct Case {
        int place, kills;
    };
    for (Case c : {Case{1, 3}, Case{1, 0}, Case{4, 2}, Case{8, 7}}) {
        RankingEntry entry(c.place, 0, "x", c.kills, true, true);
        EXPECT_EQ(entry.GetBonusNubmer(), DataHelper::GetBonusEntry(c.place).bonus + 10 * c.kills)
            << "place " << c.place;
    }
    // The loop reads the place bonus from the same table as the code under test, so this line pins
    // real numbers: 120 for first place and 30 for three kills make 150.
    EXPECT_EQ(RankingEntry(1, 0, "x", 3, true, true).GetBonusNubmer(), 120 + 30);
}

// For a player of rank 1 the lower bound is max(1 - 8, 0) + 1 = 1, so no bot falls below rank 1.
// For rank 30 it is 22 + 1 = 23.
TEST_F(MatchRulesTest, BotsOfALowRankedPlayerAreEasyAndRanksStayWithinEightOfThePlayer) {
    struct Case {
        int playerRank, low, high;
        bool onlyEasy;
    };
    for (Case c : {Case{1, 1, 9, true}, Case{30, 22, 36, false}}) {
        SCOPED_TRACE(c.playerRank);
        TearDown();
        SetUp();
        // Has to come after SetUp, which resets the run, and before LoadMatch, which creates the
        // bots around this rank.
        PlayerData::Instance().rank = c.playerRank;
        LoadMatch();
        // The upper bound also stops at the highest rank in the table, which may be lower than the
        // one in the case.
        int high = std::min(c.high, DataHelper::GetMaxPlayerRank());
        for (int i = 1; i < 8; ++i) {
            EXPECT_GE(Bot(i)->Rank(), std::max(c.playerRank - 8, 0) + 1);
            EXPECT_LE(Bot(i)->Rank(), high);
            EXPECT_EQ(Bot(i)->GetComponent<PlayerGyro>(), nullptr);
            EXPECT_TRUE(Bot(i)->isBot);
            // For the higher rank the class depends on the draw, so it is left unchecked there.
            if (c.onlyEasy) {
                EXPECT_NE(Bot(i)->GetComponent<EasyBotGyro>(), nullptr);
            }
        }
        EXPECT_NE(Player()->GetComponent<PlayerGyro>(), nullptr);
    }
}

TEST_F(MatchRulesTest, ConfirmRankWithNoPlaceLeftLogsAndChangesNothing) {
    LoadMatch();
    StartMatch();
    // Seven deaths fill places 8 to 2, with bot 7 in place 8 and bot 1 in place 2. No frame runs
    // afterwards, so the player's first place is confirmed by hand in the next step.
    for (int i = 7; i >= 1; --i) Bot(i)->Die();
    ranking->ConfirmRank(Player());
    ASSERT_EQ(ranking->PlayerRank(), 1);
    // A copy, so that later changes to the live list show up in the comparison.
    std::vector<RankingEntry> before = ranking->Result();
    // All eight places are taken now. The extra call must log an error and neither overwrite an
    // entry nor touch the player's rank.
    ranking->ConfirmRank(Bot(3));
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "Rank not right"));
    ASSERT_EQ(ranking->Result().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ranking->Result()[i].playerId, before[i].playerId);
    EXPECT_EQ(ranking->PlayerRank(), 1);
}

TEST_F(MatchRulesTest, PlacesTakenAfterTheEndAreNotRanked) {
    LoadMatch();
    StartMatch();
    gm->OnTimeIsUp();
    ASSERT_EQ(gm->CurrentState(), GameState::GameEnded);
    std::vector<RankingEntry> before = ranking->Result();
    // Finishing after the end must not fill a place that the end of the match left open, nor clear
    // one that it filled.
    Bot(2)->FinishGame();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ranking->Result()[i].isValid, before[i].isValid);
}

TEST_F(MatchRulesTest, WeaponRegionsAreUsedInCyclesAndPiecesLandInsideTheDiscAtItsHeight) {
    GameObject* root = GameObject::Create("Map");
    Map* map = world
                   ->Build([&] {
                       Map* m = root->AddComponent<Map>();
                       for (int i = 0; i < 3; ++i) {
                           GameObject* r = GameObject::Create("Region", &root->transform());
                           r->transform().SetPosition(Vector3(100.0f * static_cast<float>(i), 2, 0));
                           // The scale is the diameter of the region, so pieces may land up to 5
                           // from its centre.
                           r->transform().SetLocalScale(Vector3(10, 1, 10));
                           m->weaponSpawnRegions.push_back(&r->transform());
                       }
                       return root;
                   })
                   ->GetComponent<Map>();
    // Three draws must use three different regions before one comes round again. Four cycles show
    // that this still holds once the regions have been used up and the choice starts over.
    for (int cycle = 0; cycle < 4; ++cycle) {
        std::set<int> used;
        for (int k = 0; k < 3; ++k) {
            Vector3 p = map->GetRandomWeaponSpawnPosition();
            // Regions lie 100 apart and reach 5 to each side, so rounding gives back the index: x
            // = 203 becomes 2.03 and then 2.
            int region = static_cast<int>(std::lround(p.x / 100.0f));
            used.insert(region);
            Vector3 centre(100.0f * static_cast<float>(region), 2, 0);
            // The small allowance covers float rounding for a point on the very edge of the disc.
            EXPECT_LE(math::Distance(p, centre), 5.0f + 1e-4f);
            EXPECT_FLOAT_EQ(p.y, 2.0f);
        }
        EXPECT_EQ(used.size(), 3u) << "cycle " << cycle;
    }
}

TEST_F(MatchRulesTest, RotateYWrapsIntoTheHalfOpenCircle) {
    GameObject* o = GameObject::Create("Spinner");
    o->transform().SetLocalEulerAngles(Vector3(0, 170, 0));
    auto* spin = o->AddComponent<RotateY>();
    spin->target = &o->transform();
    spin->speed = 60;
    // A frame of zero length lets the component start before the timed part, so the half second
    // that follows is spent turning.
    Frames(1, 0.0f);
    Seconds(0.5f);
    // 170 degrees plus 60 per second for half a second is 200, which is the same heading as -160.
    // DeltaAngle measures round the circle, so either way of writing the angle passes.
    EXPECT_NEAR(math::DeltaAngle(o->transform().localEulerAngles().y, -160.0f), 0.0f, 0.2f);
}

TEST_F(MatchRulesTest, ObstaclesWaitForTheCountdownThenMove) {
    GameObject* o = world->Build([] {
        GameObject* block = GameObject::Create("Block");
        auto* mover = block->AddComponent<PathMover>();
        mover->waypoints = {Vector3(0), Vector3(10, 0, 0)};
        mover->speed = 2;
        mover->pingPong = true;
        auto* hand = block->AddComponent<ClockHand>();
        hand->target = &block->transform();
        auto* moving = block->AddComponent<MovingObject>();
        // MovingObject holds these two back until the start signal; a component missing from this
        // list would not be under its control.
        moving->relatedComponets = {mover, hand};
        return block;
    });
    Seconds(1);
    EXPECT_FLOAT_EQ(o->transform().position().x, 0.0f);
    // Stands in for the end of the countdown and reaches every MovingObject through the static
    // event.
    MovingObject::StartMovingAllObjects();
    Seconds(1);
    // One second at speed 2 gives x = 2. The second before the signal must not count, or x would
    // be near 4.
    EXPECT_NEAR(o->transform().position().x, 2.0f, 0.1f);
    EXPECT_NEAR(o->transform().localEulerAngles().y, 12.0f, 0.5f);
    Seconds(5);
    // Six seconds at speed 2 make 12 units: 10 to the far waypoint and 2 on the way back, which
    // leaves x at 8.
    EXPECT_NEAR(o->transform().position().x, 8.0f, 0.1f);
}

// The push goes against the horizontal part of the contact normal. A normal of (0, 0.5, -2) loses
// its height and is turned round, which gives (0, 0, 1). For (0, -1, 0) nothing is left after the
// height is dropped, and normalising a zero vector would give NaN, so that case must push nowhere.
TEST_F(MatchRulesTest, ObstacleBouncesATopAwayAndAHeadOnContactFromAboveGivesNoNaN) {
    GameObject* block = GameObject::Create("Block");
    auto* moving = block->AddComponent<MovingObject>();
    moving->bouncePower = 1000;
    struct Case {
        Vector3 normal;      // as the obstacle sees the contact
        Vector3 pushedAway;  // the horizontal way the top must go, zero for none
    };
    // Makes the diagonal directions unit length, which the dot product below relies on.
    const float s = std::sqrt(0.5f);
    for (Case c :
         {Case{Vector3(0, -1, 0), Vector3(0)}, Case{Vector3(1, 0, 0), Vector3(-1, 0, 0)},
          Case{Vector3(0, 0.5f, -2), Vector3(0, 0, 1)}, Case{Vector3(s, -0.2f, s), Vector3(-s, 0, -s)}}) {
        SCOPED_TRACE(::testing::Message()
                     << "normal " << c.normal.x << "," << c.normal.y << "," << c.normal.z);
        // A top with a body of its own, floating, so that only the obstacle's push moves it.
        GameObject* object = GameObject::Create("Top");
        object->SetLayer(Layers::Gyro());
        // The body and collider are added before the Gyro, and the ASSERT below checks that the
        // top uses this very body; otherwise the velocity read later would say nothing about the
        // push.
        auto* body = object->AddComponent<platform::Rigidbody>();
        body->SetUseGravity(false);
        object->AddComponent<platform::SphereCollider>()->SetRadius(0.5f);
        Gyro* top = object->AddComponent<Gyro>();
        top->weaponControl = GameObject::Create("Ring", &object->transform())->AddComponent<WeaponControl>();
        top->weaponControl->owner = top;
        ASSERT_EQ(top->rigidbody(), body);

        // The contact is made up and passed in directly, so the normal is exactly the one in the
        // case and not whatever a real collision would give.
        platform::Collision hit;
        hit.gameObject = object;
        platform::ContactPoint contact;
        contact.normal = c.normal;
        hit.contacts.push_back(contact);
        moving->OnCollisionEnter(hit);
        EXPECT_TRUE(top->IsBouncing());
        // Three frames give the physics time to turn the push into velocity.
        Seconds(0.05f);
        const Vector3 v = body->velocity();
        // Checked before the direction, so that a NaN is reported as one and not as a failed
        // comparison.
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << "NaN velocity";
        const Vector3 push(v.x, 0, v.z);
        if (glm::length(c.pushedAway) == 0) {
            EXPECT_LT(glm::length(push), 1e-3f) << "a contact from straight above pushes nowhere";
        } else {
            ASSERT_GT(glm::length(push), 1.0f) << "the obstacle must push the top away";
            // Both vectors have length 1, so the dot product is the cosine of the angle between
            // them; 0.999 allows about 2.5 degrees.
            EXPECT_GT(glm::dot(push / glm::length(push), c.pushedAway), 0.999f)
                << "pushed along " << push.x << "," << push.z;
        }
        Destroy(object);
        // Lets the destroyed top leave the world before the next one is created in the same spot.
        Frames(1);
    }
    // On the layer of the tops but without a Gyro: the contact must end in a logged error and not
    // in a null access.
    GameObject* stranger = GameObject::Create("Stranger");
    stranger->SetLayer(Layers::Gyro());
    platform::Collision hit;
    hit.gameObject = stranger;
    moving->OnCollisionEnter(hit);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "Failed to find componet Gyro! Stranger"));
}

TEST_F(MatchRulesTest, ForceFieldPushesEachTopInsideOncePerStepAlongItsDirection) {
    GameObject* fieldObject = GameObject::Create("ForceField");
    auto* box = fieldObject->AddComponent<platform::BoxCollider>();
    // Centred on the origin, the field reaches from -10 to 10 in x and z, so a body at x = 40 is
    // well outside.
    box->SetSize(Vector3(20, 4, 20));
    box->SetIsTrigger(true);
    auto* field = fieldObject->AddComponent<ForceField>();
    field->forceDirection = Vector3(0, 0, 1);
    field->forceStrength = 30;

    // Floating bodies: only the field moves them. The second has two colliders and must still be pushed
    // once per step; the third is outside the field; the fourth is inside but not a top.
    auto makeBody = [](const char* name, Vector3 at, int layer, int colliders) {
        GameObject* o = GameObject::Create(name);
        o->SetLayer(layer);
        o->transform().SetPosition(at);
        auto* body = o->AddComponent<platform::Rigidbody>();
        body->SetUseGravity(false);
        o->AddComponent<platform::SphereCollider>()->SetRadius(0.3f);
        if (colliders > 1) {
            // The second collider sits on a child but belongs to the same body, so the field can
            // meet this top twice in one step.
            GameObject* extra = GameObject::Create("Extra", &o->transform());
            // The child has to carry the layer too, or its collider would be passed over and the
            // double contact would not be tested.
            extra->SetLayer(layer);
            extra->AddComponent<platform::SphereCollider>()->SetRadius(0.3f);
        }
        return body;
    };
    // The three bodies inside the field start at x = -4, 4 and 0 and are pushed along z, so none
    // runs into another and spoils the velocities.
    platform::Rigidbody* single = makeBody("Single", Vector3(-4, 0, -3), Layers::Gyro(), 1);
    platform::Rigidbody* twice = makeBody("Twice", Vector3(4, 0, -3), Layers::Gyro(), 2);
    platform::Rigidbody* outside = makeBody("Outside", Vector3(40, 0, 0), Layers::Gyro(), 1);
    platform::Rigidbody* other = makeBody("Other", Vector3(0, 0, -6), Layers::Obstacle(), 1);

    Seconds(0.2f);
    const Vector3 v = single->velocity();
    EXPECT_GT(v.z, 1.0f) << "pushed along the field's direction";
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.y, 0, 1e-3f);
    // The single top is the measure here: a push for each collider would give this one about twice
    // its speed.
    EXPECT_NEAR(twice->velocity().z, v.z, 1e-3f) << "a top with two colliders is pushed once";
    EXPECT_LT(glm::length(outside->velocity()), 1e-3f);
    // This body is inside the field but on the obstacle layer, so the layer decides who is pushed,
    // not the position alone.
    EXPECT_LT(glm::length(other->velocity()), 1e-3f);
}

TEST_F(MatchRulesTest, EveryArenaHasFloorsADeathPlaneBelowAndDistinctSpawnPointsOverTheFloor) {
    EXPECT_TRUE(ArenaLoader::ValidateAll().empty());
    for (int id = 1; id <= ConstGameConfig::MAX_MAP_ID; ++id) {
        SCOPED_TRACE(id);
        // SetUp has registered the arena scenes under these names. Loading one replaces the scene
        // before it, so the Map found next is the one of this arena.
        world->LoadSceneNow("map_" + std::to_string(id));
        Map* map = world->FindObjectOfType<Map>();
        ASSERT_NE(map, nullptr);
        EXPECT_GE(map->spawnPointLists.size(), 3u);
        EXPECT_FALSE(map->weaponSpawnRegions.empty());
        std::vector<platform::BoxCollider*> floors;
        for (auto* box : world->FindObjectsOfType<platform::BoxCollider>())
            if (box->gameObject().layer() == Layers::Ground()) floors.push_back(box);
        ASSERT_FALSE(floors.empty());
        for (SpawnPointList* list : map->spawnPointLists) {
            EXPECT_GE(list->points.size(), 8u);
            std::set<std::pair<float, float>> spots;
            for (Transform* p : list->points) {
                spots.insert({p->position().x, p->position().z});
                bool over = false;
                for (auto* box : floors) {
                    // Measured in the floor's own space, so a turned floor is judged along its own
                    // sides.
                    Vector3 local = box->transform().InverseTransformPoint(p->position());
                    // Half a unit is taken off each side for the body of a top: a floor 5 wide
                    // accepts points up to 2 from its middle.
                    Vector3 half = box->size() * 0.5f - Vector3(0.5f, 0, 0.5f);
                    // One floor has to hold the point with its margin; the rest may lie elsewhere.
                    over = over || (std::abs(local.x) <= half.x && std::abs(local.z) <= half.z);
                }
                EXPECT_TRUE(over) << p->position().x << "," << p->position().z;
                EXPECT_GT(p->position().y, map->GetDeathY());
            }
            // The set drops repeated positions, so equal sizes prove that the points are distinct.
            EXPECT_EQ(spots.size(), list->points.size());
        }
    }
}

// A sound arena with `patch` merged over it; a member patched to null is left out.
std::string ArenaWith(const char* patch) {
    // The floor is centred at -0.5 and is 1 high, so its top lies at 0 and the death height of -5
    // is below it. A patch that sets deathY to 1 breaks that rule and nothing else.
    nlohmann::json arena =
        nlohmann::json::parse(R"({"deathY": -5, "floors": [{"position":[0,-0.5,0],"size":[5,1,5]}],
                                                    "spawnLists": [[[0,0,0]]], "weaponRegions": [{"position":[0,0,0]}]})");
    // A merge patch replaces a list as a whole and does not join its entries, so a patch for
    // `floors` has to give the complete list.
    arena.merge_patch(nlohmann::json::parse(patch));
    return arena.dump();
}

// Each text spoils one thing in a sound arena, so the message can be tied to that one problem. The
// loader must name both the file and the entry, and leave the world without a Map.
TEST_F(MatchRulesTest, DamagedArenaFileNamesTheFileAndBuildsNothing) {
    struct Case {
        std::string text;
        const char* problem;
    };
    // 1e300 and -1e39 are valid JSON numbers and fit a double, but not a float, whose largest
    // value is about 3.4e38. 2e5 fits a float and is refused because it is above the limit of
    // 100000.
    std::vector<Case> all = {
        {"{ not json", "is not JSON"},
        {ArenaWith(R"({"floors": []})"), "floors must not be empty"},
        {ArenaWith(R"({"deathY": 1})"), "deathY must lie below every floor"},
        {ArenaWith(R"({"floors": [{"position":[0,-0.5,0],"size":[5,1]}]})"),
         "floors[0].size must be three numbers"},
        // Beyond a float it would become infinity; far beyond the arena it breaks the physics.
        {ArenaWith(R"({"floors": [{"position":[1e300,-0.5,0],"size":[5,1,5]}]})"),
         "floors[0].position[0] must be a number from -100000 to 100000"},
        {ArenaWith(R"({"deathY": -1e39})"), ".deathY must be a number"},
        {ArenaWith(R"({"weaponRegions": [{"position":[0,0,0], "diameter": 2e5}]})"),
         "weaponRegions[0].diameter must be a number"},
        {ArenaWith(R"({"weaponRegions": []})"), "weaponRegions must not be empty"},
        {ArenaWith(R"({"weaponRegions": null})"), ".weaponRegions is missing"},
        // The optional lists may be left out, but what is there is read as strictly.
        {ArenaWith(R"({"obstacles": [5]})"), "obstacles[0] must be an object"},
        {ArenaWith(R"({"forceFields": {}})"), "forceFields must be a list"},
        {ArenaWith(R"({"clockHands": [{"pivot":[0,0,0],"length":-1}]})"),
         "clockHands[0].length must be above 0"},
    };
    // Every list is bounded: tens of thousands of obstacles cost seconds per frame.
    std::string crowded = R"({"obstacles": [)";
    // 1001 entries are one more than the limit. The comma goes before every entry but the first,
    // which keeps the text valid JSON, so the count is what gets refused.
    for (int i = 0; i < 1001; ++i)
        crowded += std::string(i ? "," : "") + R"({"position":[0,1,0],"size":[1,1,1]})";
    crowded += "]}";
    all.push_back({ArenaWith(crowded.c_str()), "obstacles holds 1001 entries, at most 1000 are allowed"});
    for (const Case& c : all) {
        try {
            ArenaLoader::BuildArenaFromText(c.text, "arenas/map_9.json");
            // Reached when the loader throws nothing. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ArenaLoader::ArenaFileError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("arenas/map_9.json")) << c.text;
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.problem)) << c.text;
        }
    }
    // Checked once after all the cases: a Map built by any of them before its error was found
    // would still be in the world.
    EXPECT_EQ(world->FindObjectOfType<Map>(), nullptr);
}

}  // namespace
