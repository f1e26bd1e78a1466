#pragma once
// A list of any length on the engine's scroll view that keeps widgets only for the rows in view: rows
// leaving the view go back to a pool, rows entering it come from the pool (or are built from the item
// template) and are filled by the data source. All rows have the template's size and sit in one column
// or one row. In snapping mode a released drag glides so that one row stands in the middle of the
// view, a fast flick one row further, and the new row is reported.
//
// The content rectangle has its pivot at its leading edge (top for a vertical list, left for a
// horizontal one), so its position along the axis is 0 at the start of the list.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/PointerHandlers.h"
#include "ui/DeltaSmoother.h"
#include "ui/IScrollRectDataSource.h"

namespace platform {
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Kesto::UI {

class PoolingScrollRect : public Component, public platform::IDragHandler, public platform::IEndDragHandler {
  public:
    enum class LayoutDirection { Vertical = 0, Horizontal = 1 };
    using NumberConvertDelegate = float (*)(float);
    // Builds one row widget under the given parent; its rectangle's size is the item size.
    using ItemTemplate = std::function<GameObject*(Transform& parent)>;

    static constexpr float SNAP_POINTER_SPEED_THRESHOLD = 500.0f;

    IScrollRectDataSource* DataSource = nullptr;
    ItemTemplate _itemPrefab;
    float _itemPadding = 20;
    float _margin = 20;
    LayoutDirection _layoutDirection = LayoutDirection::Vertical;
    bool _reloadDataOnStart = true;
    float _scrollNormalizedSpeed = 7.5f;
    bool _snapCenterItemInViewWhenStop = false;
    Event<int> onSnapItemChanged;

    int SnapItemIndex() const { return _snapItemIndex; }
    platform::RectTransform* Content() const;

    // Takes the scroll view on the same object; call again after changing the direction by code.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ReloadData();
    void ScrollToItemAtIndex(int index, bool animated);
    GameObject* GetVisibleItem(int index) const;
    // Rows now shown: [first, first + count).
    int VisibleStart() const { return _visibleStart; }
    int VisibleCount() const { return _visibleLength; }
    int PooledCount() const { return static_cast<int>(_pool.size()); }
    int BuiltCount() const { return _builtCount; }
    bool Gliding() const { return _lerping; }

    void OnDrag(platform::PointerEventData& data) override;
    void OnEndDrag(platform::PointerEventData& data) override;
    void ScrollDidChanged(Vector2 scrollMove);

    // Geometry, in content coordinates along the scroll axis (exposed for the owner and for tests).
    float CalculateItemPosition(int index) const;
    float CalculateNormalizedPositionToCenterItem(int index) const;
    float CalculateNormalizedPositionToShowItemAtHead(int index) const;
    int CalculateViewPortCenterNearestIndex() const;
    float Margin() const { return _margin; }
    float ContentLength() const;

  private:
    void ClearItems();
    void LayoutItems();
    void RecycleItem(int index);
    void PresentItem(int index);
    float CalculateViewPortPositionMin() const;
    float CalculateViewPortPositionMax() const;
    int CalculateItemIndex(float position) const;
    bool Horizontal() const { return _layoutDirection == LayoutDirection::Horizontal; }
    float AxisNormalizedPosition() const;
    // The view's position on its scrolling axis; false when it scrolls on neither.
    bool SetAxisNormalizedPosition(float value);
    GameObject* BuildItem();

    Ref<platform::ScrollRect> _scrollRect;
    Ref<platform::RectTransform> _contentRect;
    int _snapItemIndex = 0;
    int _totalItemCount = 0;
    Vector2 _itemSize{0, 0};
    std::vector<Ref<GameObject>> _pool;
    std::map<int, Ref<GameObject>> _visibleItems;
    int _visibleStart = 0;
    int _visibleLength = 0;
    bool _started = false;
    Vector2 _scrollRectSize{0, 0};
    Vector2 _contentSize{0, 0};
    Vector2 _contentRectPosition{0, 0};
    Vector2 _firstItemCenterPosition{0, 0};
    float _firstItemEdgePosition = 0;
    float _itemStepOffset = 0;
    int _scrollingIndex = 1;
    NumberConvertDelegate _positionConverter = nullptr;
    NumberConvertDelegate _deltaOffsetConverter = nullptr;
    float _lerpNormalizedTarget = 0;
    bool _lerping = false;
    std::optional<DeltaSmoother> _velocitySmoother;
    int _builtCount = 0;
    bool _subscribed = false;
};

}  // namespace Kesto::UI
