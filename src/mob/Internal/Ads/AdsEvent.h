#pragma once
// A multicast event of the ad network. The handler list is replaced as a whole on every change, so a
// handler that subscribes or unsubscribes while the event is raised does not change the raise in
// progress. A handler subscribed twice runs twice; unsubscribing removes the most recent equal one.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace Kesto::Mob::Internal::Ads {

template <class... Args>
class AdsEvent {
  public:
    using Handler = std::function<void(Args...)>;

    AdsEvent() = default;
    AdsEvent(const AdsEvent&) = delete;
    AdsEvent& operator=(const AdsEvent&) = delete;

    // Equal handlers are the same method on the same object.
    template <class C>
    void Subscribe(C* object, void (C::*method)(Args...)) {
        Add(Entry{[object, method](Args... args) { (object->*method)(args...); }, object, KeyOf(method)});
    }
    template <class C>
    void Unsubscribe(C* object, void (C::*method)(Args...)) {
        Remove(object, KeyOf(method));
    }
    // A free handler; the returned token unsubscribes it.
    uint64_t Subscribe(Handler handler) {
        uint64_t token = ++_nextToken;
        Key key{};
        std::memcpy(key.bytes, &token, sizeof token);
        Add(Entry{std::move(handler), this, key});
        return token;
    }
    void Unsubscribe(uint64_t token) {
        Key key{};
        std::memcpy(key.bytes, &token, sizeof token);
        Remove(this, key);
    }

    void Raise(Args... args) const {
        std::shared_ptr<const List> snapshot = _list;  // keeps the raised list alive whatever handlers do
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    size_t Count() const { return _list ? _list->size() : 0; }
    void Clear() { _list.reset(); }

  private:
    struct Key {
        unsigned char bytes[sizeof(void(AdsEvent::*)())] = {};
        bool operator==(const Key& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    struct Entry {
        Handler handler;
        const void* object;
        Key key;
    };
    using List = std::vector<Entry>;

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes), "member pointer larger than expected");
        Key key{};
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }
    void Add(Entry entry) {
        auto next = _list ? std::make_shared<List>(*_list) : std::make_shared<List>();
        next->push_back(std::move(entry));
        _list = std::move(next);
    }
    void Remove(const void* object, const Key& key) {
        if (!_list) return;
        for (size_t i = _list->size(); i-- > 0;) {
            const Entry& e = (*_list)[i];
            if (e.object != object || !(e.key == key)) continue;
            auto next = std::make_shared<List>(*_list);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            _list = next->empty() ? nullptr : std::shared_ptr<const List>(std::move(next));
            return;
        }
    }

    std::shared_ptr<const List> _list;
    uint64_t _nextToken = 0;
};

}  // namespace Kesto::Mob::Internal::Ads
