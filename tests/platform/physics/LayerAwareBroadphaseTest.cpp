#include "platform/physics/LayerAwareBroadphase.h"

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/LayerMatrix.h"

using namespace platform;

namespace {

enum Layer : int { kGround = 0, kFlying = 1, kTop = 2, kGlancing = 3 };

// Floors meet everything, tops meet floors and each other, flying pieces meet
// floors alone, glancing pieces floors and tops (so they have several partners
// whose order counts).
LayerMatrix GameLikeMatrix() {
    LayerMatrix m;
    for (int l = 4; l < LayerMatrix::kLayers; ++l)
        for (int k = 0; k < LayerMatrix::kLayers; ++k) m.Ignore(l, k, true);
    m.Ignore(kFlying, kFlying, true);
    m.Ignore(kFlying, kTop, true);
    m.Ignore(kFlying, kGlancing, true);
    m.Ignore(kGlancing, kGlancing, true);
    return m;
}

struct GroupFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

// One broadphase with its pair cache and dispatcher, driven by hand.
struct Phase {
    explicit Phase(std::unique_ptr<btDbvtBroadphase> b) : broadphase(std::move(b)), dispatcher(&config) {
        broadphase->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    }
    ~Phase() {
        for (btBroadphaseProxy* p : proxies)
            if (p) broadphase->destroyProxy(p, &dispatcher);
    }
    std::vector<std::pair<int, int>> Pairs() {
        std::vector<std::pair<int, int>> out;
        btBroadphasePairArray& pairs = broadphase->getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            out.push_back({pairs[i].m_pProxy0->getUid(), pairs[i].m_pProxy1->getUid()});
        return out;
    }
    btDefaultCollisionConfiguration config;
    GroupFilter filter;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    btCollisionDispatcher dispatcher;
    std::vector<btBroadphaseProxy*> proxies;
};

struct Body {
    int layer;
    btVector3 center, half, velocity;
};

struct Crowd {
    const char* name;
    int flying, glancing, tops, floors;
};

class LayerAwareBroadphaseTest : public ::testing::TestWithParam<Crowd> {};

// A crowd of pieces falls through tops and floors that wander about; pieces
// come and go. The pairs, and the order Bullet holds them in, must be those of
// Bullet's own broadphase at every step.
TEST_P(LayerAwareBroadphaseTest, FindsBulletsPairsInBulletsOrder) {
    const Crowd crowd = GetParam();
    const LayerMatrix matrix = GameLikeMatrix();
    Phase plain(std::make_unique<btDbvtBroadphase>());
    auto aware = std::make_unique<LayerAwareBroadphase>();
    aware->SetApartLayers(LayerAwareBroadphase::ApartLayers(matrix));
    LayerAwareBroadphase& layered = *aware;
    Phase split(std::move(aware));

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-4, 4), size(0.2f, 1.2f), drift(-0.3f, 0.3f);
    std::vector<Body> bodies;
    auto add = [&](int layer, int count) {
        for (int i = 0; i < count; ++i)
            bodies.push_back(
                {layer, btVector3(place(rng), place(rng), place(rng)),
                 btVector3(size(rng), size(rng), size(rng)),
                 layer == kGround ? btVector3(0, 0, 0) : btVector3(drift(rng), -0.2f, drift(rng))});
    };
    add(kGround, crowd.floors);
    add(kTop, crowd.tops);
    add(kFlying, crowd.flying);
    add(kGlancing, crowd.glancing);
    auto create = [&](Phase& p, size_t i) {
        const Body& b = bodies[i];
        p.proxies[i] =
            p.broadphase->createProxy(b.center - b.half, b.center + b.half, BOX_SHAPE_PROXYTYPE, nullptr,
                                      1 << b.layer, static_cast<int>(matrix.Row(b.layer)), &p.dispatcher);
    };
    for (Phase* p : {&plain, &split}) {
        p->proxies.assign(bodies.size(), nullptr);
        for (size_t i = 0; i < bodies.size(); ++i) create(*p, i);
    }

    std::uniform_int_distribution<size_t> pick(0, bodies.size() - 1);
    size_t mostPairs = 0;
    for (int step = 0; step < 120; ++step) {
        for (Body& b : bodies) {
            b.center += b.velocity;
            if (b.center.y() < -5) b.center.setY(5);  // falls in again from above
            if (b.layer == kTop) b.velocity.setX(drift(rng));
        }
        // A piece lands (leaves) and another is knocked loose (joins) now and
        // then; tops and flying pieces change layers the way the world does it,
        // by changing the old proxy's filters and making it again.
        // Every third step it is a floor or a top, in turn, so each top gets to turn flying.
        const auto others = static_cast<size_t>(crowd.floors + crowd.tops);
        const size_t gone = step % 3 == 0 ? static_cast<size_t>(step / 3) % others : pick(rng);
        Body& changed = bodies[gone];
        if (crowd.flying > 0 && (changed.layer == kTop || changed.layer == kFlying))
            changed.layer = kTop + kFlying - changed.layer;
        for (Phase* p : {&plain, &split}) {
            p->proxies[gone]->m_collisionFilterGroup = 1 << changed.layer;
            p->proxies[gone]->m_collisionFilterMask = static_cast<int>(matrix.Row(changed.layer));
            // As the world takes an object out: its pairs' data freed, then the proxy.
            p->broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p->proxies[gone], &p->dispatcher);
            p->broadphase->destroyProxy(p->proxies[gone], &p->dispatcher);
            create(*p, gone);
            for (size_t i = 0; i < bodies.size(); ++i)
                p->broadphase->setAabb(p->proxies[i], bodies[i].center - bodies[i].half,
                                       bodies[i].center + bodies[i].half, &p->dispatcher);
            p->broadphase->calculateOverlappingPairs(&p->dispatcher);
        }
        ASSERT_EQ(split.Pairs(), plain.Pairs()) << "step " << step;
        // A proxy that left must not stay behind to be read after it is freed.
        const auto notApart = std::count_if(bodies.begin(), bodies.end(), [](const Body& b) {
            return b.layer == kGround || b.layer == kTop;
        });
        ASSERT_EQ(layered.othersCount(), static_cast<size_t>(notApart)) << "step " << step;
        mostPairs = std::max(mostPairs, plain.Pairs().size());
    }
    EXPECT_GT(mostPairs, 2u);
    EXPECT_LE(layered.pairCache().walks(), 120u)
        << "at most one walk over the pairs for each proxy that left";
    const bool scans = crowd.tops + crowd.floors <= static_cast<int>(LayerAwareBroadphase::kMaxScanned);
    EXPECT_EQ(layered.shortcuts() > 0, scans && crowd.flying + crowd.glancing > 0);
}

INSTANTIATE_TEST_SUITE_P(Crowds, LayerAwareBroadphaseTest,
                         ::testing::Values(Crowd{"FlyingOverOneFloor", 300, 0, 0, 1},
                                           Crowd{"FlyingAndGlancingAmongTops", 200, 80, 8, 6},
                                           Crowd{"TooManyOthersToScan", 150, 40, 40, 40},
                                           Crowd{"NothingApart", 0, 0, 20, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LayerAwareBroadphase, ApartLayersNeverMeetEachOther) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> ignored;
        uint32_t expected;  // within layers 0..3; the others meet nothing
    };
    const std::vector<Case> cases = {
        {"AllMeetAll", {}, 0},
        {"GameLike", {{1, 1}, {1, 2}, {1, 3}, {3, 3}}, 0b1010},
        // Both meet nothing but each other: only the lower one can stand apart.
        {"TwoThatMeetEachOther", {{1, 1}, {2, 2}}, 0b0010},
    };
    for (const Case& c : cases) {
        LayerMatrix m;
        for (int l = 4; l < LayerMatrix::kLayers; ++l)
            for (int k = 0; k < LayerMatrix::kLayers; ++k) m.Ignore(l, k, true);
        for (auto [a, b] : c.ignored) m.Ignore(a, b, true);
        const uint32_t apart = LayerAwareBroadphase::ApartLayers(m);
        EXPECT_EQ(apart & 0xFu, c.expected) << c.name;
        for (int a = 0; a < LayerMatrix::kLayers; ++a)
            for (int b = 0; b < LayerMatrix::kLayers; ++b)
                if ((apart >> a & 1u) && (apart >> b & 1u)) {
                    EXPECT_FALSE(m.Collides(a, b)) << c.name;
                }
    }
}

}  // namespace
