/*
 * These tests fix how a pool hands elements out and takes them back, with its counters as the main
 * evidence. Get reuses the element released last and makes a new one only when none is waiting,
 * while Release puts an element back. Two more tests hold the list and queue pools, which are
 * reached through static calls, to one further promise: a container comes back empty.
 */
#include "utilities/pooling/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utilities/pooling/ListPool.h"
#include "utilities/pooling/ShuffleQueuePool.h"

using Kesto::Pooling::ListPool;
using Kesto::Pooling::ObjectPool;
using Kesto::Pooling::ShuffleQueuePool;

namespace {

struct Counter {
    int uses = 0;
};

// The double release test looks for this text in the captured log, so a change to the pool's
// wording has to be made here as well.
constexpr const char* kAlreadyReleased =
    "Internal error. Trying to destroy object that is already released to pool.";

TEST(ObjectPoolTest, CreatesOnlyWhenEmptyAndHandsBackTheReleasedElement) {
    ObjectPool<Counter> pool;
    Counter* first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    first->uses = 7;
    pool.Release(first);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(pool.countActive(), 0);

    Counter* again = pool.Get();
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->uses, 7) << "a recycled element keeps what its last user left";
    EXPECT_EQ(pool.countAll(), 1);
    Counter* second = pool.Get();
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.countAll(), 2);
}

TEST(ObjectPoolTest, RunsTheActionsOnGetAndRelease) {
    std::vector<std::string> calls;
    // The get action raises the counter before printing it, so a fresh element logs "get 1" and
    // its release "release 1". The second Get logs "get 2" only if the same element came back.
    ObjectPool<Counter> pool([&](Counter& c) { calls.push_back("get " + std::to_string(++c.uses)); },
                             [&](Counter& c) { calls.push_back("release " + std::to_string(c.uses)); });
    Counter* c = pool.Get();
    pool.Release(c);
    pool.Get();
    EXPECT_EQ(calls, (std::vector<std::string>{"get 1", "release 1", "get 2"}));
}

TEST(ObjectPoolTest, ReleasingTheTopElementAgainIsReportedAndNotPushedTwice) {
    platform::ScopedLogCapture log;
    int releases = 0;
    ObjectPool<Counter> pool(nullptr, [&](Counter&) { ++releases; });
    Counter* c = pool.Get();
    pool.Release(c);
    pool.Release(c);
    EXPECT_TRUE(log->Contains(platform::LogLevel::Error, kAlreadyReleased));
    EXPECT_EQ(pool.countInactive(), 1);
    // The refused release must not run the action either, or an element would be cleaned up twice.
    EXPECT_EQ(releases, 1);
    // Had it been pushed twice, two callers would now share one element.
    Counter* a = pool.Get();
    // One element was waiting and the first Get took it, so this call has to make a new one.
    Counter* b = pool.Get();
    EXPECT_NE(a, b);
}

TEST(ObjectPoolTest, ReleasingAnElementBelowTheTopIsNotDetected) {
    // Only the top is compared; callers release each element once.
    platform::ScopedLogCapture log;
    ObjectPool<Counter> pool;
    Counter* a = pool.Get();
    Counter* b = pool.Get();
    pool.Release(a);
    // At this moment a is on top, so releasing b matches nothing and is accepted as normal.
    pool.Release(b);
    EXPECT_EQ(log->Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(pool.countInactive(), 2);
}

TEST(ListPoolTest, AReleasedListComesBackEmpty) {
    std::vector<int>* list = ListPool<int>::Get();
    list->assign({1, 2, 3});
    ListPool<int>::Release(list);
    std::vector<int>* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    // The pool is reached through static calls and outlives the test, so the list is given back.
    ListPool<int>::Release(again);
}

TEST(ShuffleQueuePoolTest, AReleasedQueueComesBackEmpty) {
    ShuffleQueue<int>* queue = ShuffleQueuePool<int>::Get();
    queue->Add(5, 3);
    ShuffleQueuePool<int>::Release(queue);
    ShuffleQueue<int>* again = ShuffleQueuePool<int>::Get();
    EXPECT_EQ(again, queue);
    EXPECT_EQ(again->Count(), 0);
    ShuffleQueuePool<int>::Release(again);
}

}  // namespace
