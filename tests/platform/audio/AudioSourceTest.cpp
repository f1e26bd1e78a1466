/*
 * Tests clip loading and source playback without an audio device, so the time a sound lasts has to
 * come from the stepped frames. The fixture makes one source and loads a short clip of about 0.08
 * s; the playback tests set the clip on the source, start it and step the world in frames of 1/60
 * s. What they then look at is whether the source still says it is playing.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Content.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

// No device is opened here: the silent path is what headless runs and CI use.
class AudioSourceTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Content::SetRoot(GYRO_CONTENT_DIR);
        source = GameObject::Create("Audio")->AddComponent<AudioSource>();
        clip = AudioClip::Load("sounds/button_click.wav");
    }
    void TearDown() override {
        Content::ClearRoot();
        WorldFixture::TearDown();
    }
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, ShippedSoundsLoadWithTheirLength) {
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.08f, 0.01f);
    for (const char* name : {"sounds/music_battle.wav", "sounds/music_menu.wav"}) {
        auto music = AudioClip::Load(name);
        ASSERT_TRUE(music) << name;
        EXPECT_GT(music->length(), 4) << name;
    }
}

TEST_F(AudioSourceTest, MissingClipIsReportedByName) {
    ScopedLogCapture log;
    EXPECT_FALSE(AudioClip::Load("sounds/none.wav"));
    EXPECT_TRUE(log->Contains("sounds/none.wav"));
}

TEST_F(AudioSourceTest, SilentPlaybackLastsTheClipsLength) {
    ASSERT_FALSE(AudioDevice::IsOpen());
    source->clip = clip;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Frames(3);  // 0.05 s
    EXPECT_TRUE(source->isPlaying());
    // Six frames make 0.1 s, past the clip's 0.08 s.
    Frames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStopped) {
    source->clip = clip;
    source->loop = true;
    source->Play();
    // One second is more than ten times the clip's length, so it has to have started over.
    Frames(60);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DelayedPlayWaitsRealTimeEvenWhenTheGameIsPaused) {
    source->clip = clip;
    source->loop = true;
    world->time().timeScale = 0;
    source->PlayDelayed(0.5f);
    // 20 frames are about 0.33 s, short of the 0.5 s delay; the 12 after them bring it to 0.53 s.
    // With timeScale at 0, a delay counted in game time would not run out.
    Frames(20);
    EXPECT_FALSE(source->isPlaying());
    Frames(12);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopCancelsAPendingDelayedPlay) {
    source->clip = clip;
    source->PlayDelayed(0.2f);
    source->Stop();
    Frames(30);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndDisablingStops) {
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1);
    source->clip = clip;
    source->loop = true;
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
