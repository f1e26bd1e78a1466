/*
 * Exercises the ads event type through a log of strings, so that both the set of handlers run and
 * their order can be compared in one check. Handlers are subscribed either as an object with a
 * member function or as a callable, and the latter yields a token for removal. The last test uses
 * the static events in AdsEvents, whose subscribers outlive a single test, so it clears them
 * first.
 */
#include "mob/Internal/Ads/AdsEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mob/Internal/Ads/AdsEvents.h"

using Kesto::Mob::Internal::Ads::AdsEvent;
using Kesto::Mob::Internal::Ads::AdsEvents;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string tag;
    void On(const std::string& id) { log->push_back(tag + ":" + id); }
    void Other(const std::string& id) { log->push_back(tag + "/other:" + id); }
};

TEST(AdsEventTest, HandlersRunInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    AdsEvent<const std::string&> event;
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&b, &Listener::On);
    event.Subscribe(&a, &Listener::On);
    event.Raise("x");
    EXPECT_EQ(log, (std::vector<std::string>{"a:x", "b:x", "a:x"}));
}

TEST(AdsEventTest, UnsubscribeRemovesTheMostRecentEqualHandlerOnly) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    AdsEvent<const std::string&> event;
    event.Subscribe(&a, &Listener::On);
    event.Subscribe(&b, &Listener::On);
    event.Subscribe(&a, &Listener::On);
    event.Unsubscribe(&a, &Listener::On);
    event.Unsubscribe(&a, &Listener::Other);  // never subscribed: nothing happens
    // Here b is subscribed, but with On, so the object alone must not match: object and method
    // both have to be equal. The b:y entry below proves it stayed.
    event.Unsubscribe(&b, &Listener::Other);
    event.Raise("y");
    EXPECT_EQ(log, (std::vector<std::string>{"a:y", "b:y"}));
}

TEST(AdsEventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<std::string> log;
    Listener late{&log, "late"};
    AdsEvent<const std::string&> event;
    uint64_t self = 0;
    // The handler captures self by reference because the token exists only once Subscribe has
    // returned; by the time Raise runs it, self is set. It removes itself and adds late during the
    // first raise, yet second still runs in that raise and late waits for the next.
    self = event.Subscribe([&](const std::string& id) {
        log.push_back("first:" + id);
        event.Unsubscribe(self);
        event.Subscribe(&late, &Listener::On);
    });
    event.Subscribe([&](const std::string& id) { log.push_back("second:" + id); });
    event.Raise("1");
    event.Raise("2");
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1", "second:2", "late:2"}));
}

TEST(AdsEventTest, RaisingWithoutSubscribersIsANoOp) {
    AdsEvents::ClearAll();
    AdsEvents::RaiseSplashCompletedEvent();
    AdsEvents::RaiseBannerFailedEvent("banner", "no fill");
    int calls = 0;
    uint64_t token = AdsEvents::OnSplashFailedEvent.Subscribe([&](const std::string&) { ++calls; });
    AdsEvents::RaiseSplashFailedEvent("timeout");
    // Removal by token must leave the second raise unheard, so calls stays at 1.
    AdsEvents::OnSplashFailedEvent.Unsubscribe(token);
    AdsEvents::RaiseSplashFailedEvent("timeout");
    EXPECT_EQ(calls, 1);
}

}  // namespace
