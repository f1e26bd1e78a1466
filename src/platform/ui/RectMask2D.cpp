/*
 * Walks from an object up through its ancestors and intersects the screen rectangles of the
 * enabled masks it meets.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::optional<Rect> RectMask2D::ClipFor(const GameObject& object) {
    // Stays empty until the first mask, so callers can tell "no clipping" from a clip.
    std::optional<Rect> clip;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        auto* mask = go.GetComponent<RectMask2D>();
        auto* rt = go.GetComponent<RectTransform>();
        if (!mask || !mask->enabled() || !rt) continue;
        Rect r = rt->screenRect();
        clip = clip ? clip->Intersect(r) : r;
    }
    return clip;
}

}  // namespace platform
