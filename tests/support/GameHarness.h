#pragma once
// Runs the real game headless in a fresh world: shipped content from the
// source tree, a preference store in a temporary folder, a fixed seed and a
// fixed frame time. What survives a match in static data is reset first, as
// it would be in a new process.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "dev/AutoplayDirector.h"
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

class GameHarness {
  public:
    explicit GameHarness(const std::string& prefsFolder, uint64_t seed = 1) : _folder(prefsFolder) {
        std::filesystem::create_directories(_folder);
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        ResetProcessState();
        auto opened = platform::PlayerPrefs::Open(std::filesystem::path(_folder) / "prefs.sqlite");
        EXPECT_TRUE(opened.ok) << opened.message;
        platform::Random::InitState(seed);
        world = std::make_unique<platform::World>();
        platform::PhysicsWorld::Install(*world);
        GameBoot::RegisterContent();
        EXPECT_TRUE(DataHelper::LoadAllData()) << DataHelper::GetLoadError();
    }

    ~GameHarness() {
        world.reset();
        platform::PlayerPrefs::Close();
        ResetProcessState();
    }

    // Plays `matches` whole matches through the autoplay director; false if
    // they did not finish within `maxFrames`.
    bool PlayMatches(int matches, int maxFrames = 60 * 60 * 30) {
        GameObject* host = GameObject::Create("Autoplay");
        DontDestroyOnLoad(host);
        director = host->AddComponent<AutoplayDirector>();
        director->matchesToPlay = matches;
        if (onMatchFinished) director->onMatchFinished = onMatchFinished;
        SceneManager::LoadScene(GameScene::NAME);
        return world->RunUntil([this] { return director->Done(); }, maxFrames) && !director->Stuck();
    }

    static void ResetProcessState() {
        PlayerData::ResetForTests();
        DataHelper::ResetForTests();
        Database::ResetForTests();
        SkinManager::ResetForTests();
        platform::Input::State().ReleaseAll();
    }

    std::unique_ptr<platform::World> world;
    AutoplayDirector* director = nullptr;
    std::function<void(const MatchRecord&)> onMatchFinished;

  private:
    std::string _folder;
};

// A fresh temporary folder per test.
inline std::string TempFolder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("gyro-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + std::to_string(reinterpret_cast<uintptr_t>(&name)));
    std::filesystem::remove_all(dir);
    return dir.string();
}
