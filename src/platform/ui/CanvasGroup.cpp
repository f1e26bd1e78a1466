/*
 * Folds the canvas groups on an object and its ancestors into one answer. Walk hands each enabled
 * group to a callback, nearest first; alpha multiplies along the way, while the two switches stop
 * at the first group that says no.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace platform {
namespace {

template <class Fn>
void Walk(const GameObject& object, Fn&& fn) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!fn(*g)) return;
            // Checked after the callback, so the group that cuts off its parents still counts
            // itself: alpha 0.5 here under a parent at 0.5 gives 0.5, not 0.25.
            if (g->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float a = 1;
    Walk(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    // The assignment is also the callback's result, so the first false ends the walk and stays the
    // answer.
    Walk(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    Walk(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

}  // namespace platform
