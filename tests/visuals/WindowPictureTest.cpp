// The match HUD and the result screen drawn through GL in a tall, a wide and a square window:
// the picture is not blank, and the clock, the count of tops left, the result's heading and its
// replay button each lie whole inside the window, apart from each other, with something drawn
// where their layout puts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/device/DeviceInfo.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasPainter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "screens/GameUIManager.h"
#include "screens/UIResurrect.h"
#include "support/GameHarness.h"
#include "visuals/HudLook.h"
#include "visuals/ResultLook.h"

namespace {

using platform::Rect;
using platform::RectTransform;

struct WindowSize {
    int width, height;
};

// One hidden window of each size, opened once and never closed: closing unloads the GL driver,
// whose own allocations would then read as ours. Each size's test draws only in its own window.
platform::Display* WindowOf(WindowSize size) {
    // Kept past exit like the windows themselves, so the leak check still reaches them.
    static auto& windows = *new std::map<std::pair<int, int>, platform::Display*>;
    auto key = std::pair{size.width, size.height};
    if (auto it = windows.find(key); it != windows.end()) return it->second;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    platform::DisplayOptions options;
    options.width = size.width;
    options.height = size.height;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    platform::Display* display = platform::Display::Open(options, error).release();
    windows[key] = display;
    return display;
}

class WindowPictureTest : public ::testing::TestWithParam<WindowSize> {
  protected:
    void SetUp() override {
        display = WindowOf(GetParam());
        if (!display) GTEST_SKIP() << "no GL context available";
        if (display->width() != GetParam().width || display->height() != GetParam().height)
            GTEST_SKIP() << "the video driver gave a window of another size";
        GameScene::dressHeadless = true;
        harness = std::make_unique<GameHarness>(TempFolder("window-picture"), 3);
        platform::DeviceInfo::SetScreenSize(display->width(), display->height());
        render = std::make_unique<platform::RenderSystem>(display);
        render->AddOverlay(std::make_unique<platform::CanvasPainter>());
        SceneManager::LoadScene(GameScene::NAME);
        ASSERT_TRUE(RunUntil([] { return State() == GameState::GameLoaded; }, 600));
    }
    void TearDown() override {
        render.reset();
        harness.reset();
        GameScene::dressHeadless = false;
        platform::DeviceInfo::SetScreenSize(720, 1280);
    }
    static GameState State() {
        return GameManager::instance ? GameManager::instance->CurrentState() : GameState::Invalid;
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) harness->world->Tick(1.0f / 60.0f);
        return done();
    }
    void Draw() {
        render->Render(*harness->world);
        ASSERT_TRUE(render->ReadPixels(rgba, width, height));
        ASSERT_EQ(width, GetParam().width);
        ASSERT_EQ(height, GetParam().height);
    }
    uint32_t PixelAt(int x, int y) const {  // y counted from the bottom, as screen rects are
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return p[0] << 16 | p[1] << 8 | p[2];
    }
    void ExpectNotBlank(const char* what) {
        std::set<uint32_t> colours;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) colours.insert(PixelAt(x, y));
        EXPECT_GT(colours.size(), 40u) << what << ": a nearly flat picture";
    }
    void ExpectInside(const Rect& r, const std::string& what) const {
        EXPECT_GT(r.width, 1.0f) << what << " has no size";
        EXPECT_GE(r.xMin(), -0.5f) << what << " is cut off on the left";
        EXPECT_GE(r.yMin(), -0.5f) << what << " is cut off at the bottom";
        EXPECT_LE(r.xMax(), width + 0.5f) << what << " is cut off on the right";
        EXPECT_LE(r.yMax(), height + 0.5f) << what << " is cut off at the top";
    }
    static void ExpectApart(const Rect& p, const Rect& q, const std::string& what) {
        bool apart =
            p.xMax() <= q.xMin() || q.xMax() <= p.xMin() || p.yMax() <= q.yMin() || q.yMax() <= p.yMin();
        EXPECT_TRUE(apart) << what;
    }
    // How many pixels inside `part`'s rect change when it is hidden: none when the part is not
    // drawn where its layout says, or something else covers it.
    int DrawnInside(GameObject& part, const Rect& r) {
        Draw();
        std::vector<uint32_t> shown = Region(r);
        part.SetActive(false);
        Draw();
        std::vector<uint32_t> hidden = Region(r);
        part.SetActive(true);
        int changed = 0;
        for (size_t i = 0; i < shown.size(); ++i) changed += shown[i] != hidden[i];
        return changed;
    }
    std::vector<uint32_t> Region(const Rect& r) const {
        std::vector<uint32_t> out;
        int x0 = std::max(0, static_cast<int>(r.xMin())), x1 = std::min(width, static_cast<int>(r.xMax()));
        int y0 = std::max(0, static_cast<int>(r.yMin())), y1 = std::min(height, static_cast<int>(r.yMax()));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) out.push_back(PixelAt(x, y));
        return out;
    }
    struct Part {
        GameObject* object;
        const char* name;
    };
    // Every part whole inside the window, drawn, and apart from every other.
    void ExpectLaidOutAndDrawn(const std::vector<Part>& parts) {
        std::vector<Rect> rects;
        for (const Part& part : parts) {
            ASSERT_NE(part.object, nullptr) << part.name;
            auto* rt = part.object->GetComponent<RectTransform>();
            ASSERT_NE(rt, nullptr) << part.name;
            rects.push_back(rt->screenRect());
            ExpectInside(rects.back(), part.name);
            EXPECT_GT(DrawnInside(*part.object, rects.back()), 20)
                << part.name << " is not drawn in its place";
        }
        for (size_t i = 0; i < parts.size(); ++i)
            for (size_t j = i + 1; j < parts.size(); ++j)
                ExpectApart(rects[i], rects[j], std::string(parts[i].name) + " lies over " + parts[j].name);
    }

    platform::Display* display = nullptr;
    std::unique_ptr<GameHarness> harness;
    std::unique_ptr<platform::RenderSystem> render;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

TEST_P(WindowPictureTest, MidMatchHudAndResultScreenAreDrawnWholeAndApart) {
    GameScene::PressStart();
    ASSERT_TRUE(RunUntil(
        [] { return State() == GameState::GameStarted && GameManager::instance->PlayerGyro(); }, 60 * 10));
    HudLook* hud = World::Get().FindObjectOfType<HudLook>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->Clock() && hud->Alive() && hud->Countdown());
    // Mid-match: the countdown has gone and the fight is on.
    ASSERT_TRUE(RunUntil([&] { return hud->Countdown()->text.empty(); }, 60 * 6));
    RunUntil([] { return false; }, 30);
    Draw();
    ExpectNotBlank("the fight");
    ExpectLaidOutAndDrawn(
        {{&hud->Clock()->gameObject(), "the clock"}, {&hud->Alive()->gameObject(), "the count left"}});

    GameManager::instance->PlayerGyro()->Die();
    UIResurrect* offer = GameUIManager::instance->resurrectObject->GetComponent<UIResurrect>();
    ASSERT_TRUE(RunUntil([&] { return offer->IsOfferOpen(); }, 60));
    offer->Answer(false);
    ResultLook* look = World::Get().FindObjectOfType<ResultLook>();
    ASSERT_NE(look, nullptr);
    ASSERT_TRUE(RunUntil([&] { return look->ReplayButton()->gameObject().activeInHierarchy(); }, 60 * 6));
    RunUntil([] { return false; }, 40);  // the buttons' pop-in has ended
    Draw();
    ExpectNotBlank("the result");
    auto parts = look->Parts();
    ExpectLaidOutAndDrawn({{&parts[0]->gameObject(), "the result heading"},
                           {&look->ReplayButton()->gameObject(), "the replay button"}});
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowPictureTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{960, 540}, WindowSize{800, 800}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
