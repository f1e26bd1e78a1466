#pragma once
// Timed sequences as C++20 coroutines, resumed by the world between callbacks:
//   co_await WaitForSeconds{1.5f};      // game time (stops while timeScale is 0)
//   co_await WaitForSecondsRealtime{3}; // real time
//   co_await NextFrame{};               // after Update of the next frame
//   co_await WaitForFixedUpdate{};      // after the next physics step
//   co_await WaitUntil{[&] { return done; }};
//   co_await OtherSequence();           // runs it to its end first
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Compat.h"
#include "platform/core/KeptMemory.h"

namespace platform {

using CoroutineHandle = uint64_t;

enum class WaitKind { None, NextFrame, FixedStep, GameTime, RealTime, Until };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;    // GameTime / RealTime deadline
    uint64_t frame = 0;  // frame in which the wait began
    std::function<bool()> predicate;
};

class Coroutine {
  public:
    struct promise_type {
        // A sequence started every few seconds (a mine's chase) reuses the last one's frame.
        static void* operator new(std::size_t size) { return kept_memory::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            kept_memory::Give(frame, size);
        }
        WaitState wait;
        std::shared_ptr<bool> finished = std::allocate_shared<bool>(KeptAllocator<bool>{}, false);
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept {
            *finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : _handle(h) {}
    Coroutine(Coroutine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (_handle) _handle.destroy();
    }

    Handle Release() { return std::exchange(_handle, {}); }
    bool valid() const { return static_cast<bool>(_handle); }

    // Awaiting another sequence hands it to the scheduler and waits for its end.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        void await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{Release()}; }

  private:
    Handle _handle;
};

namespace detail {
// Implemented by the world: current clocks and a place to hand nested sequences.
double SchedulerGameTime();
double SchedulerRealTime();
uint64_t SchedulerFrame();
void SchedulerAdoptNested(Coroutine::Handle parent, Coroutine::Handle child);

// Awaiters hold nothing that needs destroying: GCC 12 destroys the temporaries
// of a co_await expression twice, which is harmless only for trivial types.
template <WaitKind K>
struct TimedAwaiter {
    double until = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        WaitState& w = h.promise().wait;
        w.kind = K;
        w.until = until;
        w.frame = SchedulerFrame();
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitForSeconds {
    float seconds;
    auto operator co_await() const {
        return detail::TimedAwaiter<WaitKind::GameTime>{detail::SchedulerGameTime() + seconds};
    }
};
struct WaitForSecondsRealtime {
    float seconds;
    auto operator co_await() const {
        return detail::TimedAwaiter<WaitKind::RealTime>{detail::SchedulerRealTime() + seconds};
    }
};
struct NextFrame {
    auto operator co_await() const { return detail::TimedAwaiter<WaitKind::NextFrame>{}; }
};
struct WaitForFixedUpdate {
    auto operator co_await() const { return detail::TimedAwaiter<WaitKind::FixedStep>{}; }
};

// Waits until the predicate holds (checked once a frame, after Update).
// Capture by reference, `this` or plain values only: owning captures (a
// shared_ptr, a string) would be freed twice by GCC 12, so they are refused here.
template <class F>
struct WaitUntil {
    static_assert(std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>,
                  "WaitUntil predicates may capture only references, pointers and plain values");
    F predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        WaitState& w = h.promise().wait;
        w.kind = WaitKind::Until;
        w.frame = detail::SchedulerFrame();
        w.predicate = predicate;
    }
    void await_resume() const noexcept {}
};
template <class F>
WaitUntil(F) -> WaitUntil<F>;

inline void Coroutine::NestedAwaiter::await_suspend(Handle parent) {
    auto finished = child.promise().finished;
    WaitState& w = parent.promise().wait;
    w.kind = WaitKind::Until;
    w.frame = detail::SchedulerFrame();
    w.predicate = [finished] { return *finished; };
    detail::SchedulerAdoptNested(parent, child);
}

}  // namespace platform
