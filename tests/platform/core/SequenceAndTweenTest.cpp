/*
 * Tests timed sequences and tweens by stepping a fixture's world by hand and looking at what they
 * leave behind. A component runs coroutines that append a labelled number to a list once a wait
 * has ended, and the sequence tests ask that list how far each coroutine got. The tween tests read
 * a transform or a captured local instead, and watch their callbacks. Since the steps add up
 * within a test, each check depends on the total time driven before it. Three tests also count
 * heap allocations through shared globals, after a warm-up or a call that keeps room.
 */
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Tween.h"
#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "support/AllocationCounter.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

class Sequencer : public Component {
  public:
    // The number's meaning depends on the coroutine that wrote it: scaled time, real time, a frame
    // count, or plain 0 for "until".
    std::vector<std::pair<std::string, float>> marks;
    Coroutine GameSeconds(float s) {
        marks.push_back({"begin", Time::time()});
        co_await WaitForSeconds{s};
        marks.push_back({"game", Time::time()});
    }
    Coroutine RealSeconds(float s) {
        co_await WaitForSecondsRealtime{s};
        marks.push_back({"real", Time::realtimeSinceStartup()});
    }
    Coroutine Frames() {
        co_await NextFrame{};
        marks.push_back({"frame", static_cast<float>(Time::frameCount())});
        co_await WaitForFixedUpdate{};
        marks.push_back({"fixed", static_cast<float>(Time::frameCount())});
    }
    bool flag = false;
    Coroutine Until() {
        // The predicate captures this, so the component has to outlive the wait.
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back({"until", 0});
    }
    Coroutine Child() {
        co_await WaitForSeconds{0.5f};
        marks.push_back({"child", Time::time()});
    }
    Coroutine Parent() {
        // Parent goes on once Child has run to its end, so "child" is recorded before "parent".
        co_await Child();
        marks.push_back({"parent", Time::time()});
    }
    bool Has(const std::string& name) const {
        for (auto& m : marks)
            if (m.first == name) return true;
        return false;
    }
    // Gives the first match, so after repeated runs it reports the earliest one. A missing name
    // gives -1, which is why callers assert Has first.
    float At(const std::string& name) const {
        for (auto& m : marks)
            if (m.first == name) return m.second;
        return -1;
    }
};

class SequenceTest : public WorldFixture {
  protected:
    Sequencer* seq = nullptr;
    void SetUp() override {
        WorldFixture::SetUp();
        seq = GameObject::Create("s")->AddComponent<Sequencer>();
    }
};

TEST_F(SequenceTest, GameTimeWaitsStopWithTimeScaleZeroRealTimeWaitsDoNot) {
    seq->StartCoroutine(seq->GameSeconds(1.0f));
    seq->StartCoroutine(seq->RealSeconds(1.0f));
    EXPECT_TRUE(seq->Has("begin")) << "a sequence runs to its first wait at once";
    Time::SetTimeScale(0);
    Seconds(2.0f);
    EXPECT_FALSE(seq->Has("game"));
    EXPECT_TRUE(seq->Has("real"));
    Time::SetTimeScale(1);
    // The two seconds at scale zero count for nothing: 0.9 s of scaled time is still short of the
    // 1 s wait, and the next 0.2 s brings it to 1.1 s.
    Seconds(0.9f);
    EXPECT_FALSE(seq->Has("game"));
    Seconds(0.2f);
    ASSERT_TRUE(seq->Has("game"));
    // The wait ends on the first frame at or past its due time, so the mark may be late by up to a
    // frame, here taken as 1/60 s.
    EXPECT_NEAR(seq->At("game"), 1.0f, 1.0f / 60 + 1e-4f);
}

TEST_F(SequenceTest, NextFrameAndFixedStepWaits) {
    seq->StartCoroutine(seq->Frames());
    // Read after the start but before any tick, so the first tick must resume the coroutine at
    // exactly started + 1.
    unsigned long started = Time::frameCount();
    world->Tick(0.01f);  // frame without a fixed step
    ASSERT_TRUE(seq->Has("frame"));
    EXPECT_EQ(seq->At("frame"), static_cast<float>(started + 1));
    // The ticks now add up to 0.015 s, still less than one fixed step; the next one makes 0.025 s.
    world->Tick(0.005f);
    EXPECT_FALSE(seq->Has("fixed"));
    world->Tick(0.01f);  // accumulator reaches one step
    EXPECT_TRUE(seq->Has("fixed"));
}

TEST_F(SequenceTest, WaitUntilAndNestedSequences) {
    seq->StartCoroutine(seq->Until());
    seq->StartCoroutine(seq->Parent());
    Frames(3);
    EXPECT_FALSE(seq->Has("until"));
    seq->flag = true;
    // The condition is polled as frames run, so one frame after the flag changes is enough.
    Frames(1);
    EXPECT_TRUE(seq->Has("until"));
    Seconds(0.6f);
    ASSERT_TRUE(seq->Has("child"));
    ASSERT_TRUE(seq->Has("parent"));
    EXPECT_GE(seq->At("parent"), seq->At("child"));
}

// A sequence started again and again (a mine's chase) takes the memory the
// last run of it left: its frame, its record in the world, its finish flag.
TEST_F(SequenceTest, ASequenceStartedAgainTakesNoNewMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's runtime takes one block of its own during the run";
#endif
    // Two runs write four marks, so the list never grows while allocations are counted.
    seq->marks.reserve(16);
    auto run = [&] {
        seq->StartCoroutine(seq->GameSeconds(0.5f));
        // 40 ticks of 0.02 s make 0.8 s, enough for the 0.5 s wait to end and the sequence to
        // release what it held.
        for (int i = 0; i < 40; ++i) world->Tick(0.02f);
    };
    // The warm-up run may allocate; the second, counted run has to live on what this one left.
    run();
    g_allocations = 0;
    g_counting = true;
    run();
    // Counting stops before the checks so that nothing the test framework allocates is included.
    g_counting = false;
    EXPECT_EQ(g_allocations, 0u);
    EXPECT_EQ(seq->marks.size(), 4u);  // both runs began and ended
}

// Room kept when a level loads: that many sequences started at once find
// their records, their frames and the world's lists waiting.
TEST_F(SequenceTest, SequencesStartedWithinTheKeptRoomTakeNoNewMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's runtime takes blocks of its own during the run";
#endif
    constexpr int kAtOnce = 8;
    seq->marks.reserve(2 * kAtOnce);
    Seconds(0.1f);
    world->KeepRoom(kAtOnce, 0);
    {
        // Holding all eight coroutines at once forces eight separate frames to exist; made one by
        // one, they could share a single frame. They are destroyed at the end of the block, before
        // counting begins. Their bodies never run, or the final mark count would exceed 16.
        std::vector<Coroutine> unstarted;
        for (int i = 0; i < kAtOnce; ++i) unstarted.push_back(seq->GameSeconds(0.5f));
    }
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < kAtOnce; ++i) seq->StartCoroutine(seq->GameSeconds(0.5f));
    Seconds(1.0f);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0u);
    EXPECT_EQ(seq->marks.size(), 2u * kAtOnce);
}

TEST_F(SequenceTest, SequencesStopWithTheirOwner) {
    seq->StartCoroutine(seq->GameSeconds(0.5f));
    seq->gameObject().SetActive(false);
    // Reactivating must not revive the stopped sequence, so the object is active again during the
    // second that follows.
    seq->gameObject().SetActive(true);
    Seconds(1.0f);
    EXPECT_FALSE(seq->Has("game")) << "deactivating the object stops its sequences";

    auto* other = GameObject::Create("o")->AddComponent<Sequencer>();
    other->StartCoroutine(other->GameSeconds(0.5f));
    Destroy(&other->gameObject());
    Seconds(1.0f);
    // Zero covers both objects: the sequence stopped by deactivation and the one whose object was
    // destroyed.
    EXPECT_EQ(world->RunningCoroutineCount(), 0u);
}

class TweenTest : public WorldFixture {};

TEST_F(TweenTest, MovesAlongTheEaseAndCompletesOnce) {
    auto* go = GameObject::Create("t");
    int completed = 0;
    DOMove(go->transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Seconds(0.5f);
    // At 10 units per second, half a second gives 5. The tolerance of 0.2 equals 0.02 s of travel,
    // a little over one frame at 60 per second.
    EXPECT_NEAR(go->transform().position().x, 5.0f, 0.2f);
    Seconds(0.6f);
    // 1.1 s have passed, yet the value must land exactly on 10 rather than run on to 11.
    EXPECT_FLOAT_EQ(go->transform().position().x, 10.0f);
    EXPECT_EQ(completed, 1);
    Seconds(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    auto* go = GameObject::Create("t");
    int completed = 0;
    auto a = DOScale(go->transform(), 3.0f, 1.0f).OnComplete([&] { ++completed; });
    Seconds(0.25f);
    // Killing without completion leaves the scale where it was, part of the way to 3, and skips
    // the callback.
    a.Kill(false);
    Vector3 frozen = go->transform().localScale();
    Seconds(1.0f);
    EXPECT_EQ(go->transform().localScale(), frozen);
    EXPECT_EQ(completed, 0);

    auto b = DOScaleY(go->transform(), 5.0f, 1.0f).OnComplete([&] { ++completed; });
    // Killing with completion jumps to the end value and calls back at once; no tick runs before
    // the checks.
    b.Kill(true);
    EXPECT_FLOAT_EQ(go->transform().localScale().y, 5.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DelayLoopsYoyoAndUnscaledTime) {
    float v = 0;
    // The delay takes 0.5 s and each of the two legs 0.5 s, so everything ends at 1.5 s. The
    // checks fall at 0.4 s (delay), 0.75 s (halfway up), 1.25 s (halfway down) and 1.75 s (back at
    // 0). SetUpdate(true) lets it run although the time scale is zero.
    DOTween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .SetUpdate(true);
    Time::SetTimeScale(0);
    Seconds(0.4f);
    EXPECT_EQ(v, 0.0f) << "still in its delay";
    Seconds(0.35f);
    EXPECT_NEAR(v, 0.5f, 0.1f);
    Seconds(0.5f);
    EXPECT_NEAR(v, 0.5f, 0.1f) << "on its way back";
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(TweenTest, TweensDieWithTheirTarget) {
    auto* go = GameObject::Create("t");
    int completed = 0;
    DOLocalMove(go->transform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(world->tweens().ActiveCount(), 1);
    Destroy(go);
    // The count is read after two frames, which give the world time to destroy the object and drop
    // its tween.
    Frames(2);
    EXPECT_EQ(world->tweens().ActiveCount(), 0);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, SequenceRunsStepsInOrderWithIntervalsAndCallbacks) {
    auto* go = GameObject::Create("t");
    std::vector<std::string> events;
    auto seq = DOTween::Sequence();
    // The move runs from 0 to 0.5 s, "mid" fires at 0.5 s, the interval lasts until 0.75 s and the
    // scale until 1.25 s. The checks at 0.6 s and 1.4 s therefore fall inside the interval and
    // after the end.
    seq.Append(DOLocalMoveY(go->transform(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { events.push_back("mid"); })
        .AppendInterval(0.25f)
        .Append(DOScaleX(go->transform(), 2.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { events.push_back("done"); });
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(go->transform().localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 1.0f) << "waits for the interval";
    EXPECT_EQ(events, std::vector<std::string>{"mid"});
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"mid", "done"}));
}

// Room kept when a match loads: as many tweens of every kind as were kept for
// run at once, start to end, without a block from the heap, and still land.
TEST_F(TweenTest, TweensStartedWithinTheKeptRoomTakeNoNewMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's runtime takes blocks of its own during the run";
#endif
    constexpr int kAtOnce = 6;
    std::vector<GameObject*> objects;
    // The objects and the vector's growth are paid for here, before counting starts.
    for (int i = 0; i < kAtOnce; ++i) objects.push_back(GameObject::Create("t"));
    DOTween::KeepRoom(kAtOnce);
    int completed = 0;
    float value = 0;
    g_allocations = 0;
    g_counting = true;
    for (GameObject* go : objects) {
        DOScale(go->transform(), 2.0f, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });
        DOLocalRotate(go->transform(), {0, 90, 0}, 0.5f);
        // All six of these tweens write the same variable; as they share the end value 1, their
        // order does not matter.
        DOTween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.25f);
    }
    Seconds(1.0f);
    g_counting = false;
    EXPECT_EQ(g_allocations, 0u);
    EXPECT_EQ(completed, kAtOnce);
    EXPECT_FLOAT_EQ(value, 1.0f);
    for (GameObject* go : objects) {
        EXPECT_FLOAT_EQ(go->transform().localScale().x, 2.0f);
        EXPECT_NEAR(go->transform().localEulerAngles().y, 90.0f, 0.01f);
    }
}

TEST(EaseTest, StandardCurvesHitTheirEndsAndKnownPoints) {
    // Walks the enum by number, so the values must run without gaps from 0 and InOutBounce must
    // stay last; an ease added after it would go untested.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
    }
    // 0.5 squared is 0.25, the out curve mirrors it as 1 - 0.25 = 0.75, and an in-out curve passes
    // through its middle at 0.5.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutCubic, 0.5f), 0.5f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f) << "back eases overshoot below zero";
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
}

}  // namespace
