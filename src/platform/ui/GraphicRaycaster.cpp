#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

namespace platform {

std::vector<Graphic*> GraphicRaycaster::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    auto canvases = Canvas::AllInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        auto graphics = (*c)->GraphicsInDrawOrder();
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            if (!graphic->raycastTarget || !graphic->Raycast(screenPoint)) continue;
            const GameObject& go = graphic->gameObject();
            if (!CanvasGroup::AllowsRaycasts(go)) continue;
            if (auto clip = RectMask2D::ClipFor(go); clip && !clip->Contains(screenPoint)) continue;
            hits.push_back(graphic);
        }
    }
    return hits;
}

Graphic* GraphicRaycaster::Raycast(Vector2 screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace platform
