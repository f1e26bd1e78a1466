#pragma once
// Multicast event. Handlers bound to (object, member function) can be removed
// by naming the same pair again; raising works on a snapshot, so handlers may
// add or remove handlers (or destroy things) while it runs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace platform {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id usable with Remove(id).
    uint64_t Add(Handler handler) { return Push(std::move(handler), nullptr, {}); }

    template <class C>
    uint64_t Add(C* object, void (C::*method)(Args...)) {
        Key key = MakeKey(method);
        return Push([object, method](Args... args) { (object->*method)(args...); }, object, key);
    }

    // Removes the first handler bound to this method on this object.
    template <class C>
    bool Remove(C* object, void (C::*method)(Args...)) {
        Key key = MakeKey(method);
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->object == object && it->key == key) {
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }

    bool Remove(uint64_t id) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }

    void Clear() { _entries.clear(); }
    size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    void Invoke(Args... args) {
        if (_entries.empty()) return;
        std::vector<Entry> snapshot = _entries;
        for (auto& e : snapshot) {
            // A handler removed by an earlier one in this raise is skipped.
            if (!Contains(e.id)) continue;
            e.handler(args...);
        }
    }
    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Key {
        unsigned char bytes[sizeof(void(Event::*)())] = {};
        bool operator==(const Key& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
    };
    struct Entry {
        uint64_t id;
        Handler handler;
        const void* object;
        Key key;
    };

    template <class M>
    static Key MakeKey(M method) {
        static_assert(sizeof(M) <= sizeof(Key::bytes), "member pointer larger than expected");
        Key key;
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    uint64_t Push(Handler handler, const void* object, Key key) {
        uint64_t id = ++_nextId;
        _entries.push_back(Entry{id, std::move(handler), object, key});
        return id;
    }
    bool Contains(uint64_t id) const {
        return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> _entries;
    uint64_t _nextId = 0;
};

}  // namespace platform
