#pragma once
// The real game scene headless with an event system, driven frame by frame with synthetic pointer
// and key input the way the application feeds it, and the menu's elements at hand.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "match/GameManager.h"
#include "platform/input/InputState.h"
#include "platform/json/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "progression/StorageUtility.h"
#include "screens/MenuUIManager.h"
#include "support/GameHarness.h"

class MenuHarness {
  public:
    explicit MenuHarness(const std::string& name, uint64_t seed = 5)
        : game(std::make_unique<GameHarness>(TempFolder(name), seed)) {
        events = game->world->EmplaceSystem<platform::EventSystem>();
    }
    ~MenuHarness() {
        game.reset();
        MenuUIManager::today = nullptr;
    }

    static MenuUIManager* Menu() { return MenuUIManager::instance; }
    static GameState State() {
        return GameManager::instance ? GameManager::instance->CurrentState() : GameState::Invalid;
    }
    static bool MenuReady() {
        return Menu() && State() == GameState::GameLoaded && Menu()->menuObject->activeSelf();
    }

    // Loads the game scene and runs until the menu stands over the loaded arena.
    bool LoadGame(int maxFrames = 600) {
        SceneManager::LoadScene(GameScene::NAME);
        return RunUntil(MenuReady, maxFrames);
    }

    // The next match's scene, as the replay button loads it, up to its menu.
    bool Reload(int maxFrames = 600) {
        // A weak handle: the next manager may well live at the same address.
        Ref<GameManager> finished(GameManager::instance);
        if (GameManager* gm = finished.Get()) gm->ReloadGame();
        return RunUntil([&finished] { return !finished.Get() && MenuReady(); }, maxFrames);
    }

    void Frame(const std::function<void(platform::InputState&)>& feed = {}) {
        platform::InputState& input = platform::Input::State();
        input.BeginFrame();
        if (feed) feed(input);
        events->Process(input);
        game->world->Tick(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }

    static Vector2 CentreOf(const Component& element) {
        return element.GetComponent<platform::RectTransform>()->screenRect().center();
    }
    void PointerAt(Vector2 at, bool down) {
        Frame([&](platform::InputState& in) {
            in.SetMousePosition(at);
            in.InjectMouseButton(0, down);
        });
    }
    void Click(Vector2 at) {
        PointerAt(at, true);
        PointerAt(at, false);
    }
    void Click(const Component& element) { Click(CentreOf(element)); }
    // A slow drag of the mouse by `by` screen pixels over `frames` frames.
    void Drag(Vector2 from, Vector2 by, int frames) {
        PointerAt(from, true);
        for (int i = 1; i <= frames; ++i)
            Frame([&](platform::InputState& in) {
                in.SetMousePosition(from + by * (float(i) / float(frames)));
            });
        PointerAt(from + by, false);
    }
    void TapKey(platform::KeyCode key) {
        Frame([&](platform::InputState& in) { in.InjectKey(key, true); });
        Frame([&](platform::InputState& in) { in.InjectKey(key, false); });
    }

    // The profile as it is stored, not as the game holds it in memory.
    static std::optional<platform::Json> StoredProfile() {
        std::optional<std::string> text = StorageUtility::LoadText(PlayerData::JSON_DATA_KEY);
        if (!text) return std::nullopt;
        std::string error;
        return platform::ParseJson(*text, error);
    }

    std::unique_ptr<GameHarness> game;
    platform::EventSystem* events = nullptr;
};
