#pragma once
// A fresh game session for a benchmark: shipped content from the source tree,
// a preference store in a temporary folder, a seeded generator, a world with
// physics and the game's content registered. What survives a match in static
// data is reset, as it would be in a new process.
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

class BenchSession {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    BenchSession(uint64_t seed, const std::string& folderName) {
        auto dir = std::filesystem::temp_directory_path() / folderName;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        Reset();
        platform::PlayerPrefs::Open(dir / "prefs.sqlite");
        platform::Log::SetConsole(false);
        platform::Random::InitState(seed);
        world = std::make_unique<platform::World>();
        platform::PhysicsWorld::Install(*world);
        GameBoot::RegisterContent();
        DataHelper::LoadAllData();
    }
    ~BenchSession() {
        world.reset();
        platform::PlayerPrefs::Close();
        Reset();
        platform::Log::SetConsole(true);
    }
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    static void Reset() {
        PlayerData::ResetForTests();
        DataHelper::ResetForTests();
        Database::ResetForTests();
        SkinManager::ResetForTests();
        platform::Input::State().ReleaseAll();
    }

    // The Game scene loads at the end of the next frame, with a director playing it.
    AutoplayDirector* StartAutoplay(int matches = 1) {
        GameObject* host = GameObject::Create("Autoplay");
        DontDestroyOnLoad(host);
        auto* director = host->AddComponent<AutoplayDirector>();
        director->matchesToPlay = matches;
        SceneManager::LoadScene(GameScene::NAME);
        return director;
    }

    std::unique_ptr<platform::World> world;
};
