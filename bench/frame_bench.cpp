// Frame time with the picture on: a seeded autoplay match and the stress
// scene, drawn at the portrait reference size on SDL's offscreen driver, with
// the simulation (World::Tick) and the drawing (RenderSystem::Render) timed apart.
// Every figure is per frame: the "Time" column too (manual time, one frame).
// The stress scene's drawing is read against the floor of the same run: one
// instanced draw of as many bare boxes, seen through the same camera.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/Gyro.h"
#include "combat/WeaponControl.h"
#include "dev/AutoplayDirector.h"
#include "match/GameManager.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Content.h"
#include "progression/DataHelper.h"
#include "progression/Database.h"
#include "progression/PlayerData.h"
#include "progression/SkinManager.h"
#include "scenes/GameBoot.h"
#include "scenes/GameScene.h"
#include "screens/MenuUIManager.h"
#include "screens/UISkinList.h"
#include "ui/PoolingScrollRect.h"

#include "BenchSession.h"
#include "support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds of CPU used by the clock's owner (the process, every rasteriser thread included, or this thread):
// on a loaded machine this moves far less than wall time, so the work a frame takes reads more steadily.
double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

platform::Display* SharedDisplay() {
    static platform::Display* display = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::DisplayOptions options;
        options.width = 720;
        options.height = 1280;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        return platform::Display::Open(options, error).release();
    }();
    return display;
}

class Session : public BenchSession {
  public:
    explicit Session(uint64_t seed) : BenchSession(seed, "gyro-frame-bench") {
        render = world->EmplaceSystem<platform::RenderSystem>(SharedDisplay());
    }
    AutoplayDirector* StartAutoplay() { return BenchSession::StartAutoplay(1); }
    bool RunUntilFight() {
        for (int i = 0; i < 60 * 30; ++i) {
            if (GameManager::instance && GameManager::instance->CurrentState() == GameState::GameStarted)
                return true;
            Frame();
        }
        return false;
    }
    // One frame; adds its simulation and drawing seconds.
    void Frame() {
        platform::Input::State().BeginFrame();
        auto a = Clock::now();
        world->Tick(kFrame);
        auto b = Clock::now();
        const double cpuBefore = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double mainBefore = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        render->Render(*world);
        if (readBack) {
            // Reading the frame back waits for the software renderer to finish it; the readback's own
            // cost is measured apart (readback_ms) and is part of render_ms.
            int w = 0, h = 0;
            render->ReadPixels(_pixels, w, h);
        } else {
            render->Finish();
        }
        auto c = Clock::now();
        drawCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
        drawMain += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - mainBefore;
        sim += std::chrono::duration<double>(b - a).count();
        draw += std::chrono::duration<double>(c - b).count();
        drawn += render->stats().instances - render->stats().culledInstances;
        ++frames;
    }
    void Report(benchmark::State& state) {
        int w = 0, h = 0;
        auto a = Clock::now();
        for (int i = 0; i < 10; ++i) render->ReadPixels(_pixels, w, h);
        double readback = std::chrono::duration<double>(Clock::now() - a).count() / 10;
        state.counters["readback_ms"] = benchmark::Counter(readback * 1000.0);
        state.counters["sim_ms"] = benchmark::Counter(sim * 1000.0 / frames);
        state.counters["render_ms"] = benchmark::Counter(draw * 1000.0 / frames);
        state.counters["render_cpu_ms"] = benchmark::Counter(drawCpu * 1000.0 / frames);
        // The part no rasteriser thread can take over: our renderer and the driver's vertex work.
        state.counters["render_main_cpu_ms"] = benchmark::Counter(drawMain * 1000.0 / frames);
        state.counters["frame_ms"] = benchmark::Counter((sim + draw) * 1000.0 / frames);
        state.counters["draw_calls"] = benchmark::Counter(render->stats().drawCalls);
        state.counters["instances"] = benchmark::Counter(render->stats().instances);
        state.counters["culled"] = benchmark::Counter(render->stats().culledInstances);
        state.counters["culled_runs"] = benchmark::Counter(render->stats().culledRuns);
        state.counters["drawn_mean"] = benchmark::Counter(drawn / frames);
    }
    void ResetTimes() { sim = draw = drawCpu = drawMain = drawn = frames = 0; }
    // With FRAME_BENCH_SHOTS naming a folder, the last frame of a case is kept there as NAME.png,
    // so a change to the drawing can be looked at as well as timed.
    void KeepShot(const char* name) const {
        const char* folder = std::getenv("FRAME_BENCH_SHOTS");
        if (!folder || !*folder) return;
        std::string error;
        const std::string path = (std::filesystem::path(folder) / (std::string(name) + ".png")).string();
        if (!render->SaveScreenshot(path, error)) std::fprintf(stderr, "%s\n", error.c_str());
    }
    // n frames as one benchmark iteration, whose time is set to one frame's.
    void TimedFrames(benchmark::State& state, int n) {
        const auto start = Clock::now();
        for (int i = 0; i < n; ++i) Frame();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() / n);
    }

    platform::RenderSystem* render = nullptr;
    double sim = 0, draw = 0, drawCpu = 0, drawMain = 0, frames = 0;
    double drawn = 0;      // instances not culled, summed over the frames
    bool readBack = true;  // else the frame is waited for without reading it

  private:
    std::vector<uint8_t> _pixels;
};

// A seeded autoplay fight, drawn: ten seconds of game time from the countdown's end.
void MatchFrames(benchmark::State& state, bool readBack) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    Session s(3);
    s.readBack = readBack;
    s.StartAutoplay();
    if (!s.RunUntilFight()) {
        state.SkipWithError("the match did not start");
        return;
    }
    s.ResetTimes();
    for (auto _ : state) s.TimedFrames(state, 600);
    s.Report(state);
}
void BM_MatchFrame(benchmark::State& state) {
    MatchFrames(state, true);
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
// The same frames waited for with RenderSystem::Finish instead of a readback.
void BM_MatchFrameFinished(benchmark::State& state) {
    MatchFrames(state, false);
}
BENCHMARK(BM_MatchFrameFinished)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// What the stress scene drew and through which camera, for the floor case.
struct StressView {
    bool seen = false;
    Vector3 position{0, 30, -25};
    Quaternion rotation = math::Euler(50, 0, 0);
    float orthographicSize = 20;
    int instances = 8 * 900;
    double renderMs[2] = {0, 0};     // read back, finished
    double renderCpuMs[2] = {0, 0};  // the same in CPU time of all threads
};
StressView g_stressView;

void NoteStressView(Session& s, bool readBack) {
    if (platform::Camera* camera = platform::Camera::main()) {
        g_stressView.position = camera->transform().position();
        g_stressView.rotation = camera->transform().rotation();
        g_stressView.orthographicSize = camera->orthographicSize;
    }
    g_stressView.seen = true;
    // Drawn ones only, as many as the timed frames drew on average: the scene changes from frame to
    // frame (pieces knocked loose, bursts), so its last frame alone may draw far fewer or more.
    g_stressView.instances = std::max(1, static_cast<int>(std::lround(s.drawn / std::max(1.0, s.frames))));
    g_stressView.renderMs[readBack ? 0 : 1] = s.draw * 1000.0 / s.frames;
    g_stressView.renderCpuMs[readBack ? 0 : 1] = s.drawCpu * 1000.0 / s.frames;
}

// The match's screen-space widgets: the HUD's canvas and the labels' canvas above it.
void SetHudShown(bool shown) {
    for (GameObject* o : World::Get().RootObjects())
        if (o->name() == "GameCanvas" || o->name() == "HudCanvas") o->SetActive(shown);
}

// The same seeded fight with the HUD hidden: the ratio of BM_MatchFrame to this is what the whole
// HUD (markers, ranking rows, feed, banners, labels) costs a frame.
void BM_MatchFrameWithoutHud(benchmark::State& state) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    Session s(3);
    s.StartAutoplay();
    if (!s.RunUntilFight()) {
        state.SkipWithError("the match did not start");
        return;
    }
    SetHudShown(false);
    s.ResetTimes();
    for (auto _ : state) s.TimedFrames(state, 600);
    s.Report(state);
}
BENCHMARK(BM_MatchFrameWithoutHud)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// A steady HUD frame: the fight stands still (time scale 0) while every marker is placed, every
// row and label refreshed and everything drawn. Allocations per frame with the HUD shown and
// hidden; the difference is the HUD's own, which must be none.
void BM_SteadyHudFrameAllocations(benchmark::State& state) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    Session s(3);
    s.StartAutoplay();
    if (!s.RunUntilFight()) {
        state.SkipWithError("the match did not start");
        return;
    }
    for (int i = 0; i < 120; ++i) s.Frame();
    Time::SetTimeScale(0);
    auto perFrame = [&](int frames, bool drawn) {
        for (int i = 0; i < 10; ++i) s.Frame();  // settle: texts built, pools filled
        uint64_t before = g_allocations.load();
        for (int i = 0; i < frames; ++i) {
            if (drawn) {
                s.Frame();
            } else {
                platform::Input::State().BeginFrame();
                s.world->Tick(1.0f / 60.0f);
            }
        }
        return static_cast<double>(g_allocations.load() - before) / frames;
    };
    double tickShown = 0, tickHidden = 0, drawnShown = 0, drawnHidden = 0;
    for (auto _ : state) {
        SetHudShown(true);
        tickShown = perFrame(120, false);
        drawnShown = perFrame(60, true);
        SetHudShown(false);
        tickHidden = perFrame(120, false);
        drawnHidden = perFrame(60, true);
    }
    Time::SetTimeScale(1);
    state.counters["tick_allocs_hud"] = benchmark::Counter(tickShown);
    state.counters["tick_allocs_no_hud"] = benchmark::Counter(tickHidden);
    state.counters["hud_tick_allocs"] = benchmark::Counter(tickShown - tickHidden);
    state.counters["frame_allocs_hud"] = benchmark::Counter(drawnShown);
    state.counters["frame_allocs_no_hud"] = benchmark::Counter(drawnHidden);
}
BENCHMARK(BM_SteadyHudFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

// Eight tops with 900 pieces each, attacking in rings that overlap their neighbours', drawn.
void StressFrames(benchmark::State& state, bool readBack) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    Session s(7);
    s.readBack = readBack;
    AutoplayDirector* director = s.StartAutoplay();
    if (!s.RunUntilFight()) {
        state.SkipWithError("the match did not start");
        return;
    }
    director->SetEnabled(false);
    const auto& gyros = GameManager::instance->Gyros();
    for (size_t i = 0; i < gyros.size(); ++i) {
        Gyro* g = gyros[i];
        float angle = static_cast<float>(i) / gyros.size() * 6.2831853f;
        g->controlEnabled = false;
        g->SetEnabled(false);
        g->transform().SetPosition({9.0f * std::cos(angle), 0.6f, 9.0f * std::sin(angle)});
        WeaponControl* ring = g->weaponControl;
        while (ring && ring->GetWeaponCount() < 900) ring->CreateWeaponUnit();
        if (ring) ring->SetDefending(false);
    }
    for (int i = 0; i < 30; ++i) s.Frame();  // the new pieces get their looks
    s.ResetTimes();
    for (auto _ : state) s.TimedFrames(state, 120);
    s.Report(state);
    NoteStressView(s, readBack);
    if (readBack) s.KeepShot("stress");
}
void BM_StressFrame(benchmark::State& state) {
    StressFrames(state, true);
}
BENCHMARK(BM_StressFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
void BM_StressFrameFinished(benchmark::State& state) {
    StressFrames(state, false);
}
BENCHMARK(BM_StressFrameFinished)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The floor under every frame: an empty world cleared, waited for, read back. The
// cases above read best as ratios to this one from the same run.
void BM_EmptyFrame(benchmark::State& state) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    Session s(1);
    GameObject::Create("Camera")->AddComponent<platform::Camera>();
    for (int i = 0; i < 30; ++i) s.Frame();
    s.ResetTimes();
    for (auto _ : state) s.TimedFrames(state, 300);
    s.Report(state);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The floor under the stress frame: as many bare boxes as it drew instances,
// in eight rings, one mesh and one material (one instanced draw), through the
// stress scene's camera. `over_floor` is the stress frame's drawing over this.
void InstancedBoxes(benchmark::State& state, bool readBack) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    Session s(1);
    s.readBack = readBack;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().SetPositionAndRotation(g_stressView.position, g_stressView.rotation);
    auto* camera = eye->AddComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = g_stressView.orthographicSize;
    camera->nearClipPlane = 5;
    camera->farClipPlane = 90;
    auto mesh = platform::PrimitiveMesh::Box(Vector3(0.2f, 0.3f, 1.0f));
    auto material = platform::Material::Create(Color(0.8f, 0.8f, 0.8f, 1), false);
    // A grid on the ground, filling most of the view, so none is culled.
    const Vector3 forward = g_stressView.rotation * Vector3(0, 0, 1);
    const Vector3 right = g_stressView.rotation * Vector3(1, 0, 0);
    const float reach = forward.y < -0.1f ? (0.6f - g_stressView.position.y) / forward.y : 30.0f;
    const Vector3 middle = g_stressView.position + forward * reach;
    const float halfWidth = 0.8f * g_stressView.orthographicSize * 720 / 1280;
    const float halfDepth = 0.8f * g_stressView.orthographicSize / std::max(0.3f, -forward.y);
    const Vector3 ahead = math::SafeNormalize(Vector3(forward.x, 0, forward.z));
    const int count = g_stressView.instances;
    const int columns = std::max(1, static_cast<int>(std::sqrt(count * halfWidth / halfDepth)));
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const float u = (static_cast<float>(i % columns) + 0.5f) / columns * 2 - 1;
        const float v = (static_cast<float>(i / columns) + 0.5f) / rows * 2 - 1;
        GameObject* box = GameObject::Create("box");
        box->transform().SetLocalPosition(middle + right * (u * halfWidth) + ahead * (v * halfDepth));
        box->transform().SetLocalEulerAngles({0, 37.0f * i, 0});
        box->AddComponent<platform::MeshRenderer>(mesh, material);
    }
    for (int i = 0; i < 30; ++i) s.Frame();
    s.ResetTimes();
    for (auto _ : state) s.TimedFrames(state, 120);
    s.Report(state);
    if (readBack) s.KeepShot("floor");
    const double floorMs = s.draw * 1000.0 / s.frames;
    const double stressMs = g_stressView.renderMs[readBack ? 0 : 1];
    if (g_stressView.seen && stressMs > 0 && floorMs > 0)
        state.counters["over_floor"] = benchmark::Counter(stressMs / floorMs);
    const double floorCpuMs = s.drawCpu * 1000.0 / s.frames;
    const double stressCpuMs = g_stressView.renderCpuMs[readBack ? 0 : 1];
    if (g_stressView.seen && stressCpuMs > 0 && floorCpuMs > 0)
        state.counters["over_floor_cpu"] = benchmark::Counter(stressCpuMs / floorCpuMs);
}
void BM_InstancedBoxesFrame(benchmark::State& state) {
    InstancedBoxes(state, true);
}
BENCHMARK(BM_InstancedBoxesFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
void BM_InstancedBoxesFrameFinished(benchmark::State& state) {
    InstancedBoxes(state, false);
}
BENCHMARK(BM_InstancedBoxesFrameFinished)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

bool MenuUp() {
    MenuUIManager* menu = MenuUIManager::instance;
    return menu && GameManager::instance && GameManager::instance->CurrentState() == GameState::GameLoaded &&
           menu->TitleInFront();
}

// The menu over its waiting arena with the skin carousel open and gliding from card to card, the live
// previews of the cards in view drawn every frame.
void BM_MenuSkinListScrolling(benchmark::State& state) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    Session s(3);
    SceneManager::LoadScene(GameScene::NAME);
    for (int i = 0; i < 600 && !MenuUp(); ++i) s.Frame();
    if (!MenuUp()) {
        state.SkipWithError("the menu did not come up");
        return;
    }
    MenuUIManager::instance->Button_ShowSkinList();
    for (int i = 0; i < 60; ++i) s.Frame();
    Kesto::UI::PoolingScrollRect* list = MenuUIManager::instance->skinList->poolingScroll;
    const int cards = MenuUIManager::instance->skinList->GetItemCount();
    s.ResetTimes();
    int card = 0, step = 1;
    for (auto _ : state) {
        for (int i = 0; i < 600; ++i) {
            // A new card every half second, back and forth along the whole list.
            if (i % 30 == 0) {
                if (card + step < 0 || card + step >= cards) step = -step;
                card += step;
                list->ScrollToItemAtIndex(card, true);
            }
            s.Frame();
        }
    }
    s.Report(state);
}
BENCHMARK(BM_MenuSkinListScrolling)->Unit(benchmark::kMillisecond)->Iterations(1);

// From a new session (tables, profile, content) to the first drawn frame of the menu over its arena;
// the window and GL context are opened before and not counted.
void BM_StartupToMenu(benchmark::State& state) {
    if (!SharedDisplay()) {
        state.SkipWithError("no GL context");
        return;
    }
    double seconds = 0;
    int frames = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Session s(3);
        SceneManager::LoadScene(GameScene::NAME);
        frames = 0;
        while (frames < 600 && !MenuUp()) {
            s.Frame();
            ++frames;
        }
        s.Frame();  // the first frame with the menu in front, drawn and read back
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["startup_ms"] = benchmark::Counter(seconds * 1000.0);
    state.counters["frames"] = benchmark::Counter(frames + 1);
}
BENCHMARK(BM_StartupToMenu)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
