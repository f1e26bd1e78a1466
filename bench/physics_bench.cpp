// One fixed step of the physics with the worst trigger load a match can make:
// eight tops (dynamic spheres on a floor), each carrying a spinning ring of
// kinematic box triggers, N pieces in all. "Sparse": the rings are spread out
// and rarely touch; "Dense": all eight rings overlap each other. The step is a
// whole engine tick, so the contact callbacks are included.
//
// Each case also runs the same layout in a plain Bullet collision world (one
// compound shape per ring in its dynamic-tree broadphase, the same enter/stay
// bookkeeping) and reports our step over Bullet's as "over_bullet", measured
// in the same process right after ours.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerGroup.h"

using namespace platform;

namespace {

constexpr int kTops = 8;
constexpr int kGyroLayer = 8, kWeaponLayer = 9, kGroundLayer = 11;
constexpr float kRingTurnSpeed = 120.0f;  // degrees per second, as a top's ring turns

// What a weapon piece does with its contacts, minus the game rules.
class PieceLogic : public Component {
  public:
    void OnTriggerEnter(Collider&) override { ++enters; }
    int enters = 0;
};

// Drives a top around its own small circle and keeps its ring on it, spinning.
class TopDriver : public Component {
  public:
    Rigidbody* body = nullptr;
    Transform* ring = nullptr;
    Vector3 home{0, 0, 0};
    float phase = 0, orbit = 1.5f;
    void FixedUpdate() override {
        phase += 0.02f * 0.8f;
        body->MovePosition(home + Vector3(std::cos(phase), 0, std::sin(phase)) * orbit + Vector3(0, 0.5f, 0));
        ring->SetLocalPosition(body->position());
        ring->SetLocalRotation(ring->localRotation() * math::Euler(0, kRingTurnSpeed * 0.02f, 0));
    }
};

// The ring radius of the game for n pieces (cubic ease-out curves).
float RingRadius(int n) {
    auto ease = [](float t, float b, float c, float d) {
        t = t / d - 1;
        return c * (t * t * t + 1) + b;
    };
    return n < 30 ? ease(n, 1.5f, 4.5f, 180) : ease(n - 30, 3.4f, 3.4f, 870);
}

Vector3 PieceOffset(int i, int perRing, float radius, float& azimuth) {
    azimuth = -360.0f * i / perRing;
    const float a = azimuth * math::kDeg2Rad, r = radius - 0.5f;
    return {r * std::sin(a), 0, r * std::cos(a)};
}
Vector3 Home(int t, bool dense) {
    // Dense: homes on a circle of radius 6, so every ring crosses every other
    // (7200 pieces: rings of radius 6.8, centres at most 13 apart).
    // Sparse: a 4 x 2 grid, 16 apart: the biggest rings touch now and then on their orbits.
    return dense ? Vector3(std::cos(t * 0.785f), 0, std::sin(t * 0.785f)) * 6.0f
                 : Vector3((t % 4) * 16.0f, 0, (t / 4) * 16.0f);
}
constexpr Vector3 kBlade{0.2f, 0.3f, 1.0f};
float PieceScale(int i) {
    return 1 + 0.0625f * (i % 12);
}

struct Arena {
    std::unique_ptr<World> world;
    PhysicsWorld* physics = nullptr;

    Arena(int pieces, bool dense) {
        world = std::make_unique<World>();
        physics = &PhysicsWorld::Install(*world);
        LayerMask::Define(kGyroLayer, "Gyro");
        LayerMask::Define(kWeaponLayer, "Weapon");
        LayerMask::Define(kGroundLayer, "Ground");
        physics->IgnoreLayerCollision(kWeaponLayer, kGroundLayer);

        GameObject* ground = GameObject::Create("ground");
        ground->SetLayer(kGroundLayer);
        ground->transform().SetLocalPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

        const int perRing = pieces / kTops;
        const float radius = RingRadius(perRing);
        for (int t = 0; t < kTops; ++t) {
            const Vector3 home = Home(t, dense);
            GameObject* top = GameObject::Create("top");
            top->SetLayer(kGyroLayer);
            top->transform().SetLocalPosition(home + Vector3(0, 0.5f, 0));
            auto* rb = top->AddComponent<Rigidbody>();
            rb->SetDrag(0.6f);
            rb->SetFreezeRotation(true);
            top->AddComponent<SphereCollider>()->SetRadius(0.5f);

            GameObject* ring = GameObject::Create("ring");
            ring->AddComponent<TriggerGroup>();
            for (int i = 0; i < perRing; ++i) {
                float azimuth = 0;
                const Vector3 offset = PieceOffset(i, perRing, radius, azimuth);
                GameObject* piece = GameObject::Create("piece", &ring->transform());
                piece->transform().SetLocalPosition(offset);
                piece->transform().SetLocalEulerAngles({0, azimuth, 0});
                piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
                piece->AddComponent<PieceLogic>();
                GameObject* model = GameObject::Create("model", &piece->transform());
                model->SetLayer(kWeaponLayer);
                model->transform().SetLocalScale(Vector3(PieceScale(i)));
                auto* box = model->AddComponent<BoxCollider>();
                box->SetSize(kBlade);
                box->SetIsTrigger(true);
            }
            auto* driver = top->AddComponent<TopDriver>();
            driver->body = rb;
            driver->ring = &ring->transform();
            driver->home = home;
            driver->phase = t * 0.9f;
            driver->orbit = dense ? 0.5f : 1.5f;
        }
        // Past the first steps, where every pair is new.
        for (int i = 0; i < 5; ++i) world->Tick(0.02f);
    }
};

// The same rings and tops in Bullet's own collision world: a ring is one
// compound of its blades, a top a sphere; blades touching blades of other
// rings or other tops are the trigger pairs, kept from step to step to tell
// enters from stays.
class BulletArena {
  public:
    BulletArena(int pieces, bool dense)
        : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_config) {
        const int perRing = pieces / kTops;
        const float radius = RingRadius(perRing);
        _top = std::make_unique<btSphereShape>(0.5f);
        for (int i = 0; i < 12; ++i) {
            const btVector3 half = btVector3(kBlade.x, kBlade.y, kBlade.z) * (0.5f * PieceScale(i));
            _blades.push_back(std::make_unique<btBoxShape>(half));
        }
        for (int t = 0; t < kTops; ++t) {
            Top& top = _tops.emplace_back();
            top.home = Home(t, dense);
            top.phase = t * 0.9f;
            top.orbit = dense ? 0.5f : 1.5f;
            top.ring = std::make_unique<btCompoundShape>(true, perRing);
            for (int i = 0; i < perRing; ++i) {
                float azimuth = 0;
                const Vector3 o = PieceOffset(i, perRing, radius, azimuth);
                btTransform local(btQuaternion(btVector3(0, 1, 0), azimuth * math::kDeg2Rad),
                                  btVector3(o.x, o.y, o.z));
                top.ring->addChildShape(local, _blades[i % 12].get());
            }
            top.ringObject = std::make_unique<btCollisionObject>();
            top.ringObject->setCollisionShape(top.ring.get());
            top.ringObject->setUserIndex(t);
            top.ringObject->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
            top.sphereObject = std::make_unique<btCollisionObject>();
            top.sphereObject->setCollisionShape(_top.get());
            top.sphereObject->setUserIndex(kTops + t);
            Place(top);
            // Rings meet rings and tops; tops meet rings only (their own contacts are not triggers).
            _world.addCollisionObject(top.ringObject.get(), kRingFilter, kRingFilter | kTopFilter);
            _world.addCollisionObject(top.sphereObject.get(), kTopFilter, kRingFilter);
        }
        for (int i = 0; i < 5; ++i) Step();
    }

    void Step() {
        for (Top& top : _tops) {
            top.phase += 0.02f * 0.8f;
            top.spin += kRingTurnSpeed * 0.02f * math::kDeg2Rad;
            Place(top);
        }
        _world.performDiscreteCollisionDetection();
        _current.clear();
        const int manifolds = _dispatcher.getNumManifolds();
        for (int m = 0; m < manifolds; ++m) {
            const btPersistentManifold* pm = _dispatcher.getManifoldByIndexInternal(m);
            const int a = pm->getBody0()->getUserIndex(), b = pm->getBody1()->getUserIndex();
            for (int k = 0; k < pm->getNumContacts(); ++k) {
                const btManifoldPoint& p = pm->getContactPoint(k);
                if (p.getDistance() > 0) continue;
                const uint64_t ka = Id(a, p.m_index0), kb = Id(b, p.m_index1);
                _current.push_back(ka < kb ? ka << 32 | kb : kb << 32 | ka);
            }
        }
        std::sort(_current.begin(), _current.end());
        _current.erase(std::unique(_current.begin(), _current.end()), _current.end());
        enters = 0;
        for (uint64_t key : _current) enters += !std::binary_search(_previous.begin(), _previous.end(), key);
        pairs = _current.size();
        std::swap(_current, _previous);
    }

    size_t pairs = 0, enters = 0;

  private:
    static constexpr int kRingFilter = 1, kTopFilter = 2;
    struct Top {
        Vector3 home{0, 0, 0};
        float phase = 0, orbit = 0, spin = 0;
        std::unique_ptr<btCompoundShape> ring;
        std::unique_ptr<btCollisionObject> ringObject, sphereObject;
    };
    // A blade is its ring's index times 4096 plus its own; a top is one id of its own.
    static uint64_t Id(int object, int child) {
        return object < kTops ? uint64_t(object) * 4096 + uint64_t(child) : uint64_t(kTops) * 4096 + object;
    }
    static void Place(Top& top) {
        const Vector3 c =
            top.home + Vector3(std::cos(top.phase), 0, std::sin(top.phase)) * top.orbit + Vector3(0, 0.5f, 0);
        const btVector3 at(c.x, c.y, c.z);
        top.ringObject->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), top.spin), at));
        top.sphereObject->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    }

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
    std::unique_ptr<btSphereShape> _top;
    std::vector<std::unique_ptr<btBoxShape>> _blades;  // one per piece scale
    std::vector<Top> _tops;
    std::vector<uint64_t> _current, _previous;
};

// Bullet's mean step over as many steps as ours ran, within a few seconds, in ms.
double BulletStepMs(int pieces, bool dense, int64_t steps, double& pairs) {
    BulletArena bullet(pieces, dense);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int64_t n = 0;
    pairs = 0;
    while (n < 5 || (n < steps && Clock::now() - start < std::chrono::seconds(2))) {
        bullet.Step();
        pairs += static_cast<double>(bullet.pairs);
        ++n;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    pairs /= static_cast<double>(n);
    return seconds * 1000.0 / static_cast<double>(n);
}

// Set by --ours_only: profiles of our step then hold nothing of Bullet's.
bool oursOnly = false;

void RunRings(benchmark::State& state, bool dense) {
    Arena arena(static_cast<int>(state.range(0)), dense);
    const auto start = std::chrono::steady_clock::now();
    double pairs = 0, enters = 0, triggers = 0;
    for (auto _ : state) {
        arena.world->Tick(0.02f);
        const PhysicsStepStats& s = arena.physics->lastStep();
        pairs += static_cast<double>(s.triggerPairs);
        enters += static_cast<double>(s.triggerEnters);
        triggers = static_cast<double>(s.triggers);
    }
    state.counters["pairs"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
    state.counters["enters"] = benchmark::Counter(enters, benchmark::Counter::kAvgIterations);
    state.counters["triggers"] = triggers;
    const double oursMs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() *
                          1000.0 / static_cast<double>(state.iterations());
    if (oursOnly) return;
    double bulletPairs = 0;
    const double bulletMs =
        BulletStepMs(static_cast<int>(state.range(0)), dense, state.iterations(), bulletPairs);
    state.counters["bullet_ms"] = bulletMs;
    state.counters["bullet_pairs"] = bulletPairs;
    state.counters["over_bullet"] = bulletMs > 0 ? oursMs / bulletMs : 0;
}

void BM_StepSparseRings(benchmark::State& state) {
    RunRings(state, false);
}
void BM_StepDenseRings(benchmark::State& state) {
    RunRings(state, true);
}

}  // namespace

int main(int argc, char** argv) {
    // Ours, taken out before the benchmark library sees the arguments:
    // --ours_only leaves Bullet out; --steps=N runs exactly N steps a case,
    // so that instruction counts (callgrind) compare run with run.
    int kept = 0;
    int64_t steps = 0;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i > 0 && arg == "--ours_only")
            oursOnly = true;
        else if (i > 0 && arg.starts_with("--steps="))
            steps = std::max<int64_t>(1, std::atoll(argv[i] + 8));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    for (auto [name, run] : {std::pair{"BM_StepSparseRings", &BM_StepSparseRings},
                             std::pair{"BM_StepDenseRings", &BM_StepDenseRings}}) {
        auto* b = benchmark::RegisterBenchmark(name, run)->Arg(300)->Arg(2000)->Arg(7200);
        b->Unit(benchmark::kMillisecond);
        if (steps > 0) b->Iterations(steps);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
