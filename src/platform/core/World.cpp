/*
 * Owns the objects, scenes and coroutines of a running game and drives them frame by frame. Tick
 * is the spine: fixed steps, Starts, Update, coroutines, tweens, LateUpdate, then the flush of
 * destroyed objects and the queued scene loads. Destroying first sets a flag and queues;
 * FlushDestroyed later delivers the callbacks, closes up the lists and frees the memory. One
 * rising creation counter numbers objects and components alike, and the start heap, the hook
 * passes and the freeing all depend on lists sorted by it. Components attached inside Build get
 * their Awake when the outermost Build ends.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Tween.h"

namespace platform {

const SceneBuilder* FindSceneBuilder(const std::string& name);

// Set by the constructor and again by Tick, so with several worlds the one ticked last is what Get
// returns.
World* World::s_current = nullptr;

// One entry of the coroutine list. It holds a bare handle, so the frame must be destroyed by hand,
// in ResumeCoroutines or the World destructor.
struct World::ScheduledCoroutine : KeptMemory {
    CoroutineHandle id = 0;
    Coroutine::Handle handle;
    Ref<Component> owner;
    // Compared as an address in StopCoroutinesOf and not read through; the Ref above is what gets
    // resolved before the owner is used.
    const Component* ownerRaw = nullptr;
    // Tells a coroutine started without an owner, which runs on, from one whose owner has gone,
    // which must end.
    bool hasOwner = false;
    // Stopping sets this mark and leaves the entry in place, so indexes stay valid while a pass is
    // running.
    bool dead = false;
};

namespace {
// A function-local static is built on first use, so templates can be registered from static
// initialisers in other files whatever order those run in.
std::map<std::string, TemplateBuilder>& Templates() {
    static std::map<std::string, TemplateBuilder> templates;
    return templates;
}
}  // namespace

// A new world starts with two loaded scenes: the persistent one, which Single loads spare, and an
// untitled one that is active until a scene is loaded or chosen.
World::World() : _tweens(std::make_unique<TweenManager>()) {
    static uint64_t lastSerial = 0;
    _serial = ++lastSerial;
    s_current = this;
    auto scene = std::make_unique<Scene>();
    scene->_name = "DontDestroyOnLoad";
    scene->_handle = _nextSceneHandle++;
    scene->_loaded = true;
    scene->_persistent = true;
    _persistentScene = scene.get();
    _scenes.push_back(std::move(scene));
    // Objects made before any scene load land in an untitled scene, like a fresh editor scene.
    auto initial = std::make_unique<Scene>();
    initial->_name = "";
    initial->_handle = _nextSceneHandle++;
    initial->_loaded = true;
    _activeScene = initial.get();
    _scenes.push_back(std::move(initial));
}

World::~World() {
    // Everything gets its OnDisable/OnDestroy, so statics that point into this
    // world (scene singletons) are cleared by their owners.
    s_current = this;
    // Pending loads and delayed destructions are dropped first, since everything is about to be
    // flagged anyway.
    _loadRequests.clear();
    _delayed.clear();
    // Flagging the roots is enough: FlagDestroyed walks down to their descendants.
    for (auto& o : _objects)
        if (!o->_destroyed && !o->_transform._parent) FlagDestroyed(*o);
    FlushDestroyed();
    for (auto& c : _coroutines)
        if (c->handle) c->handle.destroy();
    _coroutines.clear();
    _tweens->KillAll(false);
    // OnDestroy callbacks may have made new objects that are still listed here. Their child links
    // are cut before any of them is freed, so no destructor follows one to a dead object.
    for (auto& o : _objects) o->_transform._children.clear();
    _objects.clear();
    _ownedSystems.clear();
    if (s_current == this) s_current = nullptr;
}

World& World::Get() {
    if (!s_current) throw std::logic_error("no current World");
    return *s_current;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    _registry.Register(*raw);
    // Numbers only rise and objects are appended, so _objects stays sorted by creation order. The
    // binary search in RemoveFreedObjects relies on that.
    raw->_creationOrder = _nextCreationOrder++;
    // The scene is whichever is active at this moment; BuildScene makes its new scene active
    // before running the builder for this reason.
    raw->_scene = _activeScene;
    _objects.push_back(std::move(object));
    if (parent) raw->_transform.SetParent(parent, false);
    return raw;
}

// Enters a new component in the registry and in one list for each hook bit it has. Appending keeps
// the lists in creation order, which RunEach needs to find its place again after a removal.
void World::OnComponentAttached(Component& c, unsigned hooks) {
    _registry.Register(c);
    c._creationOrder = _nextCreationOrder++;
    c._hooks = hooks;
    if (hooks & GameObject::kUpdate) _updateList.push_back(&c);
    if (hooks & GameObject::kFixedUpdate) _fixedList.push_back(&c);
    if (hooks & GameObject::kLateUpdate) _lateList.push_back(&c);
    if (hooks & GameObject::kGUI) _guiList.push_back(&c);
    // Room for every component still to start, so queueing starts later takes no heap.
    if (++_awaitingStart > _startCandidates.capacity()) {
        // Both vectors grow together because RunStarts swaps them. With a capacity of 4, the fifth
        // waiting component reserves 10 in each.
        _startCandidates.reserve(2 * _awaitingStart);
        _startPass.reserve(2 * _awaitingStart);
    }
    // Inside a Build the Awake is put off, so it sees the finished hierarchy rather than a
    // half-built one.
    if (_buildDepth > 0)
        _pendingAwake.push_back(&c);
    else
        AwakeComponent(c);
}

// Awake runs even on an inactive object, while OnEnable and Start wait for activity. The flag is
// set before the call so that an activity change made within Awake is handled by
// NotifyActivityChanged; _enabledNotified then stops a second OnEnable here.
void World::AwakeComponent(Component& c) {
    if (c._awoken || c.IsDestroyed()) return;
    c._awoken = true;
    c.Awake();
    if (c.isActiveAndEnabled() && !c._enabledNotified) {
        c._enabledNotified = true;
        c.OnEnable();
    }
    QueueStart(c);
}

// The standard heap functions keep the greatest element in front, so ordering by "created later"
// brings out the earliest component first.
bool World::CreatedLater(const Component* a, const Component* b) {
    return a->_creationOrder > b->_creationOrder;
}

// Puts a component that is awake, active and not yet started in line for Start, at most once at a
// time thanks to _startQueued. Calling it when nothing changed does no harm.
void World::QueueStart(Component& c) {
    if (c._started || c._startQueued || !c._awoken || !c.isActiveAndEnabled()) return;
    c._startQueued = true;
    // Joins the pass under way only if its turn is still to come. With the cursor at 12 and the
    // limit at 40, component 20 starts in this pass, while 9 and 45 wait for the next.
    if (_inStartPass && c._creationOrder > _startCursor && c._creationOrder < _startLimit) {
        _startPass.push_back(&c);
        std::push_heap(_startPass.begin(), _startPass.end(), CreatedLater);
    } else {
        _startCandidates.push_back(&c);
    }
}

// If an Awake runs a Build of its own, the inner call goes through this same list: those already
// awoken return at once, the rest are awoken, and the list is cleared. The outer loop then finds
// size 0 and ends.
void World::FlushPendingAwakes() {
    // Awake may build more objects; those join the list and are handled here too.
    for (size_t i = 0; i < _pendingAwake.size(); ++i) AwakeComponent(*_pendingAwake[i]);
    _pendingAwake.clear();
}

// Runs the builder with Awakes held back. Calls nest by depth, and only the one that brings the
// depth back to 0 delivers them.
GameObject* World::Build(const std::function<GameObject*()>& builder) {
    ++_buildDepth;
    GameObject* result = nullptr;
    try {
        result = builder();
    } catch (...) {
        // The depth must come down on a throw too, or later components would be queued for an
        // Awake that no Build delivers.
        --_buildDepth;
        throw;
    }
    if (--_buildDepth == 0) FlushPendingAwakes();
    return result;
}

// Brings the components of one object in line with its activity. Comparing the wanted state with
// _enabledNotified makes OnEnable and OnDisable alternate, however often this is called.
void World::NotifyActivityChanged(GameObject& object) {
    bool objectActive = object.activeInHierarchy();
    // By index: a callback may add components to this object.
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        if (!c->_awoken || c->IsDestroyed()) continue;
        bool should = c->isActiveAndEnabled();
        if (should && !c->_enabledNotified) {
            c->_enabledNotified = true;
            c->OnEnable();
        } else if (!should && c->_enabledNotified) {
            c->_enabledNotified = false;
            c->OnDisable();
        }
        // Coroutines end when the object goes inactive; disabling just the component leaves them
        // running.
        if (!objectActive) StopCoroutinesOf(c);
        QueueStart(*c);
    }
}

// Without a delay this flags at once, and the memory goes at a later flush. A null or already
// flagged object is ignored.
void World::Destroy(Object* object, float delay) {
    if (!object || object->IsDestroyed()) return;
    if (delay > 0) {
        // The handle is kept, not the pointer, as the object may be freed before its time; the
        // lookup by index and generation then finds nothing. The due time is in scaled game time,
        // so a time scale of 0 holds it back.
        _delayed.push_back({_time.time + delay, object->HandleIndex(), object->HandleGeneration()});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        FlagDestroyed(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        FlagComponentDestroyed(*c);
    }
}

// The flush handles everything queued, not just this object. Called from a callback inside a
// flush, it only queues, and the loop already running picks the object up.
void World::DestroyImmediate(Object* object) {
    Destroy(object);
    FlushDestroyed();
}

void World::FlagDestroyed(GameObject& root) {
    if (root._destroyed) return;
    // Depth first in child order, as a recursion would go, on one shared stack: a
    // system's callback may flag further objects, which then run above this base.
    const size_t base = _flagStack.size();
    _flagStack.push_back(&root);
    while (_flagStack.size() > base) {
        GameObject& object = *_flagStack.back();
        _flagStack.pop_back();
        // A system's callback may have flagged this object while it lay on the stack.
        if (object._destroyed) continue;
        // Deliver OnDisable while the object still reads as alive to its own code.
        object._destroyed = true;
        // Its descendants read as inactive at once, though they are flagged only further down.
        object.UpdateHierarchyActivity();
        // The components are flagged but not queued one by one; their callbacks are delivered
        // through the object's own queue entry.
        for (auto& c : object._components) c->_destroyed = true;
        _destroyQueue.push_back(&object);
        for (WorldSystem* s : _systems) s->OnObjectDestroyed(object);
        const auto& children = object._transform._children;
        // Pushed last to first, so the first child is popped first: children A, B, C go on as C,
        // B, A and come off as A, B, C.
        for (size_t i = children.size(); i-- > 0;) _flagStack.push_back(children[i]->_gameObject);
    }
}

void World::FlagComponentDestroyed(Component& c) {
    if (c._destroyed) return;
    c._destroyed = true;
    _componentDestroyQueue.push_back(&c);
}

// Frees the objects a flush has collected and closes the gaps in one walk. It reads front(), so
// _freedObjects must not be empty.
void World::RemoveFreedObjects() {
    // Found through the creation order that the object list keeps, not by reading every object's
    // flag: in a world of pooled pieces that sweep missed the cache once an object, every flush.
    // Dead parents and children point at one another; no object may reach a freed one.
    for (GameObject* o : _freedObjects) o->_transform._children.clear();
    // They were collected in order of destruction; the walk below matches them against the list in
    // one go and needs creation order.
    std::sort(_freedObjects.begin(), _freedObjects.end(),
              [](const GameObject* a, const GameObject* b) { return a->_creationOrder < b->_creationOrder; });
    // Everything before the first freed object stays untouched. With orders 1, 4, 7, 9 and 4 and 9
    // freed, the walk starts at index 1, resets 4, moves 7 to index 1, resets 9 and leaves a size
    // of 2.
    auto first = std::lower_bound(_objects.begin(), _objects.end(), _freedObjects.front()->_creationOrder,
                                  [](const auto& o, uint64_t order) { return o->_creationOrder < order; });
    size_t out = static_cast<size_t>(first - _objects.begin()), next = 0;
    for (size_t i = out; i < _objects.size(); ++i) {
        if (next < _freedObjects.size() && _objects[i].get() == _freedObjects[next]) {
            ++next;
            _objects[i].reset();  // freed in list order, as a compaction over the flags did
            continue;
        }
        if (out != i) _objects[out] = std::move(_objects[i]);
        ++out;
    }
    // Holds only if each freed object was in the list exactly once; a duplicate would stall the
    // matching.
    assert(next == _freedObjects.size());
    _objects.resize(out);
}

// Takes the object and its components out of the bookkeeping. The memory itself is released later,
// in RemoveFreedObjects.
void World::FreeObject(GameObject* object) {
    for (auto& c : object->_components) {
        StopCoroutinesOf(c.get());
        ForgetComponent(*c);
    }
    _registry.Unregister(*object);
}

void World::ForgetComponent(Component& c) {
    _registry.Unregister(c);
    // Started components were already counted off in RunStarts, so only the others are taken off
    // here.
    if (!c._started) --_awaitingStart;
}

// Delivers the callbacks of everything flagged, then unlinks and frees it. It works in rounds,
// because a callback may destroy more, and object memory goes only after the last round, so
// pointers between dying objects hold until then.
void World::FlushDestroyed() {
    // A nested call returns at once; what it would have handled is in the queues, which the outer
    // loop empties.
    if (_inFlush) return;
    _inFlush = true;
    // Delayed destructions whose time has come.
    if (!_delayed.empty()) {
        // A stable split by hand: std::stable_partition takes a temporary buffer from the heap.
        _dueScratch.clear();
        // Entries not yet due slide to the front in their old order while the due ones are copied
        // out, so equal times keep the order of their Destroy calls.
        size_t kept = 0;
        for (const DelayedDestroy& d : _delayed) {
            if (d.at > _time.time)
                _delayed[kept++] = d;
            else
                _dueScratch.push_back(d);
        }
        _delayed.resize(kept);
        for (auto& d : _dueScratch)
            if (Object* o = _registry.Lookup(d.index, d.generation)) Destroy(o);
    }
    _freedObjects.clear();
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        // Swapped with kept lists, so both queues keep their storage from frame to frame.
        std::vector<Component*>& comps = _flushComponents;
        comps.clear();
        comps.swap(_componentDestroyQueue);
        for (Component* c : comps) {
            if (c->_enabledNotified) {
                c->_enabledNotified = false;
                c->OnDisable();
            }
            if (c->_awoken) c->OnDestroy();
            // Tweens are killed without completing, so none jumps to its end value on a dying
            // target.
            _tweens->KillTarget(c, false);
            StopCoroutinesOf(c);
        }
        std::vector<GameObject*>& objects = _flushObjects;
        objects.clear();
        objects.swap(_destroyQueue);
        for (GameObject* o : objects) {
            // All OnDisable calls of an object come before its first OnDestroy, so no component is
            // disabled after a sibling has been torn down. By index, as callbacks may add
            // components.
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                if (c->_enabledNotified) {
                    c->_enabledNotified = false;
                    c->OnDisable();
                }
            }
            for (size_t i = 0; i < o->_components.size(); ++i) {
                Component* c = o->_components[i].get();
                if (c->_awoken) c->OnDestroy();
                _tweens->KillTarget(c, false);
            }
            _tweens->KillTarget(o, false);
        }
        // Systems are called once a round, while the dying objects and components are still in
        // memory.
        for (WorldSystem* s : _systems) s->EndOfFrame();
        // Components destroyed on their own leave their objects now.
        auto removeFromLists = [this](std::vector<Component*>& list) {
            const auto gone =
                std::remove_if(list.begin(), list.end(), [](Component* c) { return c->IsDestroyed(); });
            // Leaving the counter alone when nothing was removed spares a running pass a needless
            // search.
            if (gone == list.end()) return;
            list.erase(gone, list.end());
            ++_listCompactions;  // a pass under way must find its place again
        };
        // Each list holds plain pointers, so all must let go before the components are freed
        // below.
        for (auto* list :
             {&_updateList, &_fixedList, &_lateList, &_guiList, &_startCandidates, &_pendingAwake})
            removeFromLists(*list);
        // Removing elements breaks the heap order, so the heap is rebuilt. Outside a pass
        // _startPass is empty.
        if (_inStartPass) {
            removeFromLists(_startPass);
            std::make_heap(_startPass.begin(), _startPass.end(), CreatedLater);
        }
        for (Component* c : comps) {
            GameObject* owner = c->_gameObject;
            if (owner->_destroyed) continue;  // freed with its object below
            // Asked again because a callback since the first time may have started another
            // coroutine.
            StopCoroutinesOf(c);
            ForgetComponent(*c);
            auto& v = owner->_components;
            // Erasing the owning pointer frees the component here, ahead of the objects.
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        // Children attached to a dying object after it was flagged go with it,
        // as the ones it had when it was flagged do.
        for (GameObject* o : objects) {
            // Walked as a copy, since flagging calls into the systems, which may change the child
            // list. Newly flagged children are handled in the next round.
            _flushChildren.assign(o->_transform._children.begin(), o->_transform._children.end());
            for (Transform* child : _flushChildren)
                if (!child->_gameObject->_destroyed) FlagDestroyed(*child->_gameObject);
        }
        for (GameObject* o : objects) {
            Transform* parent = o->_transform._parent;
            // A living parent must drop its pointer to this child before the child is freed; a
            // dying parent has its whole child list cleared instead.
            if (parent && !parent->_gameObject->_destroyed) o->_transform.DetachFromParent();
            for (Transform* child : o->_transform._children) child->_parent = nullptr;
            o->_transform._children.clear();
            FreeObject(o);
            _freedObjects.push_back(o);
        }
    }
    if (!_freedObjects.empty()) RemoveFreedObjects();
    _inFlush = false;
}

// Moves the whole tree from its root, even when given a child: a Single load looks at the scene of
// the roots and destroys everything beneath them.
void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = &object->transform().root()->gameObject();
    std::function<void(GameObject&)> move = [&](GameObject& o) {
        o._scene = _persistentScene;
        for (Transform* child : o._transform.children()) move(child->gameObject());
    };
    move(*root);
}

namespace {
// Storage of finished ObjectLists, kept for reuse so that repeated queries need no new heap block.
// One pool per thread, so no lock is needed.
std::vector<std::vector<GameObject*>>& SpareObjectLists() {
    static thread_local std::vector<std::vector<GameObject*>> spare;
    return spare;
}
}  // namespace

ObjectList::ObjectList() {
    auto& spare = SpareObjectLists();
    if (!spare.empty()) {
        _items.swap(spare.back());
        spare.pop_back();
    }
}

ObjectList::~ObjectList() {
    // A list that was never filled, or was moved from, has no storage to give back.
    if (_items.capacity() == 0) return;
    // clear() drops the elements but keeps the capacity, which is what the pool is for.
    _items.clear();
    SpareObjectLists().push_back(std::move(_items));
}

ObjectList::ObjectList(ObjectList&& other) noexcept : _items(std::move(other._items)) {}

ObjectList& ObjectList::operator=(ObjectList&& other) noexcept {
    // Swapping hands the old storage to the other list, whose destructor returns it to the pool.
    _items.swap(other._items);
    return *this;
}

// Lists living objects without a parent in creation order, inactive and persistent ones included.
ObjectList World::RootObjects() const {
    ObjectList out;
    for (auto& o : _objects)
        if (!o->_destroyed && !o->_transform._parent) out.push_back(o.get());
    return out;
}

void World::BroadcastApplicationFocus(bool focused) {
    // Gathered first and called afterwards, since a callback may create objects and so reallocate
    // the list being walked.
    std::vector<Component*> all;
    for (auto& o : _objects) {
        if (o->_destroyed || !o->activeInHierarchy()) continue;
        for (auto& c : o->_components)
            if (c->isActiveAndEnabled()) all.push_back(c.get());
    }
    for (Component* c : all)
        if (!c->IsDestroyed()) c->OnApplicationFocus(focused);
}

// ---------------------------------------------------------------- templates

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    // Registering a name again replaces the earlier builder.
    Templates()[name] = std::move(builder);
}

bool World::HasTemplate(const std::string& name) {
    return Templates().count(name) != 0;
}

GameObject* World::Instantiate(const std::string& templateName) {
    auto it = Templates().find(templateName);
    if (it == Templates().end()) {
        Log::Error("Unknown template \"" + templateName + "\"");
        return nullptr;
    }
    return Build(it->second);
}

GameObject* World::Instantiate(const std::string& templateName, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    auto it = Templates().find(templateName);
    if (it == Templates().end()) {
        Log::Error("Unknown template \"" + templateName + "\"");
        return nullptr;
    }
    // References into a std::map survive insertions, so this one holds even if the builder
    // registers further templates.
    const TemplateBuilder& builder = it->second;
    return Build([&]() -> GameObject* {
        GameObject* o = builder();
        if (!o) return nullptr;
        // The parent comes first, so position and rotation are set on a transform already in its
        // final place. Being inside Build, this also happens before the new components awake.
        if (parent) o->transform().SetParent(parent, false);
        o->transform().SetPosition(position);
        o->transform().SetRotation(rotation);
        return o;
    });
}

GameObject* Instantiate(const std::string& templateName, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return World::Get().Instantiate(templateName, position, rotation, parent);
}

GameObject* Instantiate(const std::string& templateName, Transform* parent) {
    World& w = World::Get();
    if (!parent) return w.Instantiate(templateName);
    // The outer Build keeps the depth above 0 when the inner one in Instantiate returns, so Awake
    // runs only after the parent is set.
    return w.Build([&]() -> GameObject* {
        GameObject* o = w.Instantiate(templateName);
        if (o) o->transform().SetParent(parent, false);
        return o;
    });
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<AsyncOperation> World::RequestLoad(const std::string& name, LoadSceneMode mode) {
    // Only queues the load; ProcessSceneLoads builds it at the end of a Tick and marks the
    // operation done. An unknown name is logged and its operation is not queued.
    auto op = std::make_shared<AsyncOperation>();
    if (!FindSceneBuilder(name)) {
        Log::Error("Scene \"" + name + "\" couldn't be loaded because it is not registered");
        return op;
    }
    _loadRequests.push_back({name, mode, op, _time.frameCount});
    return op;
}

// Single mode clears out the old scenes first, sparing the persistent one; Additive leaves them
// alone. Returns null for an unknown name, before anything is touched.
Scene* World::BuildScene(const std::string& name, LoadSceneMode mode) {
    const SceneBuilder* builder = FindSceneBuilder(name);
    if (!builder) {
        Log::Error("Scene \"" + name + "\" couldn't be loaded because it is not registered");
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        for (auto& o : _objects)
            if (!o->_destroyed && !o->_transform._parent && o->_scene != _persistentScene) FlagDestroyed(*o);
        for (auto& s : _scenes)
            if (!s->_persistent) s->_loaded = false;
        // The old active scene is about to be erased, so the pointer must not outlive it.
        _activeScene = nullptr;
        // OnDisable and OnDestroy run while the old Scene records still exist; those are erased
        // just below.
        FlushDestroyed();
        _scenes.erase(std::remove_if(_scenes.begin(), _scenes.end(),
                                     [](auto& s) { return !s->_persistent && !s->_loaded; }),
                      _scenes.end());
    }
    auto scene = std::make_unique<Scene>();
    scene->_name = name;
    scene->_handle = _nextSceneHandle++;
    scene->_loaded = true;
    Scene* raw = scene.get();
    _scenes.push_back(std::move(scene));
    Scene* previousActive = _activeScene;
    // Active during the build so that the objects made by the builder belong to it. An Additive
    // load hands the role back afterwards.
    _activeScene = raw;
    Build([&]() -> GameObject* {
        (*builder)(*raw);
        return nullptr;
    });
    if (mode == LoadSceneMode::Additive && previousActive) _activeScene = previousActive;
    _sceneLoaded.Invoke(raw, mode);
    return raw;
}

Scene* World::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    return BuildScene(name, mode);
}

void World::ProcessSceneLoads() {
    if (_loadRequests.empty()) return;
    std::vector<LoadRequest> requests;
    // Swapped out so that a load requested while these are built waits for the next call instead
    // of growing the vector being walked.
    requests.swap(_loadRequests);
    for (auto& r : requests) {
        Scene* scene = BuildScene(r.name, r.mode);
        r.op->_scene = scene;
        r.op->_done = true;
    }
}

bool World::SetActiveScene(Scene* scene) {
    if (!scene || !scene->_loaded || scene->_persistent) return false;
    _activeScene = scene;
    return true;
}

Scene* World::FindScene(const std::string& name) const {
    for (auto& s : _scenes)
        if (s->_loaded && s->_name == name) return s.get();
    return nullptr;
}

// Leaves out the persistent scene, so a fresh world counts 1, its untitled scene.
int World::loadedSceneCount() const {
    int n = 0;
    for (auto& s : _scenes)
        if (s->_loaded && !s->_persistent) ++n;
    return n;
}

// ---------------------------------------------------------------- systems

void World::AddSystem(WorldSystem* system) {
    // Adding a system twice has no effect; systems are called in the order they were added.
    if (std::find(_systems.begin(), _systems.end(), system) == _systems.end()) _systems.push_back(system);
}

void World::RemoveSystem(WorldSystem* system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), system), _systems.end());
}

// ---------------------------------------------------------------- loop

bool World::ShouldRun(const Component* c) const {
    return c && c->_started && c->_enabled && !c->_destroyed && c->_gameObject->_activeInHierarchy;
}

void World::RunStarts() {
    // Only components that became ready since the last pass are looked at: a scan of every one
    // still waiting (pooled objects that may never wake) cost more than the starts themselves.
    // They start in creation order, and one made ready by an earlier Start of this pass starts
    // in it when it comes later in that order, as a scan in creation order would have it.
    if (_startCandidates.empty() || _inStartPass) return;
    _startPass.swap(_startCandidates);
    std::make_heap(_startPass.begin(), _startPass.end(), CreatedLater);
    _inStartPass = true;
    _startCursor = 0;
    _startLimit = _nextCreationOrder;  // components made during the pass start in the next one
    while (!_startPass.empty()) {
        std::pop_heap(_startPass.begin(), _startPass.end(), CreatedLater);
        Component* c = _startPass.back();
        _startPass.pop_back();
        // Cleared before the checks, so a component skipped here for being inactive can queue
        // again when it wakes.
        c->_startQueued = false;
        if (c->_started || c->IsDestroyed() || !c->_awoken || !c->isActiveAndEnabled()) continue;
        // Moved up before Start is called, so that QueueStart can tell whether a component made
        // ready by it still comes later in this pass.
        _startCursor = c->_creationOrder;
        c->_started = true;
        --_awaitingStart;
        c->Start();
    }
    _inStartPass = false;
}

void World::RunList(std::vector<Component*>& list, void (Component::*hook)()) {
    RunEach(list, [hook](Component& c) { (c.*hook)(); });
}

template <class F>
void World::RunEach(std::vector<Component*>& list, F&& call) {
    size_t n = list.size();  // components added during the pass run from the next one
    if (n == 0) return;
    // The creation order of the last component marks the end of the pass even when indexes shift.
    const uint64_t last = list[n - 1]->_creationOrder;
    auto after = [&list](uint64_t order) {
        return static_cast<size_t>(
            std::upper_bound(list.begin(), list.end(), order,
                             [](uint64_t o, const Component* c) { return o < c->_creationOrder; }) -
            list.begin());
    };
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!ShouldRun(c)) continue;
        // The counter is shared by all lists, so a change elsewhere costs one extra search but
        // does not alter the result.
        const uint64_t compactions = _listCompactions;
        const uint64_t order = c->_creationOrder;
        call(*c);
        if (_listCompactions == compactions) [[likely]]
            continue;
        // Something destroyed there and then closed the list up (a list stays in creation
        // order): the pass goes on after the one just run, up to the last it began with.
        i = after(order) - 1;
        // With orders 2, 5, 8, 11 and 8 destroying 2 and 5, the list becomes 8, 11: after(8) is 1,
        // so i is set to 0, the loop steps to 11, and n becomes 2. Should after() give 0, i wraps
        // round and the ++ brings it back to 0.
        n = after(last);
    }
}

void World::ForEachGUI(const std::function<void(Component&)>& fn) {
    RunEach(_guiList, fn);
}

// Spends the accumulated scaled time in steps of fixed length and keeps the remainder. With a step
// of 0.02, an accumulator of 0.05 gives two steps and leaves 0.01, if the limit allows two.
void World::RunFixedSteps() {
    int steps = 0;
    const double step = _time.fixedDeltaTime;
    // The small tolerance keeps rounding in the accumulator from putting off a step that is due.
    while (_time.accumulator + 1e-9 >= step && steps < _time.maxStepsPerFrame) {
        _time.accumulator -= step;
        _time.fixedTime += step;
        _time.inFixedStep = true;
        RunStarts();
        RunList(_fixedList, &Component::FixedUpdate);
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep(static_cast<float>(step));
        _time.inFixedStep = false;
        ResumeCoroutines(WaitKind::FixedStep);
        ++steps;
    }
    // After hitting the step limit, a backlog longer than one step is cut to one, so a slow frame
    // does not burden all those after it. At a limit of 5 and a step of 0.02, 0.2 seconds leave
    // 0.1, cut to 0.02.
    if (steps == _time.maxStepsPerFrame && _time.accumulator > step) _time.accumulator = step;
}

void World::Tick(float realDelta) {
    if (s_current != this) s_current = this;
    TimeState& t = _time;
    ++t.frameCount;
    // A long stall is cut to maximumDeltaTime for game and unscaled time, while realtime takes the
    // full delta. With a maximum of 0.1, a 2 second stall moves unscaledTime by 0.1 and realtime
    // by 2.
    t.unscaledDeltaTime = std::clamp(realDelta, 0.0f, t.maximumDeltaTime);
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.realtime += realDelta;
    t.accumulator += t.deltaTime;

    RunFixedSteps();
    // Needed besides the one in the fixed steps, as a short frame may run no fixed step at all.
    RunStarts();
    RunList(_updateList, &Component::Update);
    ResumeCoroutines(WaitKind::NextFrame);
    _tweens->Update(t.deltaTime, t.unscaledDeltaTime);
    RunList(_lateList, &Component::LateUpdate);
    FlushDestroyed();
    ProcessSceneLoads();
    // Building a scene runs Awakes that may destroy objects; this second flush frees them within
    // the same frame.
    FlushDestroyed();
}

void World::RunFrames(int frames, float delta) {
    for (int i = 0; i < frames; ++i) Tick(delta);
}

// The predicate is tested before each tick and once more after the last, so maxFrames of 0 tests
// it once without ticking.
bool World::RunUntil(const std::function<bool()>& predicate, int maxFrames, float delta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Tick(delta);
    }
    return predicate();
}

// ---------------------------------------------------------------- sequences

namespace detail {
// These functions give the coroutine code the clocks and frame count of the current world, the
// values ResumeCoroutines tests waits against.
double SchedulerGameTime() {
    return World::Get().time().time;
}
double SchedulerRealTime() {
    return World::Get().time().realtime;
}
uint64_t SchedulerFrame() {
    return World::Get().time().frameCount;
}
void SchedulerAdoptNested(Coroutine::Handle parent, Coroutine::Handle child) {
    World::Get().AdoptNested(parent, child);
}
}  // namespace detail

// Returns 0 when nothing was started: for an invalid coroutine, or an owner whose object is
// inactive.
CoroutineHandle World::StartCoroutine(Component* owner, Coroutine coroutine) {
    if (!coroutine.valid()) return 0;
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner->name() +
                     "' is inactive!");
        return 0;
    }
    auto entry = std::make_unique<ScheduledCoroutine>();
    entry->id = _nextCoroutineId++;
    entry->handle = coroutine.Release();
    entry->owner = owner;
    entry->ownerRaw = owner;
    entry->hasOwner = owner != nullptr;
    ScheduledCoroutine* raw = entry.get();
    CoroutineHandle id = raw->id;
    Coroutine::Handle h = raw->handle;
    // Listed before it first runs, so that a nested coroutine begun in that stretch finds its
    // parent in AdoptNested, and a stop call finds the entry.
    _coroutines.push_back(std::move(entry));
    h.resume();  // runs to its first wait, like a directly started sequence
    return id;
}

// The child takes over its parent's owner, so that both end when the owner goes. It then runs to
// its first wait at once.
void World::AdoptNested(Coroutine::Handle parent, Coroutine::Handle child) {
    Component* owner = nullptr;
    for (auto& c : _coroutines)
        if (c->handle == parent) owner = c->owner.Get();
    auto entry = std::make_unique<ScheduledCoroutine>();
    entry->id = _nextCoroutineId++;
    entry->handle = child;
    entry->owner = owner;
    entry->ownerRaw = owner;
    entry->hasOwner = owner != nullptr;
    _coroutines.push_back(std::move(entry));
    child.resume();
}

// Only marks the entry, since the coroutine may be the one running and a running frame must not be
// destroyed. An unknown handle does nothing.
void World::StopCoroutine(CoroutineHandle handle) {
    for (auto& c : _coroutines)
        if (c->id == handle) c->dead = true;
}

void World::StopCoroutinesOf(const Component* owner) {
    for (auto& c : _coroutines)
        if (c->hasOwner && c->ownerRaw == owner) c->dead = true;
}

// Reserves room ahead of time, so that starting coroutines and destroying objects up to these
// numbers need not grow the lists in mid-game.
void World::KeepRoom(size_t sequences, size_t destroys) {
    _coroutines.reserve(_coroutines.size() + sequences);
    _deadCoroutines.reserve(_coroutines.capacity());
    // Records made and freed at once leave their blocks kept for the next sequences.
    std::vector<std::unique_ptr<ScheduledCoroutine>> records(sequences);
    for (auto& r : records) r = std::make_unique<ScheduledCoroutine>();
    records.clear();
    auto grow = [destroys](auto& list) { list.reserve(list.size() + destroys); };
    grow(_destroyQueue);
    grow(_componentDestroyQueue);
    grow(_delayed);
    grow(_dueScratch);
    grow(_flushComponents);
    grow(_flushObjects);
}

size_t World::RunningCoroutineCount() const {
    size_t n = 0;
    for (auto& c : _coroutines)
        if (!c->dead && c->handle && !c->handle.done()) ++n;
    return n;
}

// Resumes the coroutines whose wait is over, then removes the dead ones. The count is taken at the
// start, so one started during the pass is not resumed until a later one.
void World::ResumeCoroutines(WaitKind phase) {
    size_t n = _coroutines.size();
    for (size_t i = 0; i < n; ++i) {
        ScheduledCoroutine* c = _coroutines[i].get();
        if (c->dead || !c->handle || c->handle.done()) {
            c->dead = true;
            continue;
        }
        if (c->hasOwner) {
            Component* owner = c->owner.Get();
            // An owner that is gone or inactive ends the coroutine for good; it does not pick up
            // again when the object is reactivated.
            if (!owner || !owner->gameObject().activeInHierarchy()) {
                c->dead = true;
                continue;
            }
        }
        WaitState& w = c->handle.promise().wait;
        bool ready = false;
        // Fixed-step waits are resumed only in the fixed phase and the other kinds only in the
        // frame phase.
        if (phase == WaitKind::FixedStep) {
            ready = w.kind == WaitKind::FixedStep;
        } else {
            switch (w.kind) {
                case WaitKind::None:
                    ready = true;
                    break;
                case WaitKind::NextFrame:
                    // Strictly later, so a wait stored in frame 10 is not met in that same frame
                    // but in frame 11.
                    ready = _time.frameCount > w.frame;
                    break;
                case WaitKind::GameTime:
                    ready = _time.time + 1e-9 >= w.until;
                    break;
                case WaitKind::RealTime:
                    ready = _time.realtime + 1e-9 >= w.until;
                    break;
                case WaitKind::Until:
                    // An empty predicate counts as not ready, so it is not called.
                    ready = w.predicate && w.predicate();
                    break;
                case WaitKind::FixedStep:
                    ready = false;
                    break;
            }
        }
        if (!ready) continue;
        // Reset before resuming, because the coroutine may store its next wait while it runs and
        // that must not be overwritten.
        w.kind = WaitKind::None;
        w.predicate = nullptr;
        Coroutine::Handle h = c->handle;
        h.resume();
        // The vector may have grown; re-read the entry.
        c = _coroutines[i].get();
        if (h.done()) c->dead = true;
    }
    bool anyDead = false;
    for (auto& c : _coroutines)
        if (c->dead) {
            anyDead = true;
            break;
        }
    if (!anyDead) return;
    // Destroy finished ones; a parent waiting on a stopped child stays waiting
    // only until its own owner goes, as with nested sequences elsewhere.
    // Compacted in place and the frames destroyed only after, as the list must
    // be whole again before a frame's locals run their destructors.
    _deadCoroutines.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _coroutines.size(); ++i) {
        if (_coroutines[i]->dead) {
            // The handle is saved first, as the record may be freed by a later move into its
            // place.
            if (_coroutines[i]->handle) _deadCoroutines.push_back(_coroutines[i]->handle);
        } else {
            if (kept != i) _coroutines[kept] = std::move(_coroutines[i]);
            ++kept;
        }
    }
    _coroutines.resize(kept);
    // Destructors of a frame's locals may call back into the world, which by now sees a compacted
    // list.
    for (size_t i = 0; i < _deadCoroutines.size(); ++i) _deadCoroutines[i].destroy();
    _deadCoroutines.clear();
}

}  // namespace platform
