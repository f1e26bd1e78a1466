/*
 * Drives a MusicPlayer through simulated time and checks its single instance, its delayed start,
 * its fade and an empty track list. Make sets the fields after the component is added, which works
 * because the player starts only when frames run. A fade raises a level from about -0.5 to 1, and
 * the volume follows it from silence up to the source's own 0.8.
 */
#include <gtest/gtest.h>

#include "audio/MusicPlayer.h"
#include "platform/core/Log.h"
#include "platform/resources/Content.h"
#include "support/WorldFixture.h"

using Kesto::Audio::MusicPlayer;

namespace {

class MusicPlayerTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
    }
    // The content root set in SetUp is needed for the clip. The 0.8 is the volume a finished fade
    // has to reach again.
    MusicPlayer* Make(bool playOnStart) {
        GameObject* o = GameObject::Create("Music");
        o->AddComponent<AudioSource>()->SetVolume(0.8f);
        auto* p = o->AddComponent<MusicPlayer>();
        p->_playOnStart = playOnStart;
        p->_firstMusic.push_back(platform::AudioClip::Load("sounds/music_battle.wav"));
        return p;
    }
};

TEST_F(MusicPlayerTest, StartsItsTrackAfterTheDelayAndOnlyTheFirstPlayerLives) {
    MusicPlayer* first = Make(true);
    ASSERT_NE(first->_firstMusic.front(), nullptr);
    MusicPlayer* second = Make(true);
    // A handle that turns empty when the player is destroyed; the raw pointer could not be asked
    // after that.
    Ref<MusicPlayer> secondRef(second);
    EXPECT_EQ(MusicPlayer::Instance(), first);
    Frames(1);
    EXPECT_FALSE(secondRef) << "a second player removes itself";
    EXPECT_FALSE(first->IsPlaying()) << "waits for its start delay";
    Seconds(0.6f);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(first->audioSource()->loop);
    first->StopMusic();
    EXPECT_FALSE(first->IsPlaying());
    first->PlayCurrentMusic();
    EXPECT_TRUE(first->IsPlaying()) << "the current track plays at once";
}

TEST_F(MusicPlayerTest, FadeInRisesFromSilenceToTheEditorVolume) {
    MusicPlayer* p = Make(false);
    Frames(1);
    EXPECT_FALSE(p->IsPlaying()) << "prepared, not playing";
    p->PlayMusic(p->_firstMusic.front(), true, true);
    EXPECT_LT(p->FadeLevel(), 0.0f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(p->GetVolume(), 0.0f) << "a level below zero is silence";
    Seconds(1.0f);
    // About 1.1 seconds in, the level has passed zero but is not yet full, so the volume lies
    // between 0 and 0.8.
    EXPECT_GT(p->GetVolume(), 0.0f);
    EXPECT_LT(p->GetVolume(), 0.8f) << "still rising";
    Seconds(4.0f);
    EXPECT_FLOAT_EQ(p->FadeLevel(), 1.0f) << "close enough snaps to full";
    EXPECT_FLOAT_EQ(p->GetVolume(), 0.8f);
}

TEST_F(MusicPlayerTest, ANewFadeRestartsFromSilenceEvenMidwayThroughOne) {
    MusicPlayer* p = Make(false);
    Frames(1);
    p->PlayMusic(p->_firstMusic.front(), true, true);
    Seconds(1.5f);
    // Measured 1.5 seconds after the start of the first fade, to compare with the second after the
    // same time.
    const float midway = p->FadeLevel();
    ASSERT_GT(midway, 0.0f);
    ASSERT_LT(midway, 1.0f);
    p->PlayMusic(p->_firstMusic.front(), true, true);
    EXPECT_LT(p->FadeLevel(), -0.4f) << "back near -0.5, the first step already taken";
    Seconds(1.5f);
    // Were the first fade still running too, both would move the level and it would miss the
    // earlier value.
    EXPECT_NEAR(p->FadeLevel(), midway, 0.02f) << "one fade runs, not two racing each other";
}

TEST_F(MusicPlayerTest, NoTracksIsADataErrorThatLeavesTheSourceQuiet) {
    MusicPlayer* p = Make(true);
    // Make has put a track in; it is taken out before the first frame, so the player starts with
    // an empty list.
    p->_firstMusic.clear();
    platform::ScopedLogCapture log;
    Seconds(1.0f);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "no tracks"));
    EXPECT_FALSE(p->IsPlaying());
    // With no current track this call must do nothing.
    p->PlayCurrentMusic();
    EXPECT_FALSE(p->IsPlaying());
}

}  // namespace
