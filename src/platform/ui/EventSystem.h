#pragma once
// Turns pointer input into UI events once a frame: press, release, click (a
// release over the object that was pressed), drag begin / drag / end after the
// pointer moved past `dragThreshold`, and the selected object. Keeps the input
// state's "pointer over UI" flag current.
//
// The app calls Process after feeding the frame's input and before the world
// ticks, so components see this frame's UI events in their Update.
#include <map>

#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class GameObject;

class EventSystem : public WorldSystem {
  public:
    EventSystem();
    ~EventSystem() override;

    static EventSystem* current();

    float dragThreshold = 10;  // pixels

    void Process(InputState& input);
    bool IsPointerOverGameObject() const;
    // Whether any UI raycast target lies under this screen point.
    static bool IsPointOverUI(Vector2 screenPoint);

    GameObject* currentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    void OnObjectDestroyed(GameObject& object) override;

    // The nearest object from `start` upwards with a component implementing `Handler`.
    template <class Handler>
    static GameObject* FindHandler(GameObject* start);
    template <class Handler, class Fn>
    static bool Execute(GameObject* target, Fn&& fn);

  private:
    static constexpr int kMouse = -1;
    struct Pointer {
        PointerEventData data;
        bool seen = false;
        bool enterKnown = false;  // data.pointerEnter was hit-tested this frame
    };
    void Press(Pointer& p);
    void Move(Pointer& p);
    void Release(Pointer& p);
    void Update(int id, Vector2 position, bool pressed, bool held, bool released);

    static inline EventSystem* s_current = nullptr;
    std::map<int, Pointer> _pointers;
    Ref<GameObject> _selected;
    mutable bool _overUI = false;
    // A hovering mouse's hit test, left until asked for.
    mutable bool _hoverPending = false;
    Vector2 _hoverAt{0};
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {

template <class Handler>
GameObject* EventSystem::FindHandler(GameObject* start) {
    for (GameObject* go = start; go;
         go = go->transform().parent() ? &go->transform().parent()->gameObject() : nullptr) {
        for (auto& c : go->components())
            if (!c->IsDestroyed() && c->isActiveAndEnabled() && c->template As<Handler>()) return go;
    }
    return nullptr;
}

template <class Handler, class Fn>
bool EventSystem::Execute(GameObject* target, Fn&& fn) {
    if (!target || target->IsDestroyed()) return false;
    // Handlers may add or destroy components; collect first.
    std::vector<Ref<Component>> handlers;
    for (auto& c : target->components())
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && c->template As<Handler>())
            handlers.emplace_back(c.get());
    for (auto& h : handlers)
        if (Component* c = h.Get()) fn(*c->template As<Handler>());
    return !handlers.empty();
}

}  // namespace platform
