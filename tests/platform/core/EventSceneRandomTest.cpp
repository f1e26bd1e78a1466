/*
 * Exercises events, seeded random numbers, layer masks and scene loading. The event, random and
 * layer tests need no fixture, while the scene tests share one that registers two scene builders,
 * each making one object. A load is requested first and carried out when a frame is stepped, so
 * those tests call Frames before they look at the result. Random state and layer names are set
 * through static calls, not through an object.
 */
#include <set>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

struct Listener {
    int hits = 0;
    int other = 0;
    void OnHit(int n) { hits += n; }
    void OnOther(int n) { other += n; }
};

TEST(EventTest, RemovesTheSameMethodOnTheSameObjectOnly) {
    Event<int> e;
    Listener a, b;
    e.Add(&a, &Listener::OnHit);
    e.Add(&a, &Listener::OnOther);
    e.Add(&b, &Listener::OnHit);
    e.Invoke(1);
    EXPECT_TRUE(e.Remove(&a, &Listener::OnHit));
    EXPECT_FALSE(e.Remove(&a, &Listener::OnHit)) << "already gone";
    // The second raise reaches a's other method and b, so a.hits stays at 1 while the other two
    // counts go to 2.
    e.Invoke(1);
    EXPECT_EQ(a.hits, 1);
    EXPECT_EQ(a.other, 2);
    EXPECT_EQ(b.hits, 2);
}

TEST(EventTest, HandlersMayChangeTheListWhileItIsRaised) {
    Event<> e;
    int first = 0, second = 0, added = 0;
    uint64_t secondId = 0;
    e.Add([&] {
        ++first;
        // secondId is captured by reference and filled in below, before the first raise, so the
        // handler sees the real id.
        e.Remove(secondId);       // removed before its turn: skipped
        e.Add([&] { ++added; });  // added mid-raise: runs from the next raise
    });
    secondId = e.Add([&] { ++second; });
    e.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(added, 0);
    // The first handler runs again and adds one more counter, which waits in turn; just the one
    // from the first raise counts, giving 1 and not 2.
    e.Invoke();
    EXPECT_EQ(added, 1);
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirEnds) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "upper bound is exclusive";
        seen.insert(v);
    }
    // The values 3, 4, 5 and 6; 2000 draws make a missed one practically impossible.
    EXPECT_EQ(seen.size(), 4u);
    // An empty range gives back its bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        Vector2 p = Random::insideUnitCircle();
        ASSERT_LE(glm::dot(p, p), 1.0f);
    }
}

TEST(LayerTest, NamesMapToIndicesAndMasks) {
    LayerMask::Define(8, "Gyro");
    LayerMask::Define(9, "Weapon");
    EXPECT_EQ(LayerMask::NameToLayer("Gyro"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::GetMask({"Gyro", "Weapon"}), (1u << 8) | (1u << 9));
}

class SceneTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        SceneManager::Register("base", [this](Scene&) {
            ++baseBuilds;
            GameObject::Create("base-object");
        });
        SceneManager::Register("extra", [](Scene&) { GameObject::Create("extra-object"); });
    }
    int baseBuilds = 0;
};

TEST_F(SceneTest, LoadsCompleteOnALaterFrameAndReplaceOrAdd) {
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
    auto op = SceneManager::LoadSceneAsync("base");
    // Requested but not run: the builder has not been called before the next frame.
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(baseBuilds, 0);
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "base");

    auto extra = SceneManager::LoadSceneAsync("extra", LoadSceneMode::Additive);
    Frames(1);
    ASSERT_TRUE(extra->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "base") << "additive loads keep the active scene";
    // One object from each scene: the additive load left base-object in place.
    EXPECT_EQ(world->RootObjects().size(), 2u);
    EXPECT_TRUE(SceneManager::SetActiveScene(extra->scene()));
    EXPECT_EQ(SceneManager::sceneCount(), 2);

    auto* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept);
    SceneManager::LoadScene("base");
    Frames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(keptRef) << "kept across a replacing load";
    std::vector<std::string> names;
    for (auto* o : world->RootObjects()) names.push_back(o->name());
    // The old base-object and extra-object are gone; kept comes first because it was made before
    // the new base-object.
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "base-object"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"base", "extra", "base"}));
}

TEST_F(SceneTest, UnknownSceneLogsAnErrorAndNeverCompletes) {
    ScopedLogCapture capture;
    auto op = SceneManager::LoadSceneAsync("missing");
    Frames(2);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(capture->Contains(LogLevel::Error, "missing"));
}

}  // namespace
