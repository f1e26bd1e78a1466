// Mine bodies are kept when a mine ends and laid again with new rules, as if
// newly made.
#include <gtest/gtest.h>

#include "combat/WeaponUnitPool.h"
#include "effects/EffectsFixture.h"
#include "effects/MinePool.h"

namespace {

class MinePoolTest : public EffectsFixture {
  protected:
    void SetUp() override {
        EffectsFixture::SetUp();
        owner = SpawnBareGyro(Vector3(0, 0, 0));
    }
    // The owner is set right after laying and before any step runs. The pool may return null, so
    // callers that expect a mine check for it.
    Mine* Lay(const Vector3& at) {
        Mine* mine = MinePool::Lay(EffectTemplates::MINE, at);
        if (mine) mine->owner = owner;
        return mine;
    }
    // Any collider and body made now: a mine laid later must sort after them.
    std::pair<uint32_t, uint32_t> NewestOrders() {
        GameObject* probe = GameObject::Create("probe");
        // Switched off before its parts are added, so the probe takes no part in physics and
        // serves only to read the newest order numbers.
        probe->SetActive(false);
        return {probe->AddComponent<SphereCollider>()->creationOrder(),
                probe->AddComponent<Rigidbody>()->creationOrder()};
    }

    Gyro* owner = nullptr;
};

TEST_F(MinePoolTest, AnEndedMineIsLaidAgainNextFrameAsANewMine) {
    // Brings the pool into being. Without one an ended mine is destroyed instead of kept, as the
    // last test here shows.
    MinePool::Get();
    Ref<Mine> first = Lay(Vector3(3, 0, 0));
    // More than the 14 steps a mine needs to arm, so the body goes back in its armed state and
    // everything about it has to be reset.
    Steps(20);
    // Kept separately because the Ref turns false when the mine's rules go, while the body lives
    // on.
    GameObject* body = &first->gameObject();
    first->Explode();
    EXPECT_FALSE(body->activeSelf());
    Steps(1);
    EXPECT_FALSE(first) << "its rules are gone, as a destroyed mine's are";
    EXPECT_EQ(MinePool::Get().Waiting(), 1u);

    const auto [collider, rigidbody] = NewestOrders();
    Mine* again = Lay(Vector3(-4, 0, 2));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(&again->gameObject(), body);
    EXPECT_EQ(body->transform().parent(), nullptr);
    EXPECT_TRUE(body->activeInHierarchy());
    EXPECT_FALSE(again->HasExploded());
    // The order numbers must be renewed on reuse. With its old ones the body would sort ahead of
    // objects made since, unlike a new mine.
    EXPECT_GT(again->explodeTrigger->creationOrder(), collider);
    EXPECT_GT(body->GetComponent<Rigidbody>()->creationOrder(), rigidbody);
    EXPECT_TRUE(again->rangeSprite->activeSelf());
    Steps(1);
    // It appears and arms as a new one does.
    EXPECT_FALSE(again->explodeTrigger->enabled());
    EXPECT_NEAR(again->transform().position().x, -4, 1e-5f);
    EXPECT_LT(again->transform().localScale().x, 0.5f);
    Steps(14);
    EXPECT_TRUE(again->explodeTrigger->enabled());
    EXPECT_FLOAT_EQ(again->explodeTrigger->radius(), again->detectionRadius);
    // 1 + 14 = 15 steps of 0.02 seconds have passed, so 0.3 seconds of life are gone. Time left
    // over from the first use would show up here.
    EXPECT_NEAR(again->RemainTime(), again->lifeTime - 15 * 0.02f, 1e-4f);
}

TEST_F(MinePoolTest, AMineEndedThisFrameIsNotLaidAgainUntilTheNext) {
    MinePool::Get();
    Mine* first = Lay(Vector3(3, 0, 0));
    GameObject* body = &first->gameObject();
    first->Explode();
    // No step has run since the explosion, so the first body is not available yet and another one
    // has to be used.
    Mine* second = Lay(Vector3(3, 0, 0));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(&second->gameObject(), body);
}

TEST_F(MinePoolTest, FilledBodiesWaitOutOfTheSceneWithoutRules) {
    Steps(1);
    // The baseline to compare with: waiting bodies must not add any triggers to a physics step.
    const size_t triggers = physics->lastStep().triggers;
    MinePool::Get().Fill(3);
    MinePool::Get().Fill(3);  // tops up, never beyond
    EXPECT_EQ(MinePool::Get().Waiting(), 3u);
    Steps(1);
    EXPECT_EQ(physics->lastStep().triggers, triggers);
    EXPECT_TRUE(world->FindObjectsOfType<Mine>().empty());
    Mine* mine = Lay(Vector3(0, 0, 5));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(MinePool::Get().Waiting(), 2u);
    EXPECT_EQ(world->FindObjectsOfType<Mine>().size(), 1u);
}

TEST_F(MinePoolTest, MinesAndPiecesKeepApartBodiesAndEachPoolEndsAlone) {
    MinePool& mines = MinePool::Get();
    WeaponUnitPool& pieces = WeaponUnitPool::Get();
    mines.Fill(2);
    pieces.Fill(3);
    // The pools are filled with different amounts, so a body landing in the wrong one would change
    // both counts.
    EXPECT_EQ(MinePool::Get().Waiting(), 2u);
    EXPECT_EQ(WeaponUnitPool::Get().Waiting(), 3u);
    EXPECT_EQ(CountObjectsNamed("MinePool"), 1);
    EXPECT_EQ(CountObjectsNamed("WeaponUnitPool"), 1);
    Steps(1);
    GameObject* notAPiece = WeaponUnitPool::Make(EffectTemplates::MINE, nullptr);
    ASSERT_NE(notAPiece, nullptr);
    EXPECT_NE(notAPiece->GetComponent<Mine>(), nullptr) << "built, not taken";
    EXPECT_EQ(WeaponUnitPool::Get().Waiting(), 3u);
    EXPECT_EQ(MinePool::Get().Waiting(), 2u);

    // Ending one pool must leave the other as the same object with the same contents, while the
    // next Get makes a fresh, empty pool for mines.
    Destroy(&mines.gameObject());
    Steps(1);
    EXPECT_EQ(&WeaponUnitPool::Get(), &pieces);
    EXPECT_EQ(WeaponUnitPool::Get().Waiting(), 3u);
    EXPECT_EQ(MinePool::Get().Waiting(), 0u) << "a new pool in place of the ended one";
    EXPECT_EQ(CountObjectsNamed("MinePool"), 1);
}

TEST_F(MinePoolTest, WithoutAPoolAnEndedMineIsDestroyed) {
    // Laying a mine does not create a pool by itself, so the explosion has nowhere to put the
    // body.
    Mine* mine = Lay(Vector3(3, 0, 0));
    GameObject* body = &mine->gameObject();
    mine->Explode();
    EXPECT_TRUE(body->IsDestroyed());
}

}  // namespace
