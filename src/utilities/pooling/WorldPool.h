#pragma once
// A pool the current world holds once, on an inactive root object of its own, so what it keeps never
// enters the scene. Made on first use; a scene load ends it with the world's objects and the next
// use makes a new one. `Pool` derives from WorldPool<Pool> and names its root object (kRootName).
#include "platform/Engine.h"

namespace Kesto::Pooling {

template <class Pool>
class WorldPool : public Component {
  public:
    static inline Pool* instance = nullptr;

    static Pool& Get() {
        if (instance && !instance->IsDestroyed()) return *instance;
        GameObject* root = GameObject::Create(Pool::kRootName);
        root->SetActive(false);
        return *root->AddComponent<Pool>();
    }

    void Awake() override { instance = static_cast<Pool*>(this); }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

}  // namespace Kesto::Pooling
