// Music, sounds and pops in the real game scene, following the profile's switches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/MusicPlayer.h"
#include "audio/SoundEffectPlayer.h"
#include "match/GameManager.h"
#include "platform/ui/Button.h"
#include "screens/MenuUIManager.h"
#include "screens/UIPlayerRankInfo.h"
#include "support/GameHarness.h"
#include "support/RecordingHaptics.h"

namespace {

// Collects the names of the clips played by the current sound player; being a set, it tells
// whether a sound was heard, not how often. The callback holds `this`, so a Heard must stay where
// it is while the player can still play.
struct Heard {
    std::set<std::string> sounds;
    // A handle, not a pointer: the next scene's player may live at the same address.
    Ref<Kesto::Audio::SoundEffectPlayer> listening;
    // Scenes reload between matches, and with them the player: follow the current one.
    void Follow() {
        auto* player = Kesto::Audio::SoundEffectPlayer::Instance();
        // Follow may be called in every frame, so a player already listened to is left alone;
        // otherwise each call would add one more handler.
        if (!player || listening.Get() == player) return;
        listening = player;
        player->onPlayed.Add([this](const platform::AudioClip& clip) { sounds.insert(clip.name()); });
    }
};

// The manager is null until a scene has made it, so that is asked first; callers poll this from
// before the match is ready.
bool LoadedMatch() {
    return GameManager::instance && GameManager::instance->CurrentState() == GameState::GameLoaded;
}

TEST(GameAudio, MusicWaitsForTheArenaAndStaysOffWithAudioSwitchedOff) {
    for (bool audio : {true, false}) {
        GameHarness game(TempFolder("audio-music"));
        // Set before the scene loads, so the switch is already in place when the scene's players
        // start.
        PlayerData::Instance().audioEnabled = audio;
        SceneManager::LoadScene(GameScene::NAME);
        game.world->RunFrames(1, 1.0f / 60);
        ASSERT_TRUE(Kesto::Audio::MusicPlayer::Instance());
        ASSERT_TRUE(game.world->RunUntil(LoadedMatch, 600));
        // Both rounds wait equally long after the match has loaded, so the silence of the second
        // is not just a check made too early.
        game.world->RunFrames(2, 1.0f / 60);
        EXPECT_EQ(Kesto::Audio::MusicPlayer::Instance()->IsPlaying(), audio) << "audio " << audio;
    }
}

TEST(GameAudio, AWholeMatchSoundsItsMomentsAndPopsThePad) {
    ScopedRecordingHaptics haptics;
    GameHarness game(TempFolder("audio-match"), 3);
    Heard heard;
    GameObject* host = GameObject::Create("Autoplay");
    // The scene is loaded after the host is made, and the director has to live through that load
    // to play the match.
    DontDestroyOnLoad(host);
    auto* director = host->AddComponent<AutoplayDirector>();
    director->matchesToPlay = 1;
    SceneManager::LoadScene(GameScene::NAME);
    ASSERT_TRUE(game.world->RunUntil(
        [&] {
            // Done in every step, before asking whether the match is over, so that a scene reload
            // is followed while the match runs.
            heard.Follow();
            return director->Done();
        },
        60 * 60 * 30));
    EXPECT_GE(haptics->inits, 1) << "the scene's start-up brings the back end up";
    for (const char* sound : {"sounds/countdown.wav", "sounds/go.wav"})
        EXPECT_TRUE(heard.sounds.count(sound)) << sound;
    // Either result is fine, as the test does not steer who wins.
    EXPECT_TRUE(heard.sounds.count("sounds/win.wav") || heard.sounds.count("sounds/lose.wav"));
    const auto& record = director->Records().front();
    // A kill is not certain in one match, so its sound and pop are asked for only when the record
    // has one.
    if (record.playerKills > 0) {
        EXPECT_TRUE(heard.sounds.count("sounds/kill.wav"));
        EXPECT_GE(haptics->pops, 1);
    }
}

TEST(GameAudio, TheMenuSoundsRankUpsNewSkinsAndItsButtons) {
    GameHarness game(TempFolder("audio-menu"));
    Heard heard;
    // Loads the scene and waits for the match behind the menu. Follow comes after the first frame,
    // when the new player exists, and before the long wait, so sounds made during it are heard.
    auto loadMenu = [&] {
        SceneManager::LoadScene(GameScene::NAME);
        game.world->RunFrames(1, 1.0f / 60);
        heard.Follow();
        ASSERT_TRUE(game.world->RunUntil(LoadedMatch, 600));
        game.world->RunFrames(2, 1.0f / 60);
    };
    loadMenu();
    // The first load brings nothing new and must be silent; only then do the same sounds after the
    // second load prove anything.
    EXPECT_FALSE(heard.sounds.count("sounds/rank_up.wav"));
    EXPECT_FALSE(heard.sounds.count("sounds/new_skin.wav"));

    // What the last match brought: enough experience for the next rank, and the kills of a skin.
    DataHelper::playerExp = DataHelper::GetPlayerRankEntry(PlayerData::Instance().rank).exp + 5;
    PlayerData::Instance().killCount = 10;
    loadMenu();
    // The experience counts in after the stars have flown.
    ASSERT_TRUE(game.world->RunUntil([] { return !MenuUIManager::instance->rankInfo->Counting(); }, 600));
    EXPECT_TRUE(heard.sounds.count("sounds/rank_up.wav"));
    EXPECT_TRUE(heard.sounds.count("sounds/new_skin.wav"));

    ASSERT_TRUE(MenuUIManager::instance && MenuUIManager::instance->startButton);
    EXPECT_FALSE(heard.sounds.count("sounds/button_click.wav"));
    // No frame runs between the press and the check, so the click has to sound within Press
    // itself.
    MenuUIManager::instance->startButton->Press();
    EXPECT_TRUE(heard.sounds.count("sounds/button_click.wav"));
}

}  // namespace
