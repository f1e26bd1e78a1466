/*
 * Provides one canvas object that outlives scenes, and a list of the objects on it that should
 * still go with the next load. Instance builds the canvas through Create when there is none; Awake
 * then claims s_instance and subscribes to scene loads, and OnDestroy undoes both.
 */
#include "ui/PersistentCanvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Kesto::UINavigation {

using platform::GameObject;

// Reads s_instance right after Create, so it counts on Awake having run by the time the component
// is added.
PersistentCanvas* PersistentCanvas::Instance() {
    if (!s_instance) Create();
    return s_instance.Get();
}

PersistentCanvas* PersistentCanvas::Create() {
    // Scaled like the scene's own UI when there is one, so both line up.
    platform::Canvas* existing = platform::World::Get().FindObjectOfType<platform::Canvas>();
    // Used when no canvas was found. The search comes before the new canvas is added, so it cannot
    // find that one.
    platform::Vector2 reference{float(platform::DeviceInfo::ScreenWidth()),
                                float(platform::DeviceInfo::ScreenHeight())};
    float match = 0.5f;
    if (existing) {
        reference = existing->referenceResolution;
        match = existing->matchWidthOrHeight;
    }
    GameObject* go = GameObject::Create("Persistent Canvas");
    go->AddComponent<platform::RectTransform>();
    auto* canvas = go->AddComponent<platform::Canvas>();
    canvas->referenceResolution = reference;
    canvas->matchWidthOrHeight = match;
    return go->AddComponent<PersistentCanvas>();
}

void PersistentCanvas::Awake() {
    // A second instance removes itself before it subscribes, and the check in OnDestroy keeps it
    // from clearing the first one's state.
    if (s_instance && s_instance.Get() != this) {
        platform::Destroy(&gameObject());
        return;
    }
    s_instance = this;
    platform::DontDestroyOnLoad(&gameObject());
    _subscription = platform::SceneManager::sceneLoaded().Add(
        [this](platform::Scene* scene, platform::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void PersistentCanvas::OnDestroy() {
    if (s_instance.Get() != this) return;
    // The handler captures this, so it must not outlive the component.
    platform::SceneManager::sceneLoaded().Remove(_subscription);
    s_instance.Reset();
}

// Passing false does not clear a mark set earlier; DontDestroyOnSceneLoad does that.
void PersistentCanvas::AddChild(GameObject* object, bool destroyOnSceneLoad) {
    object->transform().SetParent(&transform(), false);
    if (destroyOnSceneLoad) DestroyOnSceneLoad(object);
}

void PersistentCanvas::DestroyOnSceneLoad(GameObject* object) {
    if (std::find(_destroyOnSceneLoad.begin(), _destroyOnSceneLoad.end(), object) ==
        _destroyOnSceneLoad.end())
        _destroyOnSceneLoad.emplace_back(object);
}

void PersistentCanvas::DontDestroyOnSceneLoad(GameObject* object) {
    std::erase_if(_destroyOnSceneLoad, [object](const auto& held) { return held == object; });
}

void PersistentCanvas::OnSceneLoaded(platform::Scene*, platform::LoadSceneMode) {
    std::vector<platform::Ref<GameObject>> doomed;
    // The list is emptied before anything is destroyed, so a mark added meanwhile counts for the
    // next load and cannot disturb the loop.
    doomed.swap(_destroyOnSceneLoad);
    for (const auto& object : doomed)
        if (GameObject* go = object.Get()) platform::Destroy(go);
}

}  // namespace Kesto::UINavigation
