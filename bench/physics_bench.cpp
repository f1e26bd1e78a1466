// One fixed step of the physics with the worst trigger load a match can make:
// eight tops (dynamic spheres on a floor), each carrying a spinning ring of
// kinematic box triggers, N pieces in all. "Sparse": the rings are spread out
// and rarely touch; "Dense": all eight rings overlap each other. The step is a
// whole engine tick, so the contact callbacks are included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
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
            // Dense: homes on a circle of radius 6, so every ring crosses every other
            // (7200 pieces: rings of radius 6.8, centres at most 13 apart).
            // Sparse: a 4 x 2 grid, 16 apart: the biggest rings touch now and then on their orbits.
            Vector3 home = dense ? Vector3(std::cos(t * 0.785f), 0, std::sin(t * 0.785f)) * 6.0f
                                 : Vector3((t % 4) * 16.0f, 0, (t / 4) * 16.0f);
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
                float azimuth = -360.0f * i / perRing;
                float a = azimuth * math::kDeg2Rad;
                float r = radius - 0.5f;
                GameObject* piece = GameObject::Create("piece", &ring->transform());
                piece->transform().SetLocalPosition({r * std::sin(a), 0, r * std::cos(a)});
                piece->transform().SetLocalEulerAngles({0, azimuth, 0});
                piece->AddComponent<Rigidbody>()->SetIsKinematic(true);
                piece->AddComponent<PieceLogic>();
                GameObject* model = GameObject::Create("model", &piece->transform());
                model->SetLayer(kWeaponLayer);
                model->transform().SetLocalScale(Vector3(1 + 0.0625f * (i % 12)));
                auto* box = model->AddComponent<BoxCollider>();
                box->SetSize({0.2f, 0.3f, 1.0f});  // a blade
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

void RunRings(benchmark::State& state, bool dense) {
    Arena arena(static_cast<int>(state.range(0)), dense);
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
}

void BM_StepSparseRings(benchmark::State& state) {
    RunRings(state, false);
}
void BM_StepDenseRings(benchmark::State& state) {
    RunRings(state, true);
}

}  // namespace

BENCHMARK(BM_StepSparseRings)->Arg(300)->Arg(2000)->Arg(7200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepDenseRings)->Arg(300)->Arg(2000)->Arg(7200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
