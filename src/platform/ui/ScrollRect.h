#pragma once
// A scroll view: dragging moves `content` inside `viewport` (its own rectangle
// when unset); after a release the content glides on (inertia) and springs
// back inside the view (elastic ends). The normalized position per axis runs
// 0..1: horizontal 0 = left end, vertical 0 = bottom end.
//
// `onValueChanged` fires with the normalized position whenever the content
// moved: at once when code sets a position, and in LateUpdate for drags,
// glides and springs.
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"
#include "platform/ui/PointerHandlers.h"

#include "platform/core/Component.h"

namespace platform {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    Vector2 velocity{0, 0};           // content units per second
    Event<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(1, value); }
    void StopMovement() { velocity = Vector2(0); }
    bool dragging() const { return _dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void LateUpdate() override;
    void OnDisable() override { _dragging = false; }

  private:
    RectTransform* View() const;
    // Canvas-space bounds; content no smaller than the view (grown about its pivot).
    void Bounds(Rect& view, Rect& contentBounds) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);
    // Canvas units per content position unit.
    Vector2 ContentScale() const;
    // How far (in content units) the content must move to be back inside after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    void NotifyIfMoved();

    bool _dragging = false;
    Vector2 _pointerStart{0, 0};
    Vector2 _contentStart{0, 0};
    Vector2 _prevPosition{0, 0};
    Rect _prevView, _prevContent;
    bool _havePrev = false;
};

}  // namespace platform
