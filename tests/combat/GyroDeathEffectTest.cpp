// The effect a top leaves where it dies: where it plays, how long, and that a
// match keeps it in a pool, so deaths late in a fight take no memory.
#include <gtest/gtest.h>

#include <memory>

#include "combat/CombatFixture.h"
#include "effects/ParticleManager.h"

// Counts heap allocations while a test asks for it (this file only, in this program).
#include "support/AllocationCounter.h"

namespace {

class GyroDeathEffectTest : public CombatFixture {
  protected:
    ParticleManager* Effects(int kept) {
        auto* effects = GameObject::Create("ParticleManager")->AddComponent<ParticleManager>();
        Steps(1);
        effects->FillPools(kept);
        return effects;
    }
    GameObject* Playing() const {
        GameObject* found = nullptr;
        for (GameObject* o : world->RootObjects())
            if (o->name() == CombatTemplates::GYRO_DIE_VFX && o->activeSelf() && !o->IsDestroyed()) {
                EXPECT_EQ(found, nullptr) << "more than one death effect plays";
                found = o;
            }
        return found;
    }
    int Made() const {
        int n = 0;
        for (GameObject* o : world->RootObjects())
            n += o->name() == CombatTemplates::GYRO_DIE_VFX && !o->IsDestroyed();
        return n;
    }
    void Revive(Gyro* g, const Vector3& at) {
        GameObject* spawn = GameObject::Create("spawn");
        spawn->transform().SetPosition(at);
        g->Resurrect(&spawn->transform());
        Steps(1);
    }
};

// With the match's effects or without them, the effect plays where the top
// died and is gone its lifetime later.
TEST_F(GyroDeathEffectTest, PlaysWhereTheTopDiedForItsLifetime) {
    for (bool pooled : {true, false}) {
        SCOPED_TRACE(pooled ? "from the effects' pool" : "a clone of its own");
        ParticleManager* effects = pooled ? Effects(2) : nullptr;
        Gyro* g = BareGyro(Vector3(pooled ? 4.0f : -4.0f, 0, 2));
        const Vector3 at = g->transform().position();
        g->Die();
        Steps(1);
        GameObject* effect = Playing();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->transform().position(), at);
        Steps(static_cast<int>(Gyro::DIE_VFX_LIFE_TIME / 0.02f) - 5);
        EXPECT_EQ(Playing(), effect);
        Steps(10);
        EXPECT_EQ(Playing(), nullptr);
        if (effects) {
            Destroy(&effects->gameObject());
            Steps(1);
        }
        Destroy(&g->gameObject());
        Steps(1);
    }
}

// Once each top has died and come back (its body leaving and joining the
// physics takes room there, kept after), deaths replay the effects the
// first ones left: no new object, and not a byte from the heap.
TEST_F(GyroDeathEffectTest, LaterDeathsReplayKeptEffectsWithoutMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's runtime takes blocks of its own during the run";
#endif
    Effects(2);
    // Bare tops: a death drops no pieces, so what is measured is the effect.
    Gyro* tops[] = {BareGyro(Vector3(0, 0, 0)), BareGyro(Vector3(10, 0, 0))};
    const int kept = Made();
    const int lifeSteps = static_cast<int>(Gyro::DIE_VFX_LIFE_TIME / 0.02f) + 5;
    for (int round = 0; round < 2; ++round) {
        for (Gyro* g : tops) g->Die();
        Steps(lifeSteps);
        for (Gyro* g : tops) Revive(g, g->transform().position() + Vector3(0, 0, 3));
    }

    for (Gyro* g : {tops[0], tops[1], tops[0]}) {
        SCOPED_TRACE(g == tops[0] ? "the first top" : "the second top");
        const Vector3 at = g->transform().position();
        g_allocations = 0;
        g_counting = true;
        g->Die();
        Steps(1);
        g_counting = false;  // the look-up below makes a list of its own
        GameObject* replayed = Playing();
        g_counting = true;
        Steps(lifeSteps);
        g_counting = false;
        EXPECT_EQ(g_allocations, 0u);
        ASSERT_NE(replayed, nullptr);
        EXPECT_EQ(replayed->transform().position(), at);
        EXPECT_EQ(Playing(), nullptr);
        Revive(g, at + Vector3(0, 0, 3));
    }
    EXPECT_EQ(Made(), kept);
}

}  // namespace
