/*
 * Checks the queue that carries work from other threads to the main thread. DispatchInMainThread
 * only stores an action, and advancing the world by a frame runs what has been stored, so the
 * tests alternate between queueing and Frames. The fixture creates a dispatcher in a fresh world
 * for each test. The last test uses no fixture because it builds and destroys worlds itself while
 * other threads keep queueing.
 */
#include "mob/Internal/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "support/WorldFixture.h"

using Kesto::Mob::Internal::MainThreadDispatcher;

namespace {

class MainThreadDispatcherTest : public WorldFixture {
  protected:
    // The dispatcher lives on an object in the world, so the base SetUp has to come first. The
    // test's own thread also runs the frames, which makes its id the one to compare with.
    void SetUp() override {
        WorldFixture::SetUp();
        MainThreadDispatcher::Init();
        mainThread = std::this_thread::get_id();
    }
    std::thread::id mainThread;
};

TEST_F(MainThreadDispatcherTest, ActionsFromManyThreadsRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 4, kPerThread = 200;
    std::vector<std::vector<int>> seen(kThreads);  // touched only on the main thread
    // Atomic because it is raised exactly when an action runs on a wrong thread, where a plain int
    // would be a data race.
    std::atomic<int> offMain{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                MainThreadDispatcher::DispatchInMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    seen[t].push_back(i);
                });
        });
    // Frames run while the threads are still queueing.
    for (int f = 0; f < 5; ++f) Frames(1);
    // After the join nothing more can be queued, so one last frame is enough to run whatever is
    // left of the 800 actions.
    for (auto& th : threads) th.join();
    Frames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        // Only the order within one thread is promised. How the four threads interleave is left
        // open, hence one list per thread.
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(MainThreadDispatcherTest, OneThreadsActionsRunInArrivalOrderAcrossFrames) {
    std::vector<int> order;
    std::thread producer([&] {
        for (int i = 0; i < 50; ++i)
            MainThreadDispatcher::DispatchInMainThread([&order, i] { order.push_back(i); });
    });
    // Joining first makes sure that all 50 actions are queued, so the empty list shows that they
    // are waiting and not that they are late.
    producer.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the next frame";
    Frames(1);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(MainThreadDispatcherTest, ActionsQueuedByTheBatchWaitForTheNextFrame) {
    std::vector<int> order;
    // The inner call is made while the batch is running. It must not block on the queue, and its
    // action goes behind the batch: the first frame gives 1, 2 and the second adds 3. This also
    // keeps an action that queues itself again from holding up a frame forever.
    MainThreadDispatcher::DispatchInMainThread([&] {
        order.push_back(1);
        MainThreadDispatcher::DispatchInMainThread([&] { order.push_back(3); });
    });
    MainThreadDispatcher::DispatchInMainThread([&] { order.push_back(2); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MainThreadDispatcherTest, AThrowingActionIsLoggedAndTheBatchGoesOn) {
    platform::ScopedLogCapture log;
    std::vector<int> order;
    MainThreadDispatcher::DispatchInMainThread([&] { order.push_back(1); });
    // Sits between two good actions to show that the exception is caught for each action and not
    // for the whole batch. The text of what() ends up in the log message.
    MainThreadDispatcher::DispatchInMainThread([] { throw std::runtime_error("network said no"); });
    MainThreadDispatcher::DispatchInMainThread([&] { order.push_back(2); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, "Invoke action exception: network said no"));
    // The lock was not left held: the next frame's queue still works.
    MainThreadDispatcher::DispatchInMainThread([&] { order.push_back(3); });
    Frames(1);
    EXPECT_EQ(order.back(), 3);
}

TEST_F(MainThreadDispatcherTest, OneDispatcherSurvivesSceneChangesAndInitIsIdempotent) {
    MainThreadDispatcher* first = MainThreadDispatcher::Instance();
    MainThreadDispatcher::Init();
    // Comparing pointers shows that a repeated Init keeps the existing dispatcher, along with
    // anything queued on it.
    EXPECT_EQ(MainThreadDispatcher::Instance(), first);
    EXPECT_EQ(first->gameObject().scene()->name(), "DontDestroyOnLoad");
}

TEST(MainThreadDispatcherLifetime, ThreadsThatRaceTheDispatchersEndNeverTouchFreedMemory) {
    // Network threads keep calling while worlds (and their dispatchers) come and go.
    std::atomic<bool> stop{false};
    // Declared outside the worlds because queued actions hold a reference to it. It has to outlive
    // each dispatcher and all the threads.
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&] {
            while (!stop.load()) MainThreadDispatcher::DispatchInMainThread([&] { ++ran; });
        });
    // The world dies at the end of each round while the three threads are still calling, which
    // gives 20 chances for a call to meet a dispatcher on its way out.
    for (int round = 0; round < 20; ++round) {
        platform::World world;
        MainThreadDispatcher::Init();
        // Read after Init and before any frame, so a higher count can only come from this round's
        // dispatcher.
        const int before = ran.load();
        EXPECT_TRUE(world.RunUntil(
            [&] {
                // Gives the queueing threads a chance to run between frames, which matters when
                // there are few cores.
                std::this_thread::yield();
                return ran.load() > before;
            },
            1000000));
    }
    // Has to be set before the joins, as the threads loop until they see it.
    stop = true;
    for (auto& th : threads) th.join();
    EXPECT_GT(ran.load(), 0);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    // The false result tells the caller that the action was dropped. It is not kept for a
    // dispatcher created later.
    EXPECT_FALSE(MainThreadDispatcher::DispatchInMainThread([] {})) << "no dispatcher, nothing queued";
}

}  // namespace
