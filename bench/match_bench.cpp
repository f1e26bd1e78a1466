// Whole seeded matches and a stress scene, headless, with heap allocations
// counted per frame.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "dev/AutoplayDirector.h"
#include "effects/EffectTemplates.h"
#include "effects/ItemManager.h"
#include "effects/ParticleManager.h"
#include "effects/StatusEffectResource.h"
#include "match/GameManager.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/Content.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"

#include "BenchSession.h"
#include "support/AllocationCounter.h"

namespace {

// The steady cases run one seeded fight for a fixed number of frames; other
// fights and longer windows are asked for from the environment
// (GYRO_BENCH_SEED, GYRO_STEADY_FRAMES), so a figure of zero is known not to
// come from one lucky window.
int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (!text) return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value <= 0 || value > 1000000) {
        std::fprintf(stderr, "%s: \"%s\" is not a whole number from 1 to 1000000; using %d\n", name, text,
                     fallback);
        return fallback;
    }
    return static_cast<int>(value);
}
const int kSteadySeed = FromEnvironment("GYRO_BENCH_SEED", 3);
const int kSteadyFrames = FromEnvironment("GYRO_STEADY_FRAMES", 300);

class Session : public BenchSession {
  public:
    explicit Session(uint64_t seed) : BenchSession(seed, "gyro-match-bench") {}
    void Frame() {
        platform::Input::State().BeginFrame();
        world->Tick(kFrame);
    }
};

// One whole autoplay match, from the scene load to the result screen.
void BM_WholeMatch(benchmark::State& state) {
    uint64_t seed = 1;
    double frames = 0, gameSeconds = 0;
    for (auto _ : state) {
        Session s(seed++);
        AutoplayDirector* director = s.StartAutoplay(1);
        int n = 0;
        while (!director->Done() && n < 60 * 60 * 20) {
            s.Frame();
            ++n;
        }
        frames += n;
        if (!director->Records().empty()) gameSeconds += director->Records().back().gameSeconds;
    }
    state.counters["frames_per_match"] = benchmark::Counter(frames / state.iterations());
    state.counters["game_s_per_match"] = benchmark::Counter(gameSeconds / state.iterations());
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(10);

// What is on the arena in a frame, so a figure of zero allocations is known to
// cover frames where items, mines and hit effects were live.
struct Activity {
    double items = 0, mines = 0, particles = 0;
    double framesWithItems = 0, framesWithMines = 0, framesWithParticles = 0;
    void Sample() {
        int itemCount = 0, mineCount = 0;
        for (GameObject* o : World::Get().RootObjects()) {
            if (!o->activeInHierarchy()) continue;
            if (o->name() == EffectTemplates::ITEM) ++itemCount;
            if (o->name() == EffectTemplates::MINE) ++mineCount;
        }
        int playing = ParticleManager::instance ? ParticleManager::instance->PendingRecycleCount() : 0;
        items += itemCount;
        mines += mineCount;
        particles += playing;
        framesWithItems += itemCount > 0;
        framesWithMines += mineCount > 0;
        framesWithParticles += playing > 0;
    }
};

// Runs the measured frames of a steady benchmark: allocations counted per frame
// (the median frame and the share of frames that allocate tell more than the mean,
// since pieces, items and mines are new objects by design) and the activity seen.
// GYRO_ALLOC_TRACE=1 prints the call stack of every allocation in a measured frame.
void PrintAllocationStack() {
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    const char line[] = "----\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, line, sizeof line - 1);
}

void MeasureFrames(benchmark::State& state, Session& s) {
    const bool trace = std::getenv("GYRO_ALLOC_TRACE") != nullptr;
    if (trace) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before counting starts
    }
    std::vector<uint64_t> perFrame;
    perFrame.reserve(static_cast<size_t>(std::max<benchmark::IterationCount>(state.max_iterations, 4096)));
    Activity activity;
    for (auto _ : state) {
        uint64_t before = g_allocations.load();
        if (trace) g_onAllocation = &PrintAllocationStack;
        s.Frame();
        g_onAllocation = nullptr;
        perFrame.push_back(g_allocations.load() - before);
        state.PauseTiming();
        activity.Sample();
        state.ResumeTiming();
    }
    uint64_t total = 0, allocating = 0;
    for (uint64_t n : perFrame) {
        total += n;
        allocating += n > 0 ? 1 : 0;
    }
    std::vector<uint64_t> sorted = perFrame;
    std::sort(sorted.begin(), sorted.end());
    double frames = static_cast<double>(perFrame.size());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(total) / frames);
    state.counters["allocs_median"] = benchmark::Counter(static_cast<double>(sorted[sorted.size() / 2]));
    state.counters["frames_allocating_pct"] =
        benchmark::Counter(100.0 * static_cast<double>(allocating) / frames);
    state.counters["items_live"] = benchmark::Counter(activity.items / frames);
    state.counters["mines_live"] = benchmark::Counter(activity.mines / frames);
    state.counters["particles_live"] = benchmark::Counter(activity.particles / frames);
    state.counters["frames_items_pct"] = benchmark::Counter(100.0 * activity.framesWithItems / frames);
    state.counters["frames_mines_pct"] = benchmark::Counter(100.0 * activity.framesWithMines / frames);
    state.counters["frames_particles_pct"] =
        benchmark::Counter(100.0 * activity.framesWithParticles / frames);
}

// Frames in the middle of a running fight. The player's top cannot be cut
// down (falls still end it), so the measured frames stay in the fight instead
// of running into the revive offer and the result board, which are one-off
// screens rather than steady frames; the bots still fight, die and come back.
void BM_SteadyMatchFrame(benchmark::State& state) {
    Session s(static_cast<uint64_t>(kSteadySeed));
    s.StartAutoplay(1);
    // Past loading, joining and the countdown, into the fight: the frame the
    // countdown ends starts the item waves and the spawner once per match.
    int fighting = 0;
    for (int i = 0; i < 60 * 30 && fighting < 60 * 2; ++i) {
        if (GameManager* gm = GameManager::instance; gm && gm->PlayerGyro())
            gm->PlayerGyro()->SetInvincible(true);
        s.Frame();
        if (ItemManager::instance && ItemManager::instance->IsStarted()) ++fighting;
    }
    if (fighting == 0) {
        state.SkipWithError("the fight did not start");
        return;
    }
    MeasureFrames(state, s);
}
BENCHMARK(BM_SteadyMatchFrame)->Unit(benchmark::kMicrosecond)->Iterations(kSteadyFrames);

// The first item wave comes 10 to 20 s into the fight, later than most autoplay
// fights last, so this case puts items and mines on the arena itself: every top
// lays mines and cannot be cut down by weapons (falls still end it), items
// arrive in waves, and the measured frames start once the hit effect, mine and
// item lists have reached their size.
void BM_SteadyItemsAndMinesFrame(benchmark::State& state) {
    Session s(static_cast<uint64_t>(kSteadySeed));
    s.StartAutoplay(1);
    for (int i = 0; i < 60 * 30 && !(ItemManager::instance && ItemManager::instance->IsStarted()); ++i)
        s.Frame();
    GameManager* gm = GameManager::instance;
    ItemManager* items = ItemManager::instance;
    StatusEffectResource* mines = StatusEffectResource::Load("effects/land_mines.json");
    if (!gm || !items || !items->IsStarted() || !mines) {
        state.SkipWithError("the fight did not start");
        return;
    }
    for (Gyro* g : gm->Gyros()) {
        g->SetInvincible(true);
        g->StartStatusEffect(mines);
    }
    for (int wave = 0; wave < 3; ++wave) {
        items->SpawnItems();
        for (int i = 0; i < 60; ++i) s.Frame();
    }
    MeasureFrames(state, s);
}
BENCHMARK(BM_SteadyItemsAndMinesFrame)->Unit(benchmark::kMicrosecond)->Iterations(kSteadyFrames);

// Eight tops with 900 pieces each, attacking, rings overlapping their neighbours'.
void BM_StressScene(benchmark::State& state) {
    Session s(7);
    AutoplayDirector* director = s.StartAutoplay(1);
    for (int i = 0; i < 60 * 30 && !(GameManager::instance &&
                                     GameManager::instance->CurrentState() == GameState::GameStarted);
         ++i)
        s.Frame();
    GameManager* gm = GameManager::instance;
    if (!gm) {
        state.SkipWithError("the match did not start");
        return;
    }
    director->SetEnabled(false);
    const auto& gyros = gm->Gyros();
    for (size_t i = 0; i < gyros.size(); ++i) {
        Gyro* g = gyros[i];
        float angle = static_cast<float>(i) / gyros.size() * 6.2831853f;
        g->controlEnabled = false;
        g->SetEnabled(false);  // no steering: the tops hold their places
        g->transform().SetPosition({9.0f * std::cos(angle), 0.6f, 9.0f * std::sin(angle)});
        WeaponControl* ring = g->weaponControl;
        while (ring && ring->GetWeaponCount() < 900) ring->CreateWeaponUnit();
        if (ring) ring->SetDefending(false);
    }
    auto* physics = platform::PhysicsWorld::Current();
    double steps = 0, pairs = 0, frames = 0, seconds = 0;
    for (auto _ : state) {
        auto wallStart = std::chrono::steady_clock::now();
        double before = platform::Time::fixedTime();
        for (int i = 0; i < 600; ++i) {  // 10 s of game time
            s.Frame();
            pairs += physics ? physics->lastStep().triggerPairs : 0;
        }
        frames += 600;
        steps += (platform::Time::fixedTime() - before) / platform::Time::fixedDeltaTime();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["frame_ms"] = benchmark::Counter(seconds * 1000.0 / frames);
    state.counters["step_ms"] = benchmark::Counter(seconds * 1000.0 / steps);
    state.counters["trigger_pairs_per_frame"] = benchmark::Counter(pairs / frames);
    if (physics) {
        state.counters["solids"] = benchmark::Counter(static_cast<double>(physics->lastStep().solids));
        state.counters["followed"] =
            benchmark::Counter(static_cast<double>(physics->lastStep().bodiesFollowed));
    }
}
BENCHMARK(BM_StressScene)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
