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
#include <string>

#include "platform/core/Compat.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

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
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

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
    bool _enabledNotified = false;  // OnEnable delivered and not yet matched by OnDisable
    uint64_t _creationOrder = 0;
    unsigned _hooks = 0;
};

}  // namespace platform
