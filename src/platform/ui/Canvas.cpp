#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/device/DeviceInfo.h"
#include "platform/ui/Graphic.h"

namespace platform {
namespace {

void Collect(const Transform& t, std::vector<Graphic*>& out) {
    const GameObject& go = t.gameObject();
    if (!go.activeSelf()) return;
    for (auto& c : go.components())
        if (Graphic* g = Graphic::AsDrawn(*c)) out.push_back(g);
    for (Transform* child : t.children()) Collect(*child, out);
}

bool IsRoot(const Canvas& c) {
    for (Transform* t = c.transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

}  // namespace

float Canvas::scaleFactor() const {
    float w = float(DeviceInfo::ScreenWidth()), h = float(DeviceInfo::ScreenHeight());
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at factor 1.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    return std::exp2(math::Lerp(lw, lh, math::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
    float k = scaleFactor();
    return Vector2(float(DeviceInfo::ScreenWidth()), float(DeviceInfo::ScreenHeight())) / k;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    if (gameObject().activeInHierarchy()) Collect(transform(), out);
    return out;
}

std::vector<Canvas*>& Canvas::Live() {
    static std::vector<Canvas*> live;
    return live;
}

void Canvas::Awake() {
    Live().push_back(this);
}

void Canvas::OnDestroy() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> out;
    AllInDrawOrder(out);
    return out;
}

void Canvas::AllInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    if (!World::Current()) return;
    // Inserted in order by hand, stable as the creation order demands: std::stable_sort
    // takes a buffer from the heap, and the pointer asks for this list every frame.
    for (Canvas* c : Live()) {
        if (!c->isActiveAndEnabled() || !IsRoot(*c)) continue;
        auto at =
            std::upper_bound(out.begin(), out.end(), c->sortingOrder,
                             [](int order, const Canvas* other) { return order < other->sortingOrder; });
        out.insert(at, c);
    }
}

}  // namespace platform
