// Models of weapon pieces are kept when a piece changes hands and worn again
// by the next piece of that look, as if newly made.
#include <gtest/gtest.h>

#include "combat/CombatFixture.h"
#include "combat/WeaponSkinPool.h"

namespace {

class WeaponSkinPoolTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        a = SpawnGyro(Vector3(0, 0, 0));
        b = SpawnGyro(Vector3(40, 0, 0));
        a->weaponControl->weaponSkinPrefab = Look("blade_a");
        b->weaponControl->weaponSkinPrefab = Look("blade_b");
    }
    static ModelRecipe Look(const char* name, int parts = 1) {
        ModelRecipe look;
        look.name = name;
        for (int i = 0; i < parts; ++i) {
            ModelPart part;
            part.shape = i == 0 ? "box" : "cone";
            part.position = Vector3(0, 0, 0.1f * static_cast<float>(i + 1));
            look.parts.push_back(part);
        }
        return look;
    }
    // A loose piece collected by `ring`'s top, knocked off and landed again.
    WeaponUnit* LandedPieceOf(Gyro* top) {
        WeaponUnit* piece = SpawnLoosePiece(Vector3(0, 0.15f, 20));
        piece->OnTriggerEnter(BodyOf(top));
        piece->FlyOut(Vector3(1, 0, 0));
        EXPECT_TRUE(world->RunUntil([&] { return piece->IsOnGround(); }, 200, 0.02f));
        return piece;
    }
    // Any collider made now: a model worn later must sort after it.
    uint32_t NewestOrder() {
        GameObject* probe = GameObject::Create("probe");
        return probe->AddComponent<BoxCollider>()->creationOrder();
    }

    Gyro* a = nullptr;
    Gyro* b = nullptr;
};

TEST_F(WeaponSkinPoolTest, ALookGivenBackIsWornByTheNextPieceAsIfNew) {
    WeaponUnit* first = LandedPieceOf(a);
    Transform* kept = first->SkinTransform();
    Transform* model = kept->children().back();
    ASSERT_FLOAT_EQ(first->BodyCollider()->size().y, 0.3f + 1.2f);  // grown while lying loose
    first->OnTriggerEnter(BodyOf(b));
    ASSERT_NE(first->SkinTransform(), kept);
    EXPECT_FALSE(kept->gameObject().activeInHierarchy());
    Steps(1);

    WeaponUnit* second = SpawnLoosePiece(Vector3(0, 0.15f, 30));
    const uint32_t before = NewestOrder();
    second->OnTriggerEnter(BodyOf(a));
    ASSERT_EQ(second->SkinTransform(), kept);
    EXPECT_EQ(kept->parent(), &second->transform());
    EXPECT_TRUE(kept->gameObject().activeInHierarchy());
    EXPECT_EQ(kept->children().back(), model);  // the look itself, meshes and all
    EXPECT_EQ(kept->localScale(), Vector3(1));
    BoxCollider* box = second->BodyCollider();
    EXPECT_EQ(box, &ColliderOf(second));
    EXPECT_FLOAT_EQ(box->size().y, 0.3f);
    EXPECT_FLOAT_EQ(box->center().y, 0);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->gameObject().layer(), Layers::Weapon());
    EXPECT_GT(box->creationOrder(), before);
    EXPECT_EQ(box->attachedRigidbody(), second->Body());
    EXPECT_NE(second->SkinTop(), nullptr);
}

TEST_F(WeaponSkinPoolTest, ALookGivenBackWaitsForTheNextFrame) {
    // Contacts of the step that let a model go still name its collider.
    WeaponUnit* first = LandedPieceOf(a);
    Transform* kept = first->SkinTransform();
    WeaponUnit* second = SpawnLoosePiece(Vector3(0, 0.15f, 30));
    first->OnTriggerEnter(BodyOf(b));
    second->OnTriggerEnter(BodyOf(a));
    EXPECT_NE(second->SkinTransform(), kept);
    EXPECT_FALSE(kept->gameObject().activeInHierarchy());
    EXPECT_FALSE(kept->gameObject().IsDestroyed());
}

TEST_F(WeaponSkinPoolTest, ALookWithoutANameIsNotKept) {
    ModelRecipe unnamed = Look("");
    a->weaponControl->weaponSkinPrefab = unnamed;
    WeaponUnit* piece = LandedPieceOf(a);
    Transform* worn = piece->SkinTransform();
    const size_t waiting = WeaponSkinPool::Get().Waiting();
    piece->OnTriggerEnter(BodyOf(b));
    EXPECT_TRUE(worn->gameObject().IsDestroyed());
    EXPECT_EQ(WeaponSkinPool::Get().Waiting(), waiting);
}

TEST_F(WeaponSkinPoolTest, FilledModelsWaitOutOfTheSceneAndServeLooksOfAsManyParts) {
    Steps(1);
    const size_t triggers = physics->lastStep().triggers;
    WeaponSkinPool& pool = WeaponSkinPool::Get();
    const ModelRecipe filled = Look("blade_c");
    pool.Fill(&filled, CombatTemplates::DEFAULT_WEAPON_SKIN, 2);
    pool.Fill(&filled, CombatTemplates::DEFAULT_WEAPON_SKIN, 2);  // tops up, never beyond
    const size_t waiting = pool.Waiting();
    Steps(1);
    EXPECT_EQ(physics->lastStep().triggers, triggers);

    // Ring a's look has one part, as the filled one: a filled model turns into it.
    WeaponUnit* first = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    const size_t beforeCollect = pool.Waiting();
    const uint32_t before = NewestOrder();
    first->OnTriggerEnter(BodyOf(a));
    EXPECT_EQ(pool.Waiting(), beforeCollect);  // one filled model out, the plain one back in
    Transform* look = first->SkinTransform()->children().back();
    EXPECT_EQ(look->gameObject().name(), "blade_a");
    ASSERT_EQ(look->children().size(), 1u);
    EXPECT_EQ(look->children()[0]->gameObject().name(), "box");
    EXPECT_GT(first->BodyCollider()->creationOrder(), before);
    EXPECT_GE(waiting, 2u);

    // A look of two parts cannot be made from a one-part model.
    b->weaponControl->weaponSkinPrefab = Look("blade_d", 2);
    WeaponUnit* second = SpawnLoosePiece(Vector3(0, 0.15f, 30));
    const size_t beforeSecond = pool.Waiting();
    second->OnTriggerEnter(BodyOf(b));
    EXPECT_EQ(pool.Waiting(), beforeSecond + 1);  // the plain one back, nothing taken
    Transform* two = second->SkinTransform()->children().back();
    EXPECT_EQ(two->gameObject().name(), "blade_d");
    ASSERT_EQ(two->children().size(), 2u);
    EXPECT_FLOAT_EQ(two->children()[1]->localPosition().z, 0.2f);
}

}  // namespace
