/*
 * Declares the scene object together with its component lookups, which are templates over the
 * wanted type. AddComponent builds a component, works out at compile time which hooks its type
 * overrides, and passes ownership to AttachComponent. The lookups scan the component list in
 * order, skip destroyed entries and test each type through As<T>; the child and parent variants
 * repeat this along the transform tree.
 */
#pragma once
// A node of the scene: a transform, a name, a layer, an active flag and components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Scene;

// The transform is held by value outside the component list, so the lookups that scan the list do
// not visit it.
class GameObject : public Object {
  public:
    // Creates an object in the active scene (under `parent` when given).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    // Sets the layer of this object and all its descendants.
    void SetLayerRecursively(int layer);
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    bool activeSelf() const { return _activeSelf; }
    // Kept up to date on SetActive, parenting and destruction, so asking costs no walk up the tree.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        // Taken before the move below, which leaves the unique_ptr empty.
        T* raw = component.get();
        // Set before attaching, so the component already carries it when the World first receives
        // it.
        static_cast<Component*>(raw)->_castAnswers = &detail::CastAnswersOf<T>();
        AttachComponent(std::move(component), HookMask<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        // Activity is not asked here: a component of an inactive object is found as well.
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // The cached flag already includes the ancestors, so an inactive object ends the search
        // for its whole subtree. Otherwise the search goes depth first, this object before its
        // children.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // Results are appended and `out` is not cleared, so one vector can gather the matches of
        // several roots.
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = c->template As<T>()) out.push_back(t);
        for (Transform* child : _transform.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        // Starts at this object itself, so its own component wins over one further up.
        for (const Transform* t = &_transform; t; t = t->parent())
            if (auto* found = t->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Which per-frame hooks a component type overrides (decided at compile time).
    enum Hooks : unsigned {
        // One bit per hook, so they combine into a mask: a type overriding Update and LateUpdate
        // gets 1 | 4 = 5.
        kUpdate = 1,
        kFixedUpdate = 2,
        kLateUpdate = 4,
        kGUI = 8,
        kTriggerEnter = 16,
        kTriggerStay = 32,
        kCollisionEnter = 64,
    };
    template <class T>
    static constexpr unsigned HookMask() {
        unsigned mask = 0;
        // The type of &T::Hook names the class that declares the function. If T only inherits it
        // from Component, the types are equal and the bit stays clear; an override in T or in a
        // base between them changes the type and sets it. The override must be accessible from
        // here and not overloaded, or the expression does not compile.
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>)
            mask |= kTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
            mask |= kTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>)
            mask |= kCollisionEnter;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) mask |= kGUI;
        return mask;
    }

  private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    void AttachComponent(std::unique_ptr<Component> component, unsigned hooks);
    // Delivers OnEnable/OnDisable after the hierarchy's activity changed.
    void RefreshActivity();
    // Recomputes the cached activity of this object and, where it changed, of its descendants.
    void UpdateHierarchyActivity();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // Components hold the address of this flag. It starts true, which fits a new object without a
    // parent.
    bool _activeInHierarchy = true;
    // Built from a reference to this object before the members below exist, so its constructor
    // must not touch them.
    Transform _transform;
    Scene* _scene = nullptr;
    // Declared after _transform and therefore destroyed before it, so the transform still exists
    // while component destructors run.
    std::vector<std::unique_ptr<Component>> _components;
    uint64_t _creationOrder = 0;
};

// Defined here because the body needs GameObject as a complete type.
template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace platform
