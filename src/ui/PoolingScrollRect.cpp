/*
 * Lays out a long list with few widgets by working out which rows the view touches. Awake picks
 * the axis and its sign rules, Start measures the view and one row, and ReloadData derives the
 * content length and the first row's position from them. Each scroll change then runs LayoutItems,
 * which recycles rows that left and presents rows that entered. Snapping sits on top: OnEndDrag
 * chooses a row, ScrollToItemAtIndex turns it into a normalized position, and Update glides there,
 * moving the scroll view.
 */
#include "ui/PoolingScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using platform::RectTransform;
using platform::ScrollRect;

namespace Kesto::UI {

namespace {
float Same(float o) {
    return o;
}
float Negated(float o) {
    return -o;
}
}  // namespace

void PoolingScrollRect::Awake() {
    // A repeated call skips this block, so the handler is not added twice; only the axis and the
    // converters below are refreshed. Positions already computed stay as they are until
    // ReloadData.
    if (!_scrollRect) {
        _scrollRect = GetComponent<ScrollRect>();
        if (ScrollRect* scroll = _scrollRect.Get()) {
            scroll->onValueChanged.Add(this, &PoolingScrollRect::ScrollDidChanged);
            _subscribed = true;
            _contentRect = scroll->content.Get();
        }
    }
    _scrollingIndex = Horizontal() ? 0 : 1;
    // Rows go down a vertical list and right along a horizontal one, while both content rectangles
    // grow away from their leading edge.
    _positionConverter = Horizontal() ? &Negated : &Same;
    _deltaOffsetConverter = Horizontal() ? &Same : &Negated;
}

void PoolingScrollRect::Start() {
    _started = true;
    if (auto* own = GetComponent<RectTransform>()) _scrollRectSize = own->rect().size();
    if (_itemPrefab && _pool.empty() && _visibleItems.empty()) {
        // One widget measures the template and stays in the pool for the first row.
        if (GameObject* probe = BuildItem()) {
            if (auto* rt = probe->GetComponent<RectTransform>()) _itemSize = rt->rect().size();
            probe->SetActive(false);
            _pool.emplace_back(probe);
        }
    }
    if (_reloadDataOnStart) ReloadData();
    // A row requested before Start was only stored. It is applied after the reload because
    // clamping it needs the row count.
    if (_snapItemIndex != 0) ScrollToItemAtIndex(_snapItemIndex, false);
}

void PoolingScrollRect::OnDestroy() {
    _pool.clear();
    if (_subscribed)
        if (ScrollRect* scroll = _scrollRect.Get())
            scroll->onValueChanged.Remove(this, &PoolingScrollRect::ScrollDidChanged);
    _subscribed = false;
}

// Gives null without a template or a content rectangle; only widgets really built are counted.
GameObject* PoolingScrollRect::BuildItem() {
    RectTransform* content = _contentRect.Get();
    if (!_itemPrefab || !content) return nullptr;
    GameObject* item = _itemPrefab(content->transform());
    if (item) ++_builtCount;
    return item;
}

RectTransform* PoolingScrollRect::Content() const {
    return _contentRect.Get();
}

float PoolingScrollRect::ContentLength() const {
    return _contentSize[_scrollingIndex];
}

void PoolingScrollRect::ReloadData() {
    if (!DataSource) {
        Log::Error("[PoolingScrollRect] Try to load data but DataSource is null!");
        return;
    }
    _totalItemCount = DataSource->GetItemCount();
    // Before Start neither the view nor the row has been measured, so only the count is kept.
    if (!_started) return;
    const int a = _scrollingIndex;
    _contentSize = _scrollRectSize;
    const float view = _scrollRectSize[a], item = _itemSize[a];
    _itemStepOffset = item + _itemPadding;
    // This margin lets the first and last rows reach the middle of the view: a view of 500 and
    // rows of 100 give 200. It replaces the configured _margin.
    if (_snapCenterItemInViewWhenStop) _margin = std::floor((view - item) * 0.5f);
    const int n = _totalItemCount;
    // Padding lies between rows only, so one is taken off. Ten rows of 100 with padding 20 and
    // margin 20 take 20 + 1200 - 20 + 20 = 1220. A short list is still as long as the view.
    if (n > 0)
        _contentSize[a] = std::max(
            _margin + (_itemStepOffset * static_cast<float>(n) - _itemPadding + _margin), _contentSize[a]);
    const float length = _contentSize[a];
    if (RectTransform* content = _contentRect.Get())
        content->SetSizeWithCurrentAnchors(
            a == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, length);
    _firstItemCenterPosition = Vector2(0);
    _firstItemCenterPosition[a] = _positionConverter(length / 2 - _margin - item / 2);
    _firstItemEdgePosition = _positionConverter(length / 2 - _margin);
    // Emptying the old range first makes LayoutItems present each row in view again, so the data
    // source refills them all.
    ClearItems();
    LayoutItems();
}

void PoolingScrollRect::ClearItems() {
    for (auto& [index, widget] : _visibleItems) {
        if (GameObject* w = widget.Get()) {
            w->SetActive(false);
            _pool.push_back(widget);
        }
    }
    _visibleItems.clear();
    _visibleStart = _visibleLength = 0;
}

// Positions are measured from the middle of the content. For the vertical list of length 1220, row
// 0 is centred at 610 - 20 - 50 = 540 and row 2 at 540 - 240 = 300; a horizontal list has the same
// numbers with the opposite sign.
float PoolingScrollRect::CalculateItemPosition(int index) const {
    return _firstItemCenterPosition[_scrollingIndex] +
           _deltaOffsetConverter(_itemStepOffset * static_cast<float>(index));
}

// The edge of the view nearest the start of the list, not the smaller number: for a vertical list
// of 1220 at its start this is 610, while the other edge of a view of 500 is 110.
float PoolingScrollRect::CalculateViewPortPositionMin() const {
    const float length = ContentLength();
    return _positionConverter(length / 2 - _positionConverter(_contentRectPosition[_scrollingIndex]));
}

float PoolingScrollRect::CalculateViewPortPositionMax() const {
    const float length = ContentLength();
    return _positionConverter(length / 2 - _scrollRectSize[_scrollingIndex] -
                              _positionConverter(_contentRectPosition[_scrollingIndex]));
}

// A slot is a row plus the padding after it. With the first edge at 590 and a step of 120,
// position 110 gives 480 / 120 = row 4, and 610, inside the leading margin, gives -1. The result
// is not limited to existing rows; LayoutItems does that.
int PoolingScrollRect::CalculateItemIndex(float position) const {
    // A template without length would make every row the same slot; nothing can be laid out then.
    if (_itemStepOffset <= 0) return 0;
    return static_cast<int>(
        std::floor(_deltaOffsetConverter(position - _firstItemEdgePosition) / _itemStepOffset));
}

void PoolingScrollRect::LayoutItems() {
    if (_totalItemCount <= 0 || _itemStepOffset <= 0) return;
    if (RectTransform* content = _contentRect.Get()) _contentRectPosition = content->anchoredPosition;
    const int first = std::max(CalculateItemIndex(CalculateViewPortPositionMin()), 0);
    const int last = std::min(CalculateItemIndex(CalculateViewPortPositionMax()), _totalItemCount - 1);
    const int oldStart = _visibleStart, oldEnd = _visibleStart + _visibleLength;
    // Recycling comes before presenting so that freed widgets serve the new rows: going from rows
    // 0-4 to 1-5, the widget of row 0 becomes row 5. Rows that stay in view are not filled again.
    for (int r = oldStart; r < oldEnd; ++r)
        if (r < first || r > last) RecycleItem(r);
    for (int r = first; r <= last; ++r)
        if (r < oldStart || r >= oldEnd) PresentItem(r);
    _visibleStart = first;
    _visibleLength = std::max(last - first + 1, 0);
}

void PoolingScrollRect::RecycleItem(int index) {
    auto found = _visibleItems.find(index);
    if (found == _visibleItems.end()) {
        Log::Error("[PoolingScrollRect] Failed to recycle item at index: " + std::to_string(index));
        return;
    }
    if (GameObject* w = found->second.Get()) {
        w->SetActive(false);
        _pool.push_back(found->second);
    }
    _visibleItems.erase(found);
}

void PoolingScrollRect::PresentItem(int index) {
    GameObject* widget = nullptr;
    // Pooled widgets may have been destroyed meanwhile; dead entries are dropped until a live one
    // turns up.
    while (!widget && !_pool.empty()) {
        widget = _pool.back().Get();
        _pool.pop_back();
    }
    if (!widget) widget = BuildItem();
    if (!widget) return;
    // A pooled widget is still inactive here, so it is filled and moved before it shows and never
    // appears with its former row's content.
    if (DataSource) DataSource->PrepareItemAtIndex(*this, *widget, index);
    if (auto* rt = widget->GetComponent<RectTransform>()) {
        Vector2 at(0);
        at[_scrollingIndex] = CalculateItemPosition(index);
        rt->anchoredPosition = at;
    }
    widget->SetActive(true);
    _visibleItems[index] = widget;
}

GameObject* PoolingScrollRect::GetVisibleItem(int index) const {
    auto found = _visibleItems.find(index);
    return found == _visibleItems.end() ? nullptr : found->second.Get();
}

// Even spacing works because of the snapping margin: ten rows of 100, padding 20 and margin 200
// make 1580, which leaves 1080 to scroll in a view of 500, or 120 for each of the nine steps. Row
// 3 is at 3/9, or 6/9 in a vertical list, where 1 is the start.
float PoolingScrollRect::CalculateNormalizedPositionToCenterItem(int index) const {
    // With one row (or none) there is nothing to divide the way into; the list stays at its start.
    if (_totalItemCount <= 1) return Horizontal() ? 0.0f : 1.0f;
    float x = static_cast<float>(index) / static_cast<float>(_totalItemCount - 1);
    return Horizontal() ? x : 1 - x;
}

float PoolingScrollRect::CalculateNormalizedPositionToShowItemAtHead(int index) const {
    const float length = ContentLength(), view = _scrollRectSize[_scrollingIndex];
    if (length - view <= 0) return Horizontal() ? 0.0f : 1.0f;
    // One padding stays visible before the row. In the list of 1220 with a view of 500, row 2
    // gives 20 + 240 - 20 = 240 of 720, or 1/3; row 9 would need 1080 and is clamped to the end.
    float lead = _margin + static_cast<float>(index) * _itemStepOffset - _itemPadding;
    float s = std::clamp(lead / (length - view), 0.0f, 1.0f);
    return Horizontal() ? s : 1 - s;
}

float PoolingScrollRect::AxisNormalizedPosition() const {
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return 0;
    return Horizontal() ? scroll->horizontalNormalizedPosition() : scroll->verticalNormalizedPosition();
}

int PoolingScrollRect::CalculateViewPortCenterNearestIndex() const {
    const int n = _totalItemCount - 1;
    if (n <= 0) return 0;
    float x = AxisNormalizedPosition();
    // A vertical list runs from 1 at its first row to 0 at its last.
    if (!Horizontal()) x = 1 - x;
    const float step = 1.0f / static_cast<float>(n);
    // With ten rows, x = 0.4 is 3.6 steps, so a is 3; row 4 at 0.444 is closer than row 3 at 0.333
    // and wins. A tie goes to the later row, and positions beyond either end give the first or
    // last row.
    int a = static_cast<int>(std::floor(x / step));
    if (a < 0) return 0;
    if (a >= n) return n;
    float below = static_cast<float>(a) * step, above = static_cast<float>(a + 1) * step;
    return std::abs(x - below) < std::abs(above - x) ? a : a + 1;
}

// The axis comes from the scroll view's own flags, vertical first, while AxisNormalizedPosition
// goes by _layoutDirection, so the two settings have to agree.
bool PoolingScrollRect::SetAxisNormalizedPosition(float value) {
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return false;
    if (scroll->vertical)
        scroll->SetVerticalNormalizedPosition(value);
    else if (scroll->horizontal)
        scroll->SetHorizontalNormalizedPosition(value);
    else
        return false;
    return true;
}

void PoolingScrollRect::ScrollToItemAtIndex(int index, bool animated) {
    if (!_started) {
        _snapItemIndex = index;
        return;
    }
    index = std::clamp(index, 0, std::max(_totalItemCount - 1, 0));
    _snapItemIndex = index;
    float target = _snapCenterItemInViewWhenStop ? CalculateNormalizedPositionToCenterItem(index)
                                                 : CalculateNormalizedPositionToShowItemAtHead(index);
    if (animated) {
        _lerping = true;
        _lerpNormalizedTarget = target;
    } else {
        SetAxisNormalizedPosition(target);
    }
    // Sent for each call after Start, even if the row is the same, and for an animated one before
    // the glide has begun.
    onSnapItemChanged.Invoke(_snapItemIndex);
}

void PoolingScrollRect::Update() {
    if (!_lerping) return;
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || (!scroll->vertical && !scroll->horizontal)) return;
    float current =
        scroll->vertical ? scroll->verticalNormalizedPosition() : scroll->horizontalNormalizedPosition();
    // Each frame covers a share of the way left: speed 7.5 and a frame of 0.02 s give 0.15. The
    // limit of 1 stops a long frame from overshooting, and since the steps keep shrinking, the
    // last 0.001 is jumped.
    float t = std::clamp(_scrollNormalizedSpeed * Time::deltaTime(), 0.0f, 1.0f);
    float next = current + (_lerpNormalizedTarget - current) * t;
    if (std::abs(next - _lerpNormalizedTarget) < 0.001f) {
        next = _lerpNormalizedTarget;
        _lerping = false;
    }
    // The glide owns the position: the view's own inertia would pull against it.
    scroll->StopMovement();
    SetAxisNormalizedPosition(next);
}

void PoolingScrollRect::OnDrag(platform::PointerEventData& data) {
    if (!_snapCenterItemInViewWhenStop) return;
    if (!_velocitySmoother) _velocitySmoother.emplace().Create();
    _velocitySmoother->Handle(data.delta, Time::deltaTime());
}

void PoolingScrollRect::OnEndDrag(platform::PointerEventData& data) {
    if (!_snapCenterItemInViewWhenStop) return;
    int index = CalculateViewPortCenterNearestIndex();
    if (!_velocitySmoother) _velocitySmoother.emplace().Create();
    _velocitySmoother->Handle(data.delta, Time::deltaTime());
    Vector2 velocity = _velocitySmoother->CalculateSmoothVelocity();
    // Cleared so that the next drag does not inherit this one's speed.
    _velocitySmoother->Reset();
    float along = velocity[_scrollingIndex];
    if (std::abs(along) > SNAP_POINTER_SPEED_THRESHOLD) {
        // Content follows the finger: a push towards the end of the list brings earlier rows in.
        bool back = Horizontal() ? along > 0 : along < 0;
        // The step counts from the row nearest at release, not from where the drag began. An empty
        // list can give -1 here, which ScrollToItemAtIndex raises to 0.
        index = back ? std::max(index - 1, 0) : std::min(index + 1, _totalItemCount - 1);
    }
    ScrollToItemAtIndex(index, true);
}

void PoolingScrollRect::ScrollDidChanged(Vector2) {
    LayoutItems();
}

}  // namespace Kesto::UI
