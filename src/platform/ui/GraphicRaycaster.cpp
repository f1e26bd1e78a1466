#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace platform {
namespace {

bool Hits(Graphic& graphic, Vector2 screenPoint) {
    if (!graphic.raycastTarget || !graphic.Raycast(screenPoint)) return false;
    const GameObject& go = graphic.gameObject();
    if (!CanvasGroup::AllowsRaycasts(go)) return false;
    auto clip = RectMask2D::ClipFor(go);
    return !clip || clip->Contains(screenPoint);
}

// The drawing order walked backwards (last child's subtree first, an object's own graphics
// after its children's, last component first), so the first hit is the topmost one and the
// walk can stop there: the pointer is asked about every frame.
Graphic* TopmostHit(const Transform& t, Vector2 screenPoint) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return nullptr;
    const auto& children = t.children();
    for (size_t i = children.size(); i-- > 0;)
        if (Graphic* hit = TopmostHit(*children[i], screenPoint)) return hit;
    const auto& components = go.components();
    for (size_t i = components.size(); i-- > 0;)
        if (Graphic* g = Graphic::AsDrawn(*components[i]); g && Hits(*g, screenPoint)) return g;
    return nullptr;
}

}  // namespace

std::vector<Graphic*> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    auto canvases = Canvas::AllInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            if (Hits(**g, screenPoint)) hits.push_back(*g);
        }
    }
    return hits;
}

Graphic* GraphicRaycaster::Raycast(Vector2 screenPoint) {
    static std::vector<Canvas*> canvases;  // kept: nothing a hit test calls comes back here
    Canvas::AllInDrawOrder(canvases);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c)
        if ((*c)->gameObject().activeInHierarchy())
            if (Graphic* hit = TopmostHit((*c)->transform(), screenPoint)) return hit;
    return nullptr;
}

}  // namespace platform
