/*
 * Checks which sounds play, in what order and under which settings, using real clips from the
 * content folder. The fixture's player reports each sound it plays through onPlayed, and the tests
 * compare the names gathered in `played` instead of listening to audio. Button presses, game
 * events and the countdown end up in that same list, because they go through the one live player.
 * The default profile has to exist before a sound is requested, since its audioEnabled switch
 * decides whether anything plays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/GameSounds.h"
#include "audio/SoundEffectPlayer.h"
#include "audio/UIButtonSound.h"
#include "platform/core/Log.h"
#include "platform/resources/Content.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "progression/PlayerData.h"
#include "screens/UICountDown.h"
#include "support/WorldFixture.h"

using Kesto::Audio::SoundEffectPlayer;
using Kesto::Audio::UIButtonSound;

namespace {

class SoundEffectPlayerTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        PlayerData::CreateDefaultData();
        button = GameSounds::Clip(SoundEvent::Button);
        music = platform::AudioClip::Load("sounds/win.wav");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use both
        // clips without checking them again.
        ASSERT_TRUE(button && music);
    }
    void TearDown() override {
        PlayerData::ResetForTests();
        WorldFixture::TearDown();
    }
    // Runs no frame itself, so callers step the world when they need the components started. The
    // AudioSource goes on before the player that uses it. Two players made here would both report
    // into the same `played` list.
    SoundEffectPlayer* Make() {
        GameObject* o = GameObject::Create("SoundEffects");
        o->AddComponent<AudioSource>();
        auto* p = o->AddComponent<SoundEffectPlayer>();
        p->_defaultButtonSound = button;
        p->onPlayed.Add([this](const platform::AudioClip& clip) { played.push_back(clip.name()); });
        return p;
    }
    platform::Button* MakeButton(bool withSound) {
        GameObject* o = GameObject::Create("Button");
        o->AddComponent<platform::RectTransform>();
        auto* b = o->AddComponent<platform::Button>();
        if (withSound) o->AddComponent<UIButtonSound>();
        return b;
    }
    std::shared_ptr<platform::AudioClip> button, music;
    std::vector<std::string> played;
};

TEST_F(SoundEffectPlayerTest, ButtonSoundCutsOffWhatPlayedAndOnlyTheFirstPlayerLives) {
    SoundEffectPlayer* p = Make();
    // Held through a Ref because this player is expected to destroy itself during the next frame;
    // a raw pointer would dangle, while the Ref then tests false.
    Ref<SoundEffectPlayer> second(Make());
    Frames(1);
    EXPECT_FALSE(second) << "a second player removes itself";
    EXPECT_EQ(SoundEffectPlayer::Instance(), p);

    p->PlaySound(music);
    ASSERT_TRUE(p->audioSource()->isPlaying());
    auto kill = GameSounds::Clip(SoundEvent::Kill);
    p->PlayOneShotSound(kill);
    EXPECT_EQ(p->audioSource()->clip, music) << "a one-shot leaves the source's own clip playing";
    EXPECT_TRUE(p->audioSource()->isPlaying());

    p->PlayButtonSound(nullptr);
    EXPECT_EQ(p->audioSource()->clip, button) << "the default replaces what played";
    p->PlayButtonSound(kill);
    EXPECT_EQ(p->audioSource()->clip, kill) << "an override wins over the default";
    // The one-shot is reported like the other sounds, so four requests give four names even though
    // the source's own clip changed only three times.
    EXPECT_EQ(played, (std::vector<std::string>{"sounds/win.wav", "sounds/kill.wav",
                                                "sounds/button_click.wav", "sounds/kill.wav"}));
}

TEST_F(SoundEffectPlayerTest, AudioSwitchedOffInTheProfileSilencesEverySound) {
    SoundEffectPlayer* p = Make();
    platform::Button* b = MakeButton(true);
    Frames(1);
    // Switched off only after the player and button have started, so the test proves the switch is
    // read at each request and not once at start.
    PlayerData::Instance().audioEnabled = false;
    p->PlaySound(music);
    p->PlayOneShotSound(music);
    b->Press();
    GameSounds::Play(SoundEvent::Win);
    EXPECT_FALSE(p->audioSource()->isPlaying());
    EXPECT_TRUE(played.empty());
    PlayerData::Instance().audioEnabled = true;
    b->Press();
    EXPECT_EQ(played, std::vector<std::string>{"sounds/button_click.wav"}) << "back on at once";
}

TEST_F(SoundEffectPlayerTest, ButtonsClickOnlyWithTheComponentAndAPlayer) {
    // This button starts before a player exists, yet its later press is heard, so its sound must
    // not depend on a player having been found at start.
    platform::Button* lone = MakeButton(true);
    Frames(1);
    lone->Press();  // no player in the scene: nothing, no crash
    Make();
    platform::Button* silent = MakeButton(false);
    platform::Button* clicking = MakeButton(true);
    Frames(1);
    silent->Press();
    EXPECT_TRUE(played.empty());
    clicking->Press();
    lone->Press();
    // One press each from `clicking` and `lone` makes two; `silent` adds nothing because it lacks
    // the sound component.
    EXPECT_EQ(played.size(), 2u);
    Destroy(&clicking->gameObject());
    Frames(1);
    lone->Press();
    EXPECT_EQ(played.size(), 3u) << "a destroyed button's sound leaves the others alone";
}

TEST_F(SoundEffectPlayerTest, EverySoundEventHasAShippedClip) {
    // Relies on NewSkin being the last event and on the values running without gaps from 0. An
    // event added after NewSkin would go unchecked until this bound is moved.
    for (int e = 0; e <= static_cast<int>(SoundEvent::NewSkin); ++e) {
        auto event = static_cast<SoundEvent>(e);
        auto clip = GameSounds::Clip(event);
        ASSERT_TRUE(clip) << GameSounds::AssetName(event);
        EXPECT_EQ(clip->name(), GameSounds::AssetName(event));
        EXPECT_GT(clip->length(), 0.0f) << clip->name();
        EXPECT_LT(clip->length(), 2.0f) << clip->name() << ": effects stay short";
    }
}

TEST_F(SoundEffectPlayerTest, CountdownTicksEachNumberAndSoundsTheStart) {
    Make();
    GameObject* o = GameObject::Create("CountDown");
    // Kept inactive while the component is added, so the countdown cannot begin before the log
    // capture is in place.
    o->SetActive(false);
    o->AddComponent<UICountDown>();
    platform::ScopedLogCapture log;  // no language loaded here: the start text is missing
    o->SetActive(true);
    // Long enough for the three number ticks and the start sound that follows them.
    Seconds(3.5f);
    EXPECT_EQ(played, (std::vector<std::string>{"sounds/countdown.wav", "sounds/countdown.wav",
                                                "sounds/countdown.wav", "sounds/go.wav"}));
}

}  // namespace
