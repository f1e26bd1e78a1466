#pragma once
// Fades and switches a whole UI subtree: `alpha` multiplies into every graphic
// below, `interactable` false disables its widgets, `blocksRaycasts` false lets
// pointers pass through it. Groups nest unless `ignoreParentGroups` is set.
#include "platform/core/Component.h"

namespace platform {

class GameObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of every enabled group from `object` up to the root.
    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace platform
