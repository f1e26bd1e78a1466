#pragma once
#include <vector>

#include "platform/Engine.h"

namespace platform {
struct Collision;
}

// An arena obstacle: frozen until the countdown is over, then its moving parts run; it knocks tops away.
class MovingObject : public Component {
  public:
    using MovingObjectDelegate = Event<>;
    static inline MovingObjectDelegate startMovingEvent;

    float bouncePower = 1000.0f;
    // Scene-editor setting: what animates or moves the obstacle; off until the match starts.
    std::vector<Ref<Component>> relatedComponets;

    static void StartMovingAllObjects();
    void StartMoving();

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const platform::Collision& collision) override;
};
