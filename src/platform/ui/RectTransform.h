#pragma once
// Position and size of a UI element relative to its parent's rectangle:
// anchors (fractions of the parent), a pivot (fraction of itself), the pivot's
// offset from the anchors' reference point, and the size beyond the anchors'
// span. Canvas coordinates are canvas units from the canvas's lower left
// corner, y up; the object's local scale scales about the pivot.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // The rectangle in its own units, relative to the pivot (x, y is its lower left corner).
    Rect rect() const;
    // Lower left and upper right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Fills the parent: anchors at the corners, no offsets.
    void Stretch();

    // Where it is on its canvas, scale included.
    Rect canvasRect() const;
    // The same in screen pixels (origin lower left).
    Rect screenRect() const;
    // Canvas units per own unit along x and y (the chain's local scales).
    Vector2 lossyScale() const;
    // The root canvas this element is drawn on; nothing when it is not under one.
    Canvas* canvas() const;

    // A screen point in this rectangle's own units relative to its pivot.
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The nearest ancestor's RectTransform, if any.
    RectTransform* parentRect() const;

    struct Frame {
        Vector2 pivotPosition;  // canvas units
        Vector2 scale;          // canvas units per own unit
        Vector2 size;           // own units
        Vector2 pivot;
    };
    Frame ComputeFrame() const;

  private:
    Rect RectOf(const Frame& frame) const;
    Vector2 ScreenToLocalPoint(Vector2 screenPoint, const Frame& frame) const;
};

// Static helpers with the names game code knows from the engines it was written for.
class RectTransformUtility {
  public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint) {
        localPoint = rect.ScreenToLocalPoint(screenPoint);
        return true;
    }
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
        return rect.ContainsScreenPoint(screenPoint);
    }
};

}  // namespace platform
