#pragma once
// A shuffle bag: hands out its elements in random order, each stored copy once per cycle, then starts
// a fresh cycle. Adding an element n times makes it n times as likely.
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/Engine.h"

template <class T>
class ShuffleQueue {
  public:
    int Count() const { return static_cast<int>(_data.size()); }

    void Add(const T& element) { Add(element, 1); }

    // Throws std::invalid_argument("count < 1") and leaves the bag as it was when count is below 1.
    void Add(const T& element, int count) {
        if (count < 1) throw std::invalid_argument("count < 1");
        _data.insert(_data.end(), static_cast<size_t>(count), element);
        // New elements would otherwise only come up in the next cycle; restart so everything is drawable.
        _cursor = Count() - 1;
    }

    void Clear() {
        _data.clear();
        _cursor = 0;
    }

    // Incremental Fisher-Yates from the back: O(1), no allocation. Throws std::out_of_range when empty.
    const T& GetNext() {
        if (_data.empty()) throw std::out_of_range("ShuffleQueue::GetNext on an empty queue");
        if (_cursor <= 0) {
            _cursor = Count() - 1;
            return _data[0];
        }
        int i = Random::Range(0, _cursor + 1);
        std::swap(_data[static_cast<size_t>(i)], _data[static_cast<size_t>(_cursor)]);
        --_cursor;
        return _data[static_cast<size_t>(_cursor + 1)];
    }

  private:
    std::vector<T> _data;
    int _cursor = 0;
};
