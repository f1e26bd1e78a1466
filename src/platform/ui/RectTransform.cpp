/*
 * Works out where a UI element lies from its anchors, pivot and sizes. ComputeFrame recurses up to
 * the canvas and keeps no result, so a changed field shows in the next query, at the cost of
 * another walk up the parents. Frames are in canvas units; screenRect and ScreenToLocalPoint use
 * the canvas's scale factor to get to and from pixels.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    // The loop has no early exit, so the canvas furthest up wins and elements of nested canvases
    // use the root's scale factor.
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

RectTransform::Frame RectTransform::ComputeFrame() const {
    Canvas* c = gameObject().GetComponent<Canvas>();
    RectTransform* parent = c ? nullptr : parentRect();
    if (!parent) {
        // A canvas (or a loose element) covers the whole canvas area.
        Vector2 size = c ? c->size() : Canvas::ReferenceSizeFallback();
        return Frame{size * pivot, Vector2(1), size, pivot};
    }
    Frame p = parent->ComputeFrame();
    // Local coordinates have the parent's pivot as origin, hence the minus. Under an 800 by 600
    // parent, anchors from 0 to 1 with a sizeDelta of (-20, -20) give a size of 780 by 580.
    Vector2 parentLowerLeft = -p.pivot * p.size;
    Vector2 anchorLo = parentLowerLeft + anchorMin * p.size;
    Vector2 anchorSpan = (anchorMax - anchorMin) * p.size;
    Vector2 size = anchorSpan + sizeDelta;
    Vector2 local = anchorLo + anchorSpan * pivot + anchoredPosition;
    Vector3 s = transform().localScale();
    return Frame{p.pivotPosition + p.scale * local, p.scale * Vector2(s.x, s.y), size, pivot};
}

Rect RectTransform::rect() const {
    return RectOf(ComputeFrame());
}

Rect RectTransform::RectOf(const Frame& f) const {
    return Rect(-pivot.x * f.size.x, -pivot.y * f.size.y, f.size.x, f.size.y);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition - sizeDelta * pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition + sizeDelta * (Vector2(1) - pivot);
}

// Moves the lower left corner and keeps the upper right one: with a pivot of 0.5, raising the
// offset by 10 shrinks the size by 10 and shifts the position by 5.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    sizeDelta -= offset;
    anchoredPosition += offset * (Vector2(1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    sizeDelta += offset;
    anchoredPosition += offset * pivot;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    RectTransform* parent = parentRect();
    float parentSize = parent ? parent->ComputeFrame().size[i] : 0;
    // sizeDelta is what gets added to the anchor span: for a size of 300 under an 800-wide parent
    // with anchors 0.5 apart it is 300 - 400 = -100.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::Stretch() {
    anchorMin = Vector2(0);
    anchorMax = Vector2(1);
    anchoredPosition = Vector2(0);
    sizeDelta = Vector2(0);
}

Rect RectTransform::canvasRect() const {
    Frame f = ComputeFrame();
    Vector2 size = f.size * f.scale;
    // A negative scale mirrors; the rectangle still spans min to max.
    Vector2 a = f.pivotPosition - f.pivot * size, b = a + size;
    return Rect::MinMax(glm::min(a, b), glm::max(a, b));
}

Rect RectTransform::screenRect() const {
    Rect r = canvasRect();
    Canvas* c = canvas();
    float k = c ? c->scaleFactor() : 1.0f;
    return Rect(r.x * k, r.y * k, r.width * k, r.height * k);
}

Vector2 RectTransform::lossyScale() const {
    return ComputeFrame().scale;
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint) const {
    return ScreenToLocalPoint(screenPoint, ComputeFrame());
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPoint, const Frame& f) const {
    Canvas* c = canvas();
    float k = c ? c->scaleFactor() : 1.0f;
    // An axis scaled to almost nothing gets a tiny scale instead, so the division below never
    // meets a zero.
    Vector2 scale = f.scale;
    for (int i = 0; i < 2; ++i)
        if (std::abs(scale[i]) < 1e-12f) scale[i] = 1e-12f;
    return (screenPoint / k - f.pivotPosition) / scale;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    // One frame serves both the rectangle and the point: each costs a walk up to the canvas.
    Frame f = ComputeFrame();
    // Compared in local units, where the scale is divided out, so a mirrored element needs no min
    // and max swap as in canvasRect.
    return RectOf(f).Contains(ScreenToLocalPoint(screenPoint, f));
}

}  // namespace platform
