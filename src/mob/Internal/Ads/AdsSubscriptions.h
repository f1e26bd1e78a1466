#pragma once
// The ad network events one placement listens to. Each is subscribed through here, so the list that
// subscribes is the list that unsubscribes: Clear (or the end of the placement) takes every one off
// again, and a second Clear does nothing.
#include <functional>
#include <vector>

#include "mob/Internal/Ads/AdsEvent.h"

namespace Kesto::Mob::Internal::Ads {

class AdsSubscriptions {
  public:
    AdsSubscriptions() = default;
    AdsSubscriptions(const AdsSubscriptions&) = delete;
    AdsSubscriptions& operator=(const AdsSubscriptions&) = delete;
    ~AdsSubscriptions() { Clear(); }

    // `method` may belong to a base of the object's class: a handler shared by several kinds.
    template <class Object, class C, class... Args>
    void Add(AdsEvent<Args...>& event, Object* object, void (C::*method)(Args...)) {
        C* target = object;
        event.Subscribe(target, method);
        _unsubscribe.push_back([&event, target, method] { event.Unsubscribe(target, method); });
    }

    void Clear() {
        std::vector<std::function<void()>> taken = std::move(_unsubscribe);
        _unsubscribe.clear();
        for (const auto& unsubscribe : taken) unsubscribe();
    }

  private:
    std::vector<std::function<void()>> _unsubscribe;
};

}  // namespace Kesto::Mob::Internal::Ads
