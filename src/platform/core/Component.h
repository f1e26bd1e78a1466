#pragma once
// Base class of behaviour attached to a game object.
//
// Lifecycle contract (the engine guarantees these; tests hold it to them):
// - Awake runs when the component is created. While a template is being built
//   (World::Instantiate of a registered template) Awake and OnEnable of all its
//   components are held back until the builder returns, so Awake can look up
//   sibling components and sees the template's settings.
// - OnEnable runs after Awake when the component is enabled and its object is
//   active in the hierarchy, and again each time that becomes true; OnDisable
//   each time it stops being true, and before OnDestroy.
// - Start runs once, before the first FixedUpdate or Update of the component,
//   after all components of its object exist. A component created during a
//   pass starts (and updates) from the next pass on.
// - Update, FixedUpdate and LateUpdate run in creation order for enabled
//   components of active objects. A component joins a list only if it
//   overrides that hook.
// - Contact callbacks reach every component of an active object, enabled or not.
// - Destroy may be called from any callback: the target leaves dispatch at once,
//   its handles read empty at once, and it is freed at the end of the frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Compat.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

namespace detail {
// What casts of one concrete component class to each class asked for gave. A
// failed dynamic_cast compares a type name per base class, and the lookups by
// type run every frame over every component of the objects they look at; what
// a component is never changes, so one answer serves every instance of its class.
struct CastAnswers {
    std::vector<int8_t> isA;  // by query index: -1 not asked yet, 0 no, 1 yes
};
int NextCastQueryIndex();
template <class T>
int CastQueryIndex() {
    static const int index = NextCastQueryIndex();
    return index;
}
template <class T>
CastAnswers& CastAnswersOf() {
    static CastAnswers answers;
    return answers;
}
}  // namespace detail

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    // The hooks this component's class overrides (GameObject::Hooks bits).
    unsigned hooks() const { return _hooks; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _enabled && !IsDestroyed() && _objectActive && *_objectActive; }

    template <class T>
    T* GetComponent() const;

    // dynamic_cast<T*>(this), answered from what earlier casts of its class gave.
    template <class T>
    T* As();

    // Timed sequences owned by this component: they stop when it is destroyed
    // or its object is deactivated.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnGUI() {}
    virtual void OnApplicationFocus(bool) {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;      // among the world's start candidates
    bool _enabledNotified = false;  // OnEnable delivered and not yet matched by OnDisable
    uint64_t _creationOrder = 0;
    unsigned _hooks = 0;
    const bool* _objectActive = nullptr;          // its object's activity in the hierarchy, kept there
    detail::CastAnswers* _castAnswers = nullptr;  // of its concrete class; none when made elsewhere
};

template <class T>
T* Component::As() {
    if (!_castAnswers) return dynamic_cast<T*>(this);
    const auto query = static_cast<size_t>(detail::CastQueryIndex<T>());
    std::vector<int8_t>& isA = _castAnswers->isA;
    if (query >= isA.size()) isA.resize(query + 1, -1);
    if (isA[query] < 0) isA[query] = dynamic_cast<T*>(this) != nullptr;
    if (!isA[query]) return nullptr;
    // A class below Component needs no run-time search; an interface beside it (a cross-cast) does.
    if constexpr (requires(Component * c) { static_cast<T*>(c); })
        return static_cast<T*>(this);
    else
        return dynamic_cast<T*>(this);
}

}  // namespace platform
