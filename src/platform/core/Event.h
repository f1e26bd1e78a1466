#pragma once
// Multicast event. Handlers bound to (object, member function) can be removed
// by naming the same pair again; raising works on a snapshot, so handlers may
// add or remove handlers (or destroy things) while it runs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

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
        for (auto& e : _entries) {
            if (!e->removed && e->object == object && e->key == key) return Erase(*e);
        }
        return false;
    }

    bool Remove(uint64_t id) {
        for (auto& e : _entries)
            if (!e->removed && e->id == id) return Erase(*e);
        return false;
    }

    void Clear() {
        for (auto& e : _entries) e->removed = true;
        Compact();
    }
    size_t Count() const {
        return static_cast<size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->removed; }));
    }
    bool Empty() const { return Count() == 0; }

    // Handlers added while raising run from the next raise; handlers removed
    // while raising are skipped if their turn has not come. Raising allocates nothing.
    void Invoke(Args... args) {
        if (_entries.empty()) return;
        ++_raising;
        const size_t n = _entries.size();
        for (size_t i = 0; i < n; ++i) {
            Entry* e = _entries[i].get();  // entries never move, even if the list grows
            if (!e->removed) e->handler(args...);
        }
        if (--_raising == 0 && _pendingRemovals) Compact();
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
        bool removed = false;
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
        _entries.push_back(std::make_unique<Entry>(Entry{id, std::move(handler), object, key}));
        return id;
    }
    bool Erase(Entry& e) {
        e.removed = true;
        if (_raising > 0)
            _pendingRemovals = true;
        else
            Compact();
        return true;
    }
    void Compact() {
        _entries.erase(
            std::remove_if(_entries.begin(), _entries.end(), [](const auto& e) { return e->removed; }),
            _entries.end());
        _pendingRemovals = false;
    }

    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _nextId = 0;
    int _raising = 0;
    bool _pendingRemovals = false;
};

}  // namespace platform
