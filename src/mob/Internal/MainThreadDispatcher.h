#pragma once
// Hands work from any thread to the main thread: actions queued by DispatchInMainThread run in the
// dispatcher's Update, in the order they were queued. The queue's lock is held only to move actions,
// never while one runs.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/core/Component.h"

namespace Kesto::Mob::Internal {

class MainThreadDispatcher : public platform::Component {
  public:
    using Action = std::function<void()>;

    // Main thread: the dispatcher, created first when there is none.
    static MainThreadDispatcher* Instance();
    // Main thread: creates the dispatcher on its own surviving root object when there is none and a
    // world is running; otherwise does nothing.
    static void Init();
    // Any thread: queues the action for the current dispatcher. Without a dispatcher the action is
    // dropped (false), since nothing would ever run it.
    static bool DispatchInMainThread(Action action);
    // Any thread: whether a dispatcher is published.
    static bool Exists() { return s_instance.load(std::memory_order_acquire) != nullptr; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Published with release order once the component is complete, so a network thread that sees the
    // pointer also sees a finished dispatcher.
    static std::atomic<MainThreadDispatcher*> s_instance;
    // The queue outlives any one dispatcher: a thread that read the pointer just before the dispatcher
    // went away still appends to valid storage instead of a freed one.
    static std::mutex _waitingLock;
    static std::vector<Action> _waiting;

    std::vector<Action> _toDo;  // main thread only
};

}  // namespace Kesto::Mob::Internal
