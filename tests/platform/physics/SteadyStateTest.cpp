#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btHashedSimplePairCache.h>
#include <btBulletCollisionCommon.h>

#include <functional>
#include <new>
#include <string_view>

#include "PhysicsFixture.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TriggerGroup.h"

// Counts heap allocations while a test asks for it.
#include "support/AllocationCounter.h"

namespace physics_test {
namespace {

// The counter sees every way the process can take memory, Bullet's included:
// a form it missed would let a steady-state test pass while frames allocate.
TEST(AllocationCounterTest, CountsEveryFormOfAllocationOnce) {
    struct Case {
        const char* form;
        std::function<void()> run;
    };
    // volatile: the compiler may not drop a pair it can see through.
    static void* volatile sink = nullptr;
    const Case cases[] = {
        {"malloc",
         [] {
             sink = std::malloc(24);
             std::free(sink);
         }},
        {"calloc",
         [] {
             sink = std::calloc(3, 8);
             std::free(sink);
         }},
        {"realloc from nothing",
         [] {
             sink = std::realloc(nullptr, 40);
             std::free(sink);
         }},
        {"aligned_alloc",
         [] {
             sink = std::aligned_alloc(64, 128);
             std::free(sink);
         }},
        {"posix_memalign",
         [] {
             void* p = nullptr;
             if (posix_memalign(&p, 64, 100) == 0) sink = p;
             std::free(sink);
         }},
        {"new",
         [] {
             sink = new int(3);
             delete static_cast<int*>(sink);
         }},
        {"new[]",
         [] {
             sink = new int[7];
             delete[] static_cast<int*>(sink);
         }},
        {"nothrow new",
         [] {
             sink = new (std::nothrow) int(1);
             delete static_cast<int*>(sink);
         }},
        {"aligned new",
         [] {
             struct alignas(64) Wide {
                 float v[16];
             };
             sink = new Wide;
             delete static_cast<Wide*>(sink);
         }},
        // A size Bullet has not asked for before: no kept block to reuse.
        {"Bullet",
         [] {
             sink = btAlignedAlloc(48 << 20, 16);
             btAlignedFree(sink);
         }},
    };
    for (const Case& c : cases) {
        g_allocations = 0;
        g_counting = true;
        c.run();
        g_counting = false;
        EXPECT_EQ(g_allocations, 1u) << c.form;
    }
}

// Blocks Bullet gives back serve its next requests of the same size, so
// shapes and bodies made again after a piece changes hands cost no heap.
TEST(AllocationCounterTest, BulletReusesTheBlocksItGaveBack) {
    std::vector<void*> blocks;
    for (size_t size : {40, 200, 5000}) blocks.push_back(btAlignedAlloc(static_cast<int>(size), 16));
    for (void* p : blocks) btAlignedFree(p);
    g_allocations = 0;
    g_counting = true;
    for (int round = 0; round < 3; ++round) {
        auto* shape = new btBoxShape(btVector3(1, 2, 3));
        void* a = btAlignedAlloc(40, 16);
        void* b = btAlignedAlloc(200, 16);
        void* c = btAlignedAlloc(4900, 16);
        btAlignedFree(c);
        btAlignedFree(b);
        btAlignedFree(a);
        delete shape;
        if (round == 0) g_allocations = 0;  // the box's own first block
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0u);
}

// Once a scene has settled, stepping it allocates nothing: no garbage per
// step from thousands of trigger pairs, contacts and callbacks.
TEST_F(PhysicsFixture, SteadyStepsDoNotAllocate) {
    GameObject* ground = Object("ground");
    Box(ground, {20, 1, 20});
    GameObject* ball = Object("ball", {0, 1, 0});
    Body(ball, false);
    Sphere(ball, 0.5f);
    ball->AddComponent<ContactLog>();
    GameObject* ring = Object("ring", {0, 0.5f, 0});
    ring->AddComponent<TriggerGroup>();
    for (int i = 0; i < 40; ++i) {
        float a = i * 9.0f * math::kDeg2Rad;
        KinematicTrigger("piece", {1.5f * std::sin(a), 0, 1.5f * std::cos(a)}, &ring->transform());
    }
    KinematicTrigger("loose", {1.5f, 0.5f, 0});
    g_events = nullptr;  // the log itself would allocate
    Steps(30);
    // A full turn first: the buffers grow to what the turn needs, once.
    auto turn = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            ring->transform().SetLocalRotation(ring->transform().localRotation() * math::Euler(0, 10, 0));
            physics->FixedStep(0.02f);
        }
    };
    turn(36);
    g_allocations = 0;
    g_counting = true;
    turn(36);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(physics->lastStep().triggerPairs, 0u);
}

// Counts its callbacks; unlike ContactLog it keeps nothing, so it never allocates.
class Tally : public Component {
  public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnCollisionEnter(const Collision&) override { ++hits; }
    int enters = 0, hits = 0;
};

// A match in small: pieces change rings, get knocked loose (a dynamic body
// with a solid collider), land and are picked up again (kinematic trigger);
// a top's body goes off and on; game code asks for nearby colliders. Once a
// full round has run, further rounds allocate nothing.
TEST_F(PhysicsFixture, PiecesChangingRingsAndBodiesGoingOffAndOnDoNotAllocate) {
    GameObject* ground = Object("ground", {0, -0.5f, 0});
    Box(ground, {40, 1, 40});
    GameObject* top = Object("top", {0, 0.5f, 0});
    Rigidbody* topBody = Body(top, false);
    Sphere(top, 0.5f);
    Tally* topTally = top->AddComponent<Tally>();
    GameObject* shield = Object("shield", {0, 0, 0}, &top->transform());
    Sphere(shield, 1.2f, true);
    GameObject* rings[2] = {Object("ringA", {0, 0.5f, 0}), Object("ringB", {2.5f, 0.5f, 0})};
    std::vector<GameObject*> pieces;
    for (GameObject* ring : rings) {
        ring->AddComponent<TriggerGroup>();
        for (int i = 0; i < 24; ++i) {
            float a = i * 15.0f * math::kDeg2Rad;
            GameObject* piece =
                Object("piece", {1.5f * std::sin(a), 0, 1.5f * std::cos(a)}, &ring->transform());
            Body(piece, true);
            Box(piece, Vector3(1), true);
            piece->AddComponent<Tally>();
            pieces.push_back(piece);
        }
    }
    GameObject* loose = pieces[3];
    Rigidbody* looseBody = loose->GetComponent<Rigidbody>();
    BoxCollider* looseBox = loose->GetComponent<BoxCollider>();
    Steps(10);

    std::vector<Collider*> nearby;
    size_t pairs = 0, enters = 0, found = 0;
    auto round = [&](int r) {
        for (int i = 0; i < 60; ++i) {
            for (GameObject* ring : rings)
                ring->transform().SetLocalRotation(ring->transform().localRotation() * math::Euler(0, 7, 0));
            // A piece is collected by the other ring, and later given back.
            if (i == 5 || i == 35) {
                GameObject* moving = pieces[(r % 4) * 5 + 10];
                Transform* to = moving->transform().parent() == &rings[0]->transform()
                                    ? &rings[1]->transform()
                                    : &rings[0]->transform();
                moving->transform().SetParent(to, true);
            }
            // Knocked loose: off the ring, a solid body in flight.
            if (i == 10) {
                loose->transform().SetParent(nullptr, true);
                looseBody->SetIsKinematic(false);
                looseBox->SetIsTrigger(false);
                looseBody->SetVelocity({1, 2, 0});
            }
            // Landed: a lying trigger again, then picked up by a ring.
            if (i == 40) {
                looseBody->SetIsKinematic(true);
                looseBody->SetVelocity(Vector3(0));
                looseBox->SetIsTrigger(true);
                loose->transform().SetParent(&rings[0]->transform(), true);
                loose->transform().SetLocalPosition({0, 0, 1.5f});
            }
            // The top's body goes off (its colliders fall back to static) and on again.
            if (i == 20) topBody->SetEnabled(false);
            if (i == 22) topBody->SetEnabled(true);
            if (i == 25) shield->SetActive(false);
            if (i == 28) shield->SetActive(true);
            physics->FixedStep(0.02f);
            pairs += physics->lastStep().triggerPairs;
            enters += physics->lastStep().triggerEnters;
            Physics::OverlapSphere(top->transform().position(), 3.0f, nearby);
            found += nearby.size();
        }
    };
    round(0);
    round(1);
    g_allocations = 0;
    g_counting = true;
    round(2);
    round(3);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    // The rounds did what they were meant to: pairs, enters, and nearby colliders.
    EXPECT_GT(pairs, 0u);
    EXPECT_GT(enters, 0u);
    EXPECT_GT(found, 0u);
    EXPECT_GT(topTally->enters, 0);
    EXPECT_GT(loose->GetComponent<Tally>()->hits, 0);  // it did land
    EXPECT_TRUE(looseBody->isKinematic());
}

// A scene told while it loads how far it will grow takes the growth without
// the heap: pieces joining a ring mid-fight find their entries and the step's
// buffers made. Far apart, so no new trigger pair or contact is measured.
TEST_F(PhysicsFixture, APreparedSceneTakesNewPiecesWithoutAllocating) {
    GameObject* ring = Object("ring", {0, 5, 0});
    ring->AddComponent<TriggerGroup>();
    std::vector<GameObject*> later;
    for (int i = 0; i < 36; ++i) {
        float a = static_cast<float>(i) * 10.0f * math::kDeg2Rad;
        GameObject* p = Object("piece", {20 * std::sin(a), 0, 20 * std::cos(a)}, &ring->transform());
        Body(p, true, false);
        Box(p, Vector3(1), true);
        p->AddComponent<Tally>();
        if (i >= 4) {
            p->SetActive(false);
            later.push_back(p);
        }
    }
    Steps(5);
    Physics::Prepare(later.size(), later.size());
    g_allocations = 0;
    g_counting = true;
    for (GameObject* p : later) {
        p->SetActive(true);
        physics->FixedStep(0.02f);
    }
    g_counting = false;
    EXPECT_EQ(g_allocations, 0u);
    EXPECT_EQ(physics->lastStep().triggers, 36u);
}

// Kept in proportion to what is live, topped up only: a second ask for the
// same share makes nothing, and the growth it was asked for takes no memory.
TEST(AllocationCounterTest, BulletKeepsSpareBlocksInProportion) {
    std::vector<void*> live;
    live.reserve(25);
    for (int i = 0; i < 10; ++i) live.push_back(btAlignedAlloc(3000, 16));  // a size no other test asks for
    platform::bullet_heap::KeepSpare(1.5);
    const size_t kept = platform::bullet_heap::SpareBlocks();
    platform::bullet_heap::KeepSpare(1.5);
    EXPECT_EQ(platform::bullet_heap::SpareBlocks(), kept);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 15; ++i) live.push_back(btAlignedAlloc(3000, 16));
    g_counting = false;
    EXPECT_EQ(g_allocations, 0u);
    for (void* p : live) btAlignedFree(p);
}

// Big blocks are Bullet's growing arrays, not one per piece: copies of them kept
// in advance would only raise the memory every later match holds.
TEST(AllocationCounterTest, BulletKeepsNoSpareCopiesOfItsBigArrays) {
    std::vector<void*> live;
    live.reserve(8);
    for (int i = 0; i < 4; ++i) live.push_back(btAlignedAlloc(300000, 16));  // a size no other test asks for
    platform::bullet_heap::KeepSpare(2.0);
    g_allocations = 0;
    g_counting = true;
    live.push_back(btAlignedAlloc(300000, 16));
    g_counting = false;
    EXPECT_EQ(g_allocations, 1u);
    for (void* p : live) btAlignedFree(p);
}

// Pair caches made the way Bullet makes one for two compound bodies that come
// near. Kept for a number of pairs on top of the share kept for growth, both
// come at once without the heap, and again once given back; asking again
// keeps no more than before.
TEST(AllocationCounterTest, BulletPairCachesKeptAheadComeOnTopOfTheShareForGrowth) {
    constexpr size_t kPairs = 64;  // more at once than any other test makes
    constexpr size_t kGrowth = 20;
    constexpr int kSmall = 8;  // a block of the size of a new cache's first tables
    std::vector<btHashedSimplePairCache*> caches;
    caches.reserve(kPairs);
    std::vector<void*> small;
    small.reserve(2 * kGrowth);
    for (size_t i = 0; i < kGrowth; ++i) small.push_back(btAlignedAlloc(kSmall, 16));
    platform::bullet_heap::KeepSpare(1.0);
    platform::bullet_heap::KeepPairCaches(kPairs);
    const size_t kept = platform::bullet_heap::SpareBlocks();
    platform::bullet_heap::KeepSpare(1.0);
    platform::bullet_heap::KeepPairCaches(kPairs);
    EXPECT_EQ(platform::bullet_heap::SpareBlocks(), kept);
    for (int round = 0; round < 2; ++round) {
        g_allocations = 0;
        g_counting = true;
        for (size_t i = 0; i < kPairs; ++i)
            caches.push_back(new (btAlignedAlloc(sizeof(btHashedSimplePairCache), 16))
                                 btHashedSimplePairCache());
        if (round == 0)
            for (size_t i = 0; i < kGrowth; ++i) small.push_back(btAlignedAlloc(kSmall, 16));
        g_counting = false;
        EXPECT_EQ(g_allocations, 0u) << "round " << round;
        for (btHashedSimplePairCache* cache : caches) {
            cache->~btHashedSimplePairCache();
            btAlignedFree(cache);
        }
        caches.clear();
    }
    for (void* p : small) btAlignedFree(p);
}

// The filling form of the query gives what the returning form gives, and
// replaces what the list held before.
TEST_F(PhysicsFixture, OverlapSphereFillsTheGivenList) {
    GameObject* a = Object("a", {0, 0, 0});
    Box(a);
    GameObject* b = Object("b", {1.2f, 0, 0});
    Sphere(b, 0.5f);
    GameObject* far = Object("far", {10, 0, 0});
    Box(far);
    GameObject* trigger = Object("trigger", {0.5f, 0, 0});
    Box(trigger, Vector3(1), true);
    Steps(1);
    std::vector<Collider*> out{nullptr, nullptr, nullptr, nullptr, nullptr};
    Physics::OverlapSphere({0.5f, 0, 0}, 1.0f, out);
    EXPECT_EQ(out, Physics::OverlapSphere({0.5f, 0, 0}, 1.0f));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(&out[0]->gameObject(), a);
    EXPECT_EQ(&out[1]->gameObject(), b);
    // Asking again with a list of the right size allocates nothing.
    g_allocations = 0;
    g_counting = true;
    Physics::OverlapSphere({0.5f, 0, 0}, 1.0f, out);
    physics->OverlapSphere({10, 0, 0}, 1.0f, LayerMask::kEverything, out);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(&out[0]->gameObject(), far);
}

}  // namespace
}  // namespace physics_test
