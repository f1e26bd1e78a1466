/*
 * Drives a ParticleManager through simulated time and checks when effect objects turn active, when
 * they turn inactive again, and that later spawns reuse them. The fixture adds the manager to a
 * fresh object before each test; a test then spawns effects, advances the clock with Seconds and
 * compares the named objects in the world with the counts of the pools. Two kinds of pooled thing
 * are followed: the effect objects, and the records that remember what has to be given back. The
 * last test sets up a world of its own.
 */
#include "effects/ParticleManager.h"

#include <gtest/gtest.h>

#include "effects/EffectsFixture.h"
#include "match/ConstGameConfig.h"

namespace {

class ParticleManagerTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        particles = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
        Frames(1);
    }
    // Pooled objects stay in the world's root list while they wait, so the name alone is not
    // enough and activeSelf tells a playing one from a waiting one. With several playing it
    // returns the first in the list, and nullptr when there is none.
    GameObject* Playing(const char* name) const {
        for (GameObject* o : world->RootObjects())
            if (o->name() == name && o->activeSelf()) return o;
        return nullptr;
    }
    ParticleManager* particles = nullptr;
};

TEST_F(ParticleManagerTest, AHitEffectPlaysForItsLifetimeThenGoesBackToItsPool) {
    particles->SpawnNormalHitParticles(Vector3(1, 2, 3));
    GameObject* effect = Playing(EffectTemplates::NORMAL_HIT_PARTICLES);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(particles->PendingRecycleCount(), 1);

    // 1.9 s is still inside the default lifetime and 1.9 + 0.15 = 2.05 s is past it, so the two
    // checks bracket the end without resting on an exact frame.
    Seconds(1.9f);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(particles->PendingRecycleCount(), 0);
    EXPECT_EQ(particles->NormalHitPool()->CountInactive(), 1);
    EXPECT_EQ(particles->RecyclePool()->countInactive(), 1);

    particles->SpawnNormalHitParticles(Vector3(0, 0, 0));
    EXPECT_EQ(Playing(EffectTemplates::NORMAL_HIT_PARTICLES), effect) << "the same object plays again";
    EXPECT_EQ(particles->RecyclePool()->countAll(), 1) << "and its record is reused too";
}

TEST_F(ParticleManagerTest, EachKindKeepsItsOwnLifetimeAndPool) {
    // Only the smash lifetime is shortened. At 0.6 s the smash effect is past its 0.5 s while the
    // normal one is still in its longer default time.
    particles->smashHitLifeTime = 0.5f;
    particles->SpawnNormalHitParticles(Vector3(0, 0, 0));
    particles->SpawnSmashHitParticles(Vector3(5, 0, 0));
    Seconds(0.6f);
    EXPECT_EQ(Playing(EffectTemplates::SMASH_HIT_PARTICLES), nullptr);
    EXPECT_NE(Playing(EffectTemplates::NORMAL_HIT_PARTICLES), nullptr);
    EXPECT_EQ(particles->SmashHitPool()->CountInactive(), 1);
    EXPECT_EQ(particles->NormalHitPool()->CountInactive(), 0);
}

TEST_F(ParticleManagerTest, LifetimeCountsGameTimeSoAPausedGameKeepsEffectsPlaying) {
    particles->SpawnNormalHitParticles(Vector3(0, 0, 0));
    Time::SetTimeScale(0);
    // Three seconds is longer than the lifetime, but at time scale 0 none of it counts. The 2.1 s
    // run after the scale is restored has to cover the whole lifetime.
    Seconds(3);
    EXPECT_NE(Playing(EffectTemplates::NORMAL_HIT_PARTICLES), nullptr);
    Time::SetTimeScale(1);
    Seconds(2.1f);
    EXPECT_EQ(Playing(EffectTemplates::NORMAL_HIT_PARTICLES), nullptr);
}

TEST_F(ParticleManagerTest, ManyHitsAtOnceAreAllRecycled) {
    for (int i = 0; i < 10; ++i) particles->SpawnNormalHitParticles(Vector3(static_cast<float>(i), 0, 0));
    Seconds(1);
    // The first ten are 1 s old here and still out, so these five cannot reuse them. At 2.1 s the
    // ten are done and the five are 1.1 s old, which leaves 5 pending; at 3.1 s those are done
    // too.
    for (int i = 0; i < 5; ++i) particles->SpawnNormalHitParticles(Vector3(0, 0, static_cast<float>(i)));
    Seconds(1.1f);
    EXPECT_EQ(particles->PendingRecycleCount(), 5);
    Seconds(1);
    EXPECT_EQ(particles->PendingRecycleCount(), 0);
    EXPECT_EQ(particles->NormalHitPool()->CountInactive(), 15) << "all were playing at once, so 15 exist";
}

TEST_F(ParticleManagerTest, FilledPoolsServeThatManyHitsAtOnceWithoutBuilding) {
    particles->FillPools(3);
    particles->FillPools(3);  // tops up, never beyond
    EXPECT_EQ(particles->NormalHitPool()->CountInactive(), 3);
    EXPECT_EQ(particles->SmashHitPool()->CountInactive(), 3);
    EXPECT_EQ(Playing(EffectTemplates::NORMAL_HIT_PARTICLES), nullptr) << "filled clones wait unseen";
    // Both counts are taken after the fill and so include the waiting clones and records. Spawning
    // 3 + 3 effects must leave them unchanged, which shows that the fill readies records as well
    // as objects.
    const size_t objects = world->RootObjects().size();
    const int records = particles->RecyclePool()->countAll();
    for (int i = 0; i < 3; ++i) particles->SpawnNormalHitParticles(Vector3(static_cast<float>(i), 0, 0));
    for (int i = 0; i < 3; ++i) particles->SpawnSmashHitParticles(Vector3(0, 0, static_cast<float>(i)));
    EXPECT_EQ(world->RootObjects().size(), objects);
    EXPECT_EQ(particles->RecyclePool()->countAll(), records);
    EXPECT_EQ(particles->NormalHitPool()->CountInactive(), 0);
    particles->SpawnNormalHitParticles(Vector3(0, 0, 0));
    EXPECT_EQ(world->RootObjects().size(), objects + 1) << "the fourth at once is a new one";
}

// The effects other code plays through SpawnPooled are kept too, each to its
// own share of a fill: that many at once play without building anything.
TEST_F(ParticleManagerTest, FilledPoolsServeBlastsPickupsAndDeathsWithoutBuilding) {
    constexpr int kFill = 16;
    struct Case {
        const char* prefab;
        // With a fill of 16 this is 8 mine blasts and 4 item effects; the death effect's number is
        // the player limit and does not follow from kFill.
        int atOnce;
    };
    const Case cases[] = {
        {EffectTemplates::MINE_EXPLODE_VFX, kFill / 2},
        {EffectTemplates::ITEM_ACTIVE_VFX, kFill / 4},
        {CombatTemplates::GYRO_DIE_VFX, ConstGameConfig::MAX_PLAYER_COUNT},
    };
    particles->FillPools(kFill);
    particles->FillPools(kFill);  // tops up, never beyond
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        // Counted anew for each kind, because the extra spawn at the end of the previous pass
        // added an object.
        const size_t objects = world->RootObjects().size();
        // No time passes between these spawns, so none can return to the pool and serve twice.
        for (int i = 0; i < c.atOnce; ++i)
            ASSERT_TRUE(particles->SpawnPooled(c.prefab, Vector3(static_cast<float>(i), 0, 0), 1));
        EXPECT_EQ(world->RootObjects().size(), objects);
        ASSERT_TRUE(particles->SpawnPooled(c.prefab, Vector3(0, 0, 0), 1));
        EXPECT_EQ(world->RootObjects().size(), objects + 1) << "one more at once is a new one";
    }
}

TEST_F(ParticleManagerTest, AMineBlastPlaysFromItsPoolForTheTimeAsked) {
    // An unknown name is refused through the return value.
    EXPECT_FALSE(particles->SpawnPooled("NoSuchEffect", Vector3(0, 0, 0), 1));
    // The last argument is the playing time: still active at 2.9 s, inactive by 3.05 s.
    ASSERT_TRUE(particles->SpawnPooled(EffectTemplates::MINE_EXPLODE_VFX, Vector3(2, 0, 0), 3));
    GameObject* blast = Playing(EffectTemplates::MINE_EXPLODE_VFX);
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->transform().position(), Vector3(2, 0, 0));
    Seconds(2.9f);
    EXPECT_TRUE(blast->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(blast->activeSelf());
    ASSERT_TRUE(particles->SpawnPooled(EffectTemplates::MINE_EXPLODE_VFX, Vector3(0, 0, 0), 3));
    EXPECT_EQ(Playing(EffectTemplates::MINE_EXPLODE_VFX), blast) << "the same object plays again";
}

TEST(ParticleManagerTemplatesTest, AMissingTemplateIsReportedOnceAndHitsPlayNothing) {
    platform::World world;
    platform::ScopedLogCapture log;
    auto* particles = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
    particles->normalHitParticles = "NoSuchEffect";
    world.RunFrames(1);
    // With no template there is nothing to play, so no record may be left waiting for recycling,
    // and the trouble is logged as a warning, not an error.
    for (int i = 0; i < 3; ++i) particles->SpawnNormalHitParticles(Vector3(0, 0, 0));
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Warning, "NoSuchEffect"));
    EXPECT_EQ(particles->PendingRecycleCount(), 0);
}

}  // namespace
