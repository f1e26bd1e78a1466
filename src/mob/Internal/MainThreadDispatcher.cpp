#include "mob/Internal/MainThreadDispatcher.h"

#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Kesto::Mob::Internal {

std::atomic<MainThreadDispatcher*> MainThreadDispatcher::s_instance{nullptr};
std::mutex MainThreadDispatcher::_waitingLock;
std::vector<MainThreadDispatcher::Action> MainThreadDispatcher::_waiting;

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (!Exists()) Init();
    return s_instance.load(std::memory_order_acquire);
}

void MainThreadDispatcher::Init() {
    if (Exists() || !platform::World::Current()) return;
    auto* object = platform::GameObject::Create("MainThreadDispatcher");
    object->AddComponent<MainThreadDispatcher>();
    platform::DontDestroyOnLoad(object);
}

void MainThreadDispatcher::Awake() {
    MainThreadDispatcher* none = nullptr;
    // A second dispatcher would split the queue's readers; the first one keeps the job.
    if (!s_instance.compare_exchange_strong(none, this, std::memory_order_acq_rel)) {
        platform::Destroy(this);
        return;
    }
    // Whatever sits in the queue now slipped in as the previous dispatcher went away; it belongs to
    // a world that no longer exists.
    std::lock_guard lock(_waitingLock);
    _waiting.clear();
}

bool MainThreadDispatcher::DispatchInMainThread(Action action) {
    if (!Exists()) return false;
    std::lock_guard lock(_waitingLock);
    _waiting.push_back(std::move(action));
    return true;
}

void MainThreadDispatcher::Update() {
    {
        std::lock_guard lock(_waitingLock);
        for (auto& action : _waiting) _toDo.push_back(std::move(action));
        _waiting.clear();
    }
    const size_t count = _toDo.size();
    if (count == 0) return;
    for (size_t i = 0; i < count; ++i) {
        try {
            _toDo[i]();
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("Invoke action exception: ") + e.what());
        } catch (...) {
            platform::Log::Error("Invoke action exception: unknown exception");
        }
    }
    _toDo.clear();
}

void MainThreadDispatcher::OnDestroy() {
    MainThreadDispatcher* self = this;
    if (!s_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel)) return;
    // Work for the world that is going away must not run in the next one.
    std::lock_guard lock(_waitingLock);
    _waiting.clear();
}

}  // namespace Kesto::Mob::Internal
