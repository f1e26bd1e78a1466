/*
 * Checks two pools that recycle clones of a registered template. GameObjectPool keeps released
 * objects and gives them out again, while FastGameObjectPool keeps a list, looks for an inactive
 * entry and remembers one returned object to hand out first. In both, objects wait inactive and
 * the caller activates what it takes. The shared fixture registers the template before a pool is
 * built and captures the log.
 */
#include "utilities/pooling/GameObjectPool.h"

#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "utilities/pooling/FastGameObjectPool.h"

using Kesto::Pooling::FastGameObjectPool;
using Kesto::Pooling::GameObjectPool;

namespace {

constexpr const char* kTemplate = "PoolTestSpark";

class PoolFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        World::RegisterTemplate(kTemplate, [] { return GameObject::Create("Spark"); });
        parent = GameObject::Create("Sparks");
    }
    platform::ScopedLogCapture log;
    GameObject* parent = nullptr;
};

using GameObjectPoolTest = PoolFixture;

TEST_F(GameObjectPoolTest, ClonesUnderTheParentAndReusesReleasedObjects) {
    GameObjectPool pool(kTemplate, &parent->transform());
    GameObject* a = pool.Get();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    a->SetActive(true);

    pool.Release(a);
    EXPECT_FALSE(a->activeSelf()) << "a released object is put away inactive";
    GameObject* again = pool.Get();
    EXPECT_EQ(again, a);
    EXPECT_FALSE(again->activeSelf()) << "the caller activates what it takes";
    // The first object is still inactive here, yet it is not given out twice: this pool goes by
    // what was released, not by the active flag.
    EXPECT_NE(pool.Get(), a);
}

TEST_F(GameObjectPoolTest, ReleasingTheTopObjectAgainIsReportedAndNotPushedTwice) {
    GameObjectPool pool(kTemplate, nullptr);
    GameObject* a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    EXPECT_TRUE(
        log->Contains(platform::LogLevel::Error,
                      "Internal error. Trying to release an object that is already released to pool."));
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.Get(), a);
    // Had the second release been pushed as well, this call would return the same object to a
    // second owner.
    EXPECT_NE(pool.Get(), a);
}

TEST_F(GameObjectPoolTest, AnObjectDestroyedWhilePooledIsNeverHandedOut) {
    GameObjectPool pool(kTemplate, nullptr);
    GameObject* a = pool.Get();
    GameObject* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    Destroy(b);
    // Lets the destruction take effect. The dead object was released last, so Get has to pass over
    // it to reach the living one.
    Frames(1);
    EXPECT_EQ(pool.Get(), a);
}

TEST_F(GameObjectPoolTest, AnUnknownTemplateGivesNothing) {
    GameObjectPool pool("NoSuchTemplate", nullptr);
    EXPECT_EQ(pool.Get(), nullptr);
}

using FastGameObjectPoolTest = PoolFixture;

TEST_F(FastGameObjectPoolTest, PrefillsInactiveClones) {
    FastGameObjectPool pool(kTemplate, 3, &parent->transform());
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(parent->transform().childCount(), 3);
    for (Transform* child : parent->transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
}

TEST_F(FastGameObjectPoolTest, TheReturnedObjectComesFirstEvenWithEarlierFreeOnes) {
    FastGameObjectPool pool(kTemplate, 3, nullptr);
    GameObject* first = pool.GetPooledObject();
    // Activating is what marks an object as taken in this pool; the scan would offer it again
    // otherwise.
    first->SetActive(true);
    GameObject* second = pool.GetPooledObject();
    ASSERT_NE(second, first) << "the scan skips active objects";
    second->SetActive(true);
    first->SetActive(false);  // free again, earlier in the list than what is returned next

    pool.ReturnObjectToPool(second);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(pool.GetPooledObject(), second);
    // Both objects are inactive at this point, since the second was taken but not activated. The
    // scan goes by list order and so finds the first.
    EXPECT_EQ(pool.GetPooledObject(), first) << "with the slot empty the scan finds the earliest free one";
}

TEST_F(FastGameObjectPoolTest, ReturningTwoRemembersOnlyTheFirst) {
    FastGameObjectPool pool(kTemplate, 0, nullptr);
    GameObject* a = pool.GetPooledObject();
    GameObject* b = pool.GetPooledObject();
    a->SetActive(true);
    b->SetActive(true);
    ASSERT_NE(a, b);
    pool.ReturnObjectToPool(b);
    pool.ReturnObjectToPool(a);
    // The slot was filled by the first return and the second did not overwrite it. Both are
    // inactive now, so the remembered object wins over the one created earlier.
    EXPECT_EQ(pool.GetPooledObject(), b);
}

TEST_F(FastGameObjectPoolTest, WithoutGrowthAFullPoolGivesNothing) {
    FastGameObjectPool pool(kTemplate, 1, nullptr);
    pool.allowGrow = false;
    // The only object is now in use, so the next request can be met by growth alone, which is
    // switched off.
    pool.GetPooledObject()->SetActive(true);
    EXPECT_EQ(pool.GetPooledObject(), nullptr);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(FastGameObjectPoolTest, ResetDeactivatesAllAndClearDestroysAll) {
    FastGameObjectPool pool(kTemplate, 2, nullptr);
    GameObject* a = pool.GetPooledObject();
    a->SetActive(true);
    GameObject* b = pool.GetPooledObject();
    b->SetActive(true);
    pool.ResetAllObjectsToPool();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());

    // These references turn false once their objects are destroyed, which the raw pointers cannot
    // show.
    Ref<GameObject> ra(a), rb(b);
    // Fills the slot for returned objects just before Clear, so Clear has to empty it along with
    // the list.
    pool.ReturnObjectToPool(a);
    pool.Clear();
    Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_NE(pool.GetPooledObject(), nullptr) << "a cleared pool starts over";
}

}  // namespace
