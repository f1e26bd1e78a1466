/*
 * Builds scene objects, attaches components and keeps the cached active state of the object tree
 * current. Creation and component registration go through the World singleton, while the tree is
 * walked through the transforms' children. A change of activity runs in two passes: the flags of
 * the subtree are recomputed first, then the World is notified object by object, parents before
 * children.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace platform {

int detail::NextCastQueryIndex() {
    static int next = 0;
    return next++;
}

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (Transform* child : _transform.children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::UpdateHierarchyActivity() {
    const Transform* parent = _transform.parent();
    // The parent's cached flag is read instead of walking up, so the parent has to be current
    // first; the recursion below goes top down for that reason.
    bool active = _activeSelf && !IsDestroyed() && (!parent || parent->gameObject()._activeInHierarchy);
    if (active == _activeInHierarchy) return;  // the subtree below reads the same as before
    _activeInHierarchy = active;
    for (Transform* child : _transform.children()) child->gameObject().UpdateHierarchyActivity();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool before = _activeInHierarchy;
    _activeSelf = active;
    // The whole subtree is brought up to date before any OnEnable/OnDisable can look at it.
    UpdateHierarchyActivity();
    // Under an inactive parent the own flag can flip while the hierarchy's result stays false, and
    // then there is nothing to deliver.
    if (before != _activeInHierarchy) RefreshActivity();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned hooks) {
    Component& c = *component;
    c._gameObject = this;
    // The address is stored, not the value, so the component follows later changes; it is valid
    // only while this object lives.
    c._objectActive = &_activeInHierarchy;
    _components.push_back(std::move(component));
    World::Get().OnComponentAttached(c, hooks);
}

void GameObject::RefreshActivity() {
    World::Get().NotifyActivityChanged(*this);
    // By index: OnEnable may add children, which are then refreshed too.
    for (size_t i = 0; i < _transform.children().size(); ++i)
        _transform.children()[i]->gameObject().RefreshActivity();
}

Transform& Component::transform() const {
    return _gameObject->transform();
}
const std::string& Component::name() const {
    return _gameObject->name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    World::Get().NotifyActivityChanged(*_gameObject);
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
    return World::Get().StartCoroutine(this, std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
    World::Get().StopCoroutine(handle);
}
void Component::StopAllCoroutines() {
    World::Get().StopCoroutinesOf(this);
}

}  // namespace platform
