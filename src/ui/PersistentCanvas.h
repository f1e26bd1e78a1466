#pragma once
// A screen canvas that survives scene loads, for UI that belongs to no scene (popups shown across
// scenes, toasts). Children can be marked to go with the next scene load.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace Kesto::UINavigation {

class PersistentCanvas : public platform::Component {
  public:
    // The one live instance, created on first use.
    static PersistentCanvas* Instance();
    static PersistentCanvas* Create();

    void Awake() override;
    void OnDestroy() override;

    void AddChild(platform::GameObject* object, bool destroyOnSceneLoad);
    void DestroyOnSceneLoad(platform::GameObject* object);
    void DontDestroyOnSceneLoad(platform::GameObject* object);
    void OnSceneLoaded(platform::Scene* scene, platform::LoadSceneMode mode);

  private:
    static inline platform::Ref<PersistentCanvas> s_instance;
    std::vector<platform::Ref<platform::GameObject>> _destroyOnSceneLoad;
    uint64_t _subscription = 0;
};

}  // namespace Kesto::UINavigation
