#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace platform {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Get().CreateObject(std::move(name), parent);
}

void GameObject::SetLayerRecursively(int layer) {
    _layer = layer;
    for (Transform* child : _transform.children()) child->gameObject().SetLayerRecursively(layer);
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!o._activeSelf || o.IsDestroyed()) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool before = activeInHierarchy();
    _activeSelf = active;
    if (before != activeInHierarchy()) RefreshActivity();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, unsigned hooks) {
    Component& c = *component;
    c._gameObject = this;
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

bool Component::isActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject && _gameObject->activeInHierarchy();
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
