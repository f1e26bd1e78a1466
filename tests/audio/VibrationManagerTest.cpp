/*
 * Checks when a vibration request reaches the device, by counting pulses in a recording haptics
 * back end. The manager lets a request through only if its own switch is on and the cool-down
 * since the last pulse is over. The switch is copied from the profile when the manager starts, so
 * a test has to set the profile before calling Make.
 */
#include <gtest/gtest.h>

#include "audio/VibrationManager.h"
#include "progression/PlayerData.h"
#include "support/RecordingHaptics.h"
#include "support/WorldFixture.h"

namespace {

class VibrationManagerTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        PlayerData::CreateDefaultData();
    }
    void TearDown() override {
        // The time scale outlives a single test, so the pause set below has to be undone here or
        // later tests would run with stopped time.
        Time::SetTimeScale(1);
        PlayerData::ResetForTests();
        WorldFixture::TearDown();
    }
    VibrationManager* Make() {
        auto* v = GameObject::Create("VibrationManager")->AddComponent<VibrationManager>();
        Frames(1);
        return v;
    }
    ScopedRecordingHaptics haptics;
};

TEST_F(VibrationManagerTest, RequestsInsideTheCoolDownAreDropped) {
    struct Case {
        float gap;
        int pulses;
    };
    // The gaps of 0.05 and 0.15 s lie on either side of the cool-down. The pulse count keeps
    // growing across cases, hence the difference from `before`, and each case gets a fresh
    // manager.
    for (Case c : {Case{0.05f, 1}, Case{0.15f, 2}, Case{0.0f, 1}}) {
        int before = haptics->pops;
        VibrationManager* v = Make();
        v->VibrateTinyPop();
        Seconds(c.gap);
        v->VibrateTinyPop();
        EXPECT_EQ(haptics->pops - before, c.pulses) << "gap " << c.gap;
        Destroy(&v->gameObject());
        Frames(1);
    }
}

TEST_F(VibrationManagerTest, TheCoolDownRunsInRealTimeWhileTheGameIsPaused) {
    VibrationManager* v = Make();
    Time::SetTimeScale(0);
    v->VibrateTinyPop();
    Seconds(0.15f);
    v->VibrateTinyPop();
    EXPECT_EQ(haptics->pops, 2);
}

TEST_F(VibrationManagerTest, TheProfileSwitchDecidesAndTheSettingsCanFlipItLive) {
    PlayerData::Instance().vibrationEnabled = false;
    VibrationManager* v = Make();
    EXPECT_FALSE(v->vibrationEnabled) << "copied from the profile before the first frame";
    v->VibrateTinyPop();
    EXPECT_EQ(haptics->pops, 0);
    v->vibrationEnabled = true;
    v->VibrateTinyPop();
    EXPECT_EQ(haptics->pops, 1);
}

TEST(Haptics, WithoutABackEndNothingHappens) {
    // The back end is shared by the process, so the earlier one is put back at the end.
    auto previous = platform::Haptics::Backend();
    platform::Haptics::SetBackend(nullptr);
    EXPECT_FALSE(platform::Haptics::Init());
    platform::Haptics::Pop();
    platform::Haptics::SetBackend(previous);
}

}  // namespace
