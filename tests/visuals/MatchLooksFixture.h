/*
 * Drives a real match to a point where its looks can be inspected, then gives tests the tops, a
 * way to run frames and a renderer count. SetUp turns headless dressing on before the scene loads,
 * and TearDown turns it off after the world is gone.
 */
#pragma once
// A real match, headless, played by the autoplay director until the fight
// has run for a moment, then left standing for the test to inspect.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "combat/Gyro.h"
#include "match/GameManager.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameHarness.h"
#include "visuals/GyroDresser.h"

class MatchLooksFixture : public ::testing::Test {
  public:
    static int RenderersUnder(const GameObject& o) {
        std::vector<platform::MeshRenderer*> found;
        o.GetComponentsInChildren(found, true);
        return static_cast<int>(found.size());
    }

  protected:
    void SetUp() override {
        GameScene::dressHeadless = true;
        harness = std::make_unique<GameHarness>(TempFolder("visuals"), 3);
        GameObject* host = GameObject::Create("Autoplay");
        // The host is made before the scene is loaded and must survive that load, or the match
        // would have no director.
        DontDestroyOnLoad(host);
        harness->director = host->AddComponent<AutoplayDirector>();
        harness->director->matchesToPlay = 1;
        SceneManager::LoadScene(GameScene::NAME);
        // Allows up to 3600 frames, a minute of game time. If this fails, GoogleTest skips the
        // test body.
        ASSERT_TRUE(harness->world->RunUntil(
            [] {
                return GameManager::instance &&
                       GameManager::instance->CurrentState() == GameState::GameStarted;
            },
            60 * 60))
            << "the match never started";
        // Two more seconds, so that the fight is under way.
        harness->world->RunFrames(120);
        ASSERT_NE(GyroDresser::instance, nullptr);
    }
    void TearDown() override {
        harness.reset();
        GameScene::dressHeadless = false;
    }

    const std::vector<Gyro*>& Tops() const { return GameManager::instance->Gyros(); }
    void Frames(int n) { harness->world->RunFrames(n); }

    std::unique_ptr<GameHarness> harness;
};
