#pragma once
// The engine's root: owns every game object and scene, runs the frame loop's
// object work (fixed steps, Start, Update, sequences, tweens, LateUpdate,
// deferred destruction, scene loads) and hands out weak handles.
//
// One world is current at a time (tests make a fresh one per case).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/core/Scene.h"

namespace platform {

class Component;
class GameObject;
class Transform;
class TweenManager;

// A service that takes part in the loop (physics, renderer, UI ...).
class WorldSystem {
  public:
    virtual ~WorldSystem() = default;
    // Runs after every enabled component's FixedUpdate, once per fixed step.
    virtual void FixedStep(float /*dt*/) {}
    // Runs when an object is flagged for destruction (before it is freed).
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    // Runs right before deferred objects are freed at the end of the frame.
    virtual void EndOfFrame() {}
};

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333333f;
    float timeScale = 1;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double realtime = 0;
    double accumulator = 0;
    unsigned long frameCount = 0;
    bool inFixedStep = false;
    int maxStepsPerFrame = 8;
};

using TemplateBuilder = std::function<GameObject*()>;

// A list of objects whose storage is borrowed from a per-thread stock and handed
// back when the list goes, so a per-frame walk over the roots costs no heap once
// the stock has grown to the deepest nesting of such walks. Lists may nest.
class ObjectList {
  public:
    ObjectList();
    ~ObjectList();
    ObjectList(ObjectList&& other) noexcept;
    ObjectList& operator=(ObjectList&& other) noexcept;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    void push_back(GameObject* object) { _items.push_back(object); }
    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    GameObject* operator[](size_t i) const { return _items[i]; }

  private:
    std::vector<GameObject*> _items;
};

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }
    static World& Get();
    // Never the same for two worlds of one process, even one made where another was freed.
    uint64_t serial() const { return _serial; }

    // One frame of object work with a frame delta in real seconds.
    void Tick(float realDelta);
    // Frames of the fixed headless delta (1/60 s) until `frames` have passed.
    void RunFrames(int frames, float delta = 1.0f / 60.0f);
    // Runs frames until the predicate holds or `maxFrames` have passed; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames, float delta = 1.0f / 60.0f);

    TimeState& time() { return _time; }
    ObjectRegistry& registry() { return _registry; }

    // Objects.
    GameObject* CreateObject(std::string name, Transform* parent);
    void Destroy(Object* object, float delay = 0);
    void DestroyImmediate(Object* object);
    void DontDestroyOnLoad(GameObject* object);
    // Every live root object of the loaded scenes, in creation order.
    ObjectList RootObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Templates ("prefabs"): builders registered by name.
    static void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    static bool HasTemplate(const std::string& name);
    GameObject* Instantiate(const std::string& templateName);
    GameObject* Instantiate(const std::string& templateName, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    // Builds objects with Awake/OnEnable held back until the builder returns.
    GameObject* Build(const std::function<GameObject*()>& builder);

    // Scenes.
    std::shared_ptr<AsyncOperation> RequestLoad(const std::string& name, LoadSceneMode mode);
    Scene* activeScene() const { return _activeScene; }
    bool SetActiveScene(Scene* scene);
    Scene* FindScene(const std::string& name) const;
    int loadedSceneCount() const;
    Event<Scene*, LoadSceneMode>& sceneLoaded() { return _sceneLoaded; }
    // Loads a scene at once (tests and start-up).
    Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

    // Systems.
    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    template <class T>
    T* GetSystem() const {
        for (auto* s : _systems)
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // Owned systems live as long as the world.
    template <class T, class... A>
    T* EmplaceSystem(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        _ownedSystems.push_back(std::move(owned));
        AddSystem(raw);
        return raw;
    }

    TweenManager& tweens() { return *_tweens; }

    // Sequences.
    CoroutineHandle StartCoroutine(Component* owner, Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopCoroutinesOf(const Component* owner);
    size_t RunningCoroutineCount() const;
    // Room for `sequences` more sequences running and `destroys` more objects
    // destroyed in one frame, kept when a level loads so a fight takes none.
    void KeepRoom(size_t sequences, size_t destroys);

    // Every component of active objects, for GUI and focus broadcasts.
    void ForEachGUI(const std::function<void(Component&)>& fn);
    void BroadcastApplicationFocus(bool focused);

    // Called by GameObject.
    void OnComponentAttached(Component& component, unsigned hooks);
    void NotifyActivityChanged(GameObject& object);
    bool IsBuilding() const { return _buildDepth > 0; }

    // Internal use by the coroutine awaiters.
    void AdoptNested(Coroutine::Handle parent, Coroutine::Handle child);

  private:
    struct ScheduledCoroutine;
    struct DelayedDestroy {
        double at;
        uint32_t index, generation;
    };

    void RunFixedSteps();
    void RunStarts();
    void RunList(std::vector<Component*>& list, void (Component::*hook)());
    template <class F>
    void RunEach(std::vector<Component*>& list, F&& call);
    void ResumeCoroutines(WaitKind phase);
    void FlushDestroyed();
    void ProcessSceneLoads();
    void FlagDestroyed(GameObject& object);
    void FlagComponentDestroyed(Component& component);
    void FreeObject(GameObject* object);
    void RemoveFreedObjects();
    void FlushPendingAwakes();
    void AwakeComponent(Component& component);
    void QueueStart(Component& component);
    void ForgetComponent(Component& component);
    static bool CreatedLater(const Component* a, const Component* b);
    Scene* BuildScene(const std::string& name, LoadSceneMode mode);
    bool ShouldRun(const Component* c) const;

    static World* s_current;
    uint64_t _serial = 0;

    TimeState _time;
    ObjectRegistry _registry;
    uint64_t _nextCreationOrder = 1;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<DelayedDestroy> _delayed;
    // Working lists of the destruction passes, kept so steady frames reuse their storage.
    std::vector<DelayedDestroy> _dueScratch;
    std::vector<Component*> _flushComponents;
    std::vector<GameObject*> _flushObjects;
    std::vector<Transform*> _flushChildren;
    std::vector<GameObject*> _flagStack;
    std::vector<GameObject*> _freedObjects;  // by this flush

    std::vector<Component*> _updateList, _fixedList, _lateList, _guiList;
    std::vector<Component*> _pendingAwake;
    // Components that may have become ready for their Start, in no order, each once.
    std::vector<Component*> _startCandidates;
    // The pass under way: a heap, earliest created on top, and how far it has got.
    std::vector<Component*> _startPass;
    bool _inStartPass = false;
    uint64_t _startCursor = 0, _startLimit = 0;
    size_t _awaitingStart = 0;  // components made and not yet started
    int _buildDepth = 0;
    bool _inFlush = false;
    uint64_t _listCompactions = 0;

    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;
    int _nextSceneHandle = 1;
    struct LoadRequest {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        uint64_t requestedFrame;
    };
    std::vector<LoadRequest> _loadRequests;
    Event<Scene*, LoadSceneMode> _sceneLoaded;

    std::vector<WorldSystem*> _systems;
    std::vector<std::unique_ptr<WorldSystem>> _ownedSystems;
    std::unique_ptr<TweenManager> _tweens;

    std::vector<std::unique_ptr<ScheduledCoroutine>> _coroutines;
    std::vector<Coroutine::Handle> _deadCoroutines;  // kept, so finishing sequences costs no heap
    CoroutineHandle _nextCoroutineId = 1;
};

// Unity-style free functions for game code.
inline void Destroy(Object* object, float delay = 0) {
    World::Get().Destroy(object, delay);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Get().DontDestroyOnLoad(object);
}
GameObject* Instantiate(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr);

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (auto& o : _objects) {
        if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (auto* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : _objects) {
        if (o->IsDestroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace platform
