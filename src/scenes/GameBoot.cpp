#include "scenes/GameBoot.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "combat/Gyro.h"
#include "combat/PlayerGyro.h"
#include "combat/WeaponControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "screens/MenuUIManager.h"
#endif

#include "KestoLocalization/KestoLocalization.h"
#include "KestoLocalization/LocalizationError.h"
#include "combat/CombatTemplates.h"
#include "dev/AutoplayAdAnswerer.h"
#include "dev/AutoplayDirector.h"
#include "dev/DevTools.h"
#include "effects/EffectTemplates.h"
#include "match/ArenaLoader.h"
#include "match/Layers.h"
#include "mob/Internal/Ads/DummyNativeAds.h"
#include "platform/Engine.h"
#include "platform/app/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progression/DataHelper.h"
#include "progression/PlayerData.h"
#include "scenes/ContentCheck.h"
#include "scenes/GameScene.h"
#include "scenes/LaunchScene.h"

namespace {

using Json = nlohmann::ordered_json;

void PrintRecord(const MatchRecord& r, bool json) {
    if (json) {
        Json j;
        j["match"] = r.match;
        j["arena"] = r.arena;
        j["winner"] = r.winner;
        j["winner_is_player"] = r.winnerIsPlayer;
        j["player_place"] = r.playerPlace;
        j["player_kills"] = r.playerKills;
        j["player_revived"] = r.playerRevived;
        j["game_seconds"] = std::round(static_cast<double>(r.gameSeconds) * 100.0) / 100.0;
        j["pieces_on_arena"] = r.piecesOnArena;
        j["items_picked"] = r.itemsPicked;
        j["mines_laid"] = r.minesLaid;
        j["mine_kills"] = r.mineKills;
        std::printf("%s\n", j.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    } else {
        std::printf("match %3d  %-6s  place %d  kills %d%s  winner %s%s  %.1f s  %d pieces\n", r.match,
                    r.arena.c_str(), r.playerPlace, r.playerKills, r.playerRevived ? " (revived)" : "",
                    r.winner.c_str(), r.winnerIsPlayer ? " (you)" : "", r.gameSeconds, r.piecesOnArena);
    }
    std::fflush(stdout);
}

void PrintSummary(const std::vector<MatchRecord>& records, double wallSeconds, bool json) {
    int wins = 0;
    double places = 0, kills = 0;
    for (const auto& r : records) {
        wins += r.winnerIsPlayer ? 1 : 0;
        places += r.playerPlace;
        kills += r.playerKills;
    }
    double n = records.empty() ? 1.0 : static_cast<double>(records.size());
    if (json) {
        Json j;
        j["summary"] = true;
        j["matches"] = records.size();
        j["wins"] = wins;
        j["mean_place"] = std::round(places / n * 100.0) / 100.0;
        j["mean_kills"] = std::round(kills / n * 100.0) / 100.0;
        j["wall_seconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
        std::printf("%s\n", j.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    } else {
        std::printf("%zu matches, %d wins, mean place %.2f, mean kills %.2f, %.2f s wall time\n",
                    records.size(), wins, places / n, kills / n, wallSeconds);
    }
}

#if defined(__EMSCRIPTEN__)
// The stored profile is obfuscated in the store; a page (or its test) reads the counts here instead,
// as loaded at start: a second visit shows what the first one played.
void PublishProfileToPage() {
    const PlayerData& profile = PlayerData::Instance();
    // (The parentheses keep the object's commas inside the macro's first argument.)
    EM_ASM({ window.gyroProfile = ({gameCount : $0, winCount : $1, killCount : $2}); }, profile.gameCount,
           profile.winCount, profile.killCount);
}
#endif

}  // namespace

#if defined(__EMSCRIPTEN__)
// A page (or its test) that plays by touch asks where the start button is, in drawing-buffer pixels
// from the lower left corner, rather than guessing from the menu's layout; null while the title is not
// in front to take a tap.
extern "C" EMSCRIPTEN_KEEPALIVE void gyroPublishStartButton() {
    const MenuUIManager* menu = MenuUIManager::instance;
    const platform::Button* button = menu ? menu->startButton : nullptr;
    const platform::RectTransform* place =
        button ? button->gameObject().GetComponent<platform::RectTransform>() : nullptr;
    if (!place || !menu->TitleInFront() || !button->gameObject().activeInHierarchy()) {
        EM_ASM({ window.gyroStartButton = null; });
        return;
    }
    const platform::Rect r = place->screenRect();
    EM_ASM({ window.gyroStartButton = ({x : $0, y : $1, width : $2, height : $3}); }, r.x, r.y, r.width,
           r.height);
}

// The player's ring stance for the same page: "attack", "defend", or null with no player in a match.
extern "C" EMSCRIPTEN_KEEPALIVE void gyroPublishPlayerRing() {
    const PlayerGyro* player = World::Get().FindObjectOfType<PlayerGyro>();
    const Gyro* gyro = player ? player->GetComponent<Gyro>() : nullptr;
    const WeaponControl* ring = gyro ? gyro->weaponControl : nullptr;
    if (!ring) {
        EM_ASM({ window.gyroPlayerRing = null; });
        return;
    }
    EM_ASM({ window.gyroPlayerRing = $0 ? "defend" : "attack"; }, ring->IsDefending() ? 1 : 0);
    // What the stance was decided from, for a test that has to say why a finger did nothing.
    EM_ASM(
        { window.gyroPlayerInput = ({frame : $0, touches : $1, held : !!$2, overUI : !!$3, stick : !!$4}); },
        static_cast<double>(Time::frameCount()), Input::TouchCount(), Input::IsPrimaryPointerHeld() ? 1 : 0,
        Input::IsPointerOverUI() ? 1 : 0, player->GetJoystick() ? 1 : 0);
}
#endif

void GameBoot::RegisterContent() {
    static bool done = false;
    if (done) return;
    done = true;
    Layers::DefineProjectLayers();
    RegisterCombatTemplates();
    RegisterEffectTemplates();
    ArenaLoader::RegisterArenaScenes();
    GameScene::Register();
    LaunchScene::Register();
}

int GameBoot::Run(platform::Application& app) {
    RegisterContent();
    // The tables are needed by every match; a damaged file stops the start here
    // with the message naming the file, line and column.
    // (The loader has logged the message already: printing it again would say it twice.)
    if (!DataHelper::LoadAllData()) return 1;
#if defined(__EMSCRIPTEN__)
    PublishProfileToPage();
#endif
    for (const std::string& problem : ContentCheck::Problems()) {
        std::fprintf(stderr, "gyro-arena: %s\n", problem.c_str());
        return 1;
    }

    try {
        Kesto::Localization::KestoLocalization::Init();
    } catch (const Kesto::Localization::LocalizationError& e) {
        std::fprintf(stderr, "gyro-arena: %s\n", e.what());
        return 1;
    }

    const platform::AppOptions& options = app.options();
    AutoplayDirector* director = nullptr;
    if (options.autoplay) {
        GameObject* host = GameObject::Create("Autoplay");
        DontDestroyOnLoad(host);
        director = host->AddComponent<AutoplayDirector>();
        director->matchesToPlay = options.matches;
        // Play-testing and the pictures in docs/: GYRO_SHOW_SCREEN=skins[:N]|settings|newskin.
        if (const char* screen = std::getenv("GYRO_SHOW_SCREEN")) director->showScreen = screen;
        bool json = options.json;
        director->onMatchFinished = [json](const MatchRecord& r) { PrintRecord(r, json); };
        host->AddComponent<AutoplayAdAnswerer>();
    }
    DevTools::InstallIf(options);
    // The fake ad network's failures repeat with the run's seed.
    Kesto::Mob::Internal::Ads::DummyNativeAds::SetRandomSeed(options.seed);
    std::string sceneError;
    const std::string firstScene = DevTools::FirstScene(options, LaunchScene::NAME, sceneError);
    if (firstScene.empty()) {
        std::fprintf(stderr, "gyro-arena: %s\n", sceneError.c_str());
        return platform::kExitUsage;
    }
    SceneManager::LoadScene(firstScene);

    auto start = std::chrono::steady_clock::now();
    // A screenshot run ends at its frame: the last match's result stays up until then.
    const bool shooting = !options.screenshot.empty();
    app.Run([director, shooting] { return !director || shooting || !director->Done(); });
    if (app.screenshotFailed()) return 1;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    if (director && options.screenshot.empty()) {
        PrintSummary(director->Records(), wall, options.json);
        if (app.interrupted()) return platform::kExitInterrupted;
        if (director->Stuck()) return 1;
        // A run whose progress was lost must not look like a good one.
        const platform::PreferenceStore& store = platform::PlayerPrefs::Store();
        if (store.FailedSaves() > 0) {
            std::fflush(stdout);
            std::fprintf(stderr,
                         "gyro-arena: the progress of this run was not stored (%d failed saves): %s\n",
                         store.FailedSaves(), store.LastSaveError().c_str());
            return 1;
        }
    }
    return app.interrupted() ? platform::kExitInterrupted : 0;
}
