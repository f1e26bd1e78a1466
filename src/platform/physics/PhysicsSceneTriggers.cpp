// The trigger side of the scene: trigger volumes that moved go into a grid each
// step and are tested exactly against each other, against the resting ones
// (binned once, in a grid of their own) and against the solid shapes. Two
// resting triggers keep the pairing they had.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerGroup.h"

namespace platform {

namespace {
constexpr uint32_t kUngrouped = 0x80000000u;
}

void PhysicsScene::AddProxy(ColliderEntry& e, bool allMoved) {
    Collider& c = *e.collider;
    if (c.IsDestroyed()) return;  // destroyed on its own this frame: out of contacts at once
    const PoseCache::Result r = _poses.Get(c.transform());
    const int layer = c.gameObject().layer();
    // Unchanged inputs give the same shape and the same pairing rules: the
    // shape is kept rather than made again.
    const bool still = !allMoved && e.hasShape && r.pose.position == e.shapePose.position &&
                       r.pose.rotation == e.shapePose.rotation && r.pose.scale == e.shapePose.scale &&
                       c._dimensions == e.shapeDimensions && c._center == e.shapeCenter &&
                       c._kind == e.shapeKind && layer == e.shapeLayer && r.group == e.shapeGroup &&
                       e.attachedOrder == e.shapeBody;
    if (!still) {
        e.worldShape = c.ShapeAt(r.pose);
        e.shapePose = r.pose;
        e.shapeDimensions = c._dimensions;
        e.shapeCenter = c._center;
        e.shapeKind = c._kind;
        e.shapeLayer = layer;
        e.shapeGroup = r.group;
        e.shapeBody = e.attachedOrder;
        e.hasShape = true;
        e.restSlot = -1;  // its resting place in the grid is out of date
    }
    const uint32_t index = static_cast<uint32_t>(_proxies.size());
    if (e.order >= _proxyOfOrder.size()) _proxyOfOrder.resize(e.order + e.order / 2 + 1);
    _proxyOfOrder[e.order] = index;
    Receivers(e, false);  // brings the listening flags up to date
    const bool placedStill = still && e.placement == Placement::Grid;
    // Built whole in place: a default-made proxy would be cleared first, at a cost.
    const Proxy& p = _proxies.emplace_back(Proxy{e.worldShape,
                                                 &c,
                                                 &e,
                                                 {e.listens[0], e.listens[1]},
                                                 e.ref,
                                                 e.order,
                                                 e.attachedOrder,
                                                 r.group ? r.group : kUngrouped | e.order,
                                                 layer,
                                                 placedStill,
                                                 placedStill && e.restSlot >= 0});
    if (p.rest) ++_restValid;
    if (p.still && !p.rest) ++_stillOutside;
}

int64_t PhysicsScene::RestProxy(uint32_t restSlot) const {
    const uint32_t order = _restOrder[restSlot];
    const uint32_t i = _proxyOfOrder[order];
    if (i >= _triggerCount) return -1;
    const Proxy& p = _proxies[i];
    if (p.order != order || !p.rest || p.entry->restSlot != static_cast<int32_t>(restSlot)) return -1;
    return i;
}

bool PhysicsScene::UpdateRestGrid() {
    // Rebuilt when enough triggers have come to rest outside it, or enough of
    // its own have moved away; in between, resting triggers cost no binning.
    const size_t stale = _restItems.size() - _restValid;
    if (_stillOutside <= 16 + _restValid / 4 && stale <= 16 + _restValid) return false;
    _restItems.clear();
    _restOrder.clear();
    for (size_t i = 0; i < _triggerCount; ++i) {
        Proxy& p = _proxies[i];
        p.rest = p.still;
        if (!p.still) continue;
        p.entry->restSlot = static_cast<int32_t>(_restItems.size());
        _restItems.push_back({p.shape.aabbMin, p.shape.aabbMax, p.group});
        _restOrder.push_back(p.order);
    }
    _restValid = _restItems.size();
    _stillOutside = 0;
    _restGrid.Build(_restItems, TriggerGrid::SuggestCellSize(_restItems) * 1.5f);
    return true;
}

bool PhysicsScene::Eligible(const Proxy& p, const Proxy& q) const {
    if (p.group == q.group) return false;
    // Unity's rule: a trigger reports only when one side has a body (kinematic counts).
    if (p.bodyOrder == 0 && q.bodyOrder == 0) return false;
    if (p.bodyOrder == q.bodyOrder) return false;  // two colliders of one body
    return matrix.Collides(p.layer, q.layer);
}

// A pair of grid items whose bounds overlap (and whose groups differ).
void PhysicsScene::AddGridPair(uint32_t a, uint32_t b) {
    const GridShape& p = _gridShapes[a];
    const GridShape& q = _gridShapes[b];
    if (!(p.flat & q.flat)) {
        AddTriggerPair(_gridOrder[a], _gridOrder[b]);
        return;
    }
    if ((p.bodyOrder == 0 && q.bodyOrder == 0) || p.bodyOrder == q.bodyOrder ||
        !matrix.Collides(p.layer, q.layer))
        return;
    if (!shapes::FlatBoxes(q.center - p.center, p.half, p.ax, p.az, q.half, q.ax, q.az)) return;
    _triggerPairs.Add(ContactPairs::Key(p.order, q.order));
}

void PhysicsScene::AddTriggerPair(uint32_t i, uint32_t j) {
    const Proxy& p = _proxies[i];
    const Proxy& q = _proxies[j];
    if (!Eligible(p, q)) return;
    // The bounds overlap already (the grid looked).
    const bool hit = p.shape.kind == WorldShape::Kind::Box && q.shape.kind == WorldShape::Kind::Box
                         ? shapes::BoxBox(p.shape, q.shape)
                         : shapes::Overlap(p.shape, q.shape);
    if (!hit) return;
    _triggerPairs.Add(ContactPairs::Key(p.order, q.order));
}

void PhysicsScene::FindTriggerPairs() {
    if (_groupsChanged) {
        std::vector<const Transform*>& nodes = _groupNodes;
        nodes.clear();
        for (TriggerGroup* g : _groups) nodes.push_back(&g->transform());
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        _poses.SetGroups(nodes);
        _groupsChanged = false;
    }
    // Dynamic bodies have just written their poses back.
    _poses.Begin();
    ++_steps;
    const size_t live = World::Get().registry().LiveCount();
    _checkCounts = live != _liveCount;
    _liveCount = live;
    // New layer rules may pair what did not pair before: everything counts as moved.
    const bool allMoved = matrix.version() != _triggerMatrixVersion;
    _triggerMatrixVersion = matrix.version();
    _proxies.clear();
    _stillOutside = _restValid = 0;
    // Thousands of pieces spread over the heap: walk the chain entry ->
    // collider -> transform -> parent a few steps ahead, each link once the
    // one before it has arrived.
    const size_t count = _gridList.size();
    auto ahead = [&](size_t i) { return i < count ? _gridList[i] : nullptr; };
    for (size_t i = 0; i < count; ++i) {
        if (ColliderEntry* e = ahead(i + 16)) __builtin_prefetch(e);
        if (ColliderEntry* e = ahead(i + 12)) __builtin_prefetch(e->collider);
        if (ColliderEntry* e = ahead(i + 8)) {
            const auto* t = reinterpret_cast<const char*>(&e->collider->transform());
            __builtin_prefetch(t);
            __builtin_prefetch(t + 64);
        }
        if (ColliderEntry* e = ahead(i + 4))
            if (const Transform* parent = e->collider->transform().parent()) {
                __builtin_prefetch(parent);
                __builtin_prefetch(reinterpret_cast<const char*>(parent) + 64);
            }
        AddProxy(*_gridList[i], allMoved);
    }
    _triggerCount = _proxies.size();
    for (ColliderEntry* e : _solidList) {
        AddProxy(*e, true);
        e->hasShape = false;  // should it turn trigger, its pairs are not a trigger's of the last step
    }
    UpdateRestGrid();

    // Triggers that moved, sorted by group (a counting sort keeps creation order inside each).
    _moving.clear();
    for (size_t i = 0; i < _triggerCount; ++i)
        if (!_proxies[i].rest) _moving.push_back(static_cast<uint32_t>(i));
    const uint32_t groups = static_cast<uint32_t>(_groups.size()) + 2;
    _groupStart.assign(groups + 1, 0);
    auto bucket = [&](uint32_t g) { return g & kUngrouped ? 0u : std::min(g, groups - 1); };
    for (uint32_t i : _moving) ++_groupStart[bucket(_proxies[i].group) + 1];
    for (uint32_t g = 0; g < groups; ++g) _groupStart[g + 1] += _groupStart[g];
    const size_t moving = _moving.size();
    _gridOrder.resize(moving);
    _gridItems.resize(moving);
    _gridShapes.resize(moving);
    for (uint32_t i : _moving) {
        const Proxy& p = _proxies[i];
        uint32_t slot = _groupStart[bucket(p.group)]++;
        _gridOrder[slot] = i;
        _gridItems[slot] = {p.shape.aabbMin, p.shape.aabbMax, p.group};
        const bool flat = p.shape.kind == WorldShape::Kind::Box && p.shape.upright;
        _gridShapes[slot] = {p.shape.center, p.shape.halfExtents, p.shape.axes[0].x, p.shape.axes[0].z,
                             p.order,        p.bodyOrder,         p.layer,           flat};
    }
    _grid.Build(_gridItems, TriggerGrid::SuggestCellSize(_gridItems) * 1.5f);

    _triggerPairs.Clear();
    // Two resting triggers touch now exactly when they touched in the last step.
    if (_restValid > 1 && !allMoved)
        _triggerPairs.CarryOver([&](uint64_t key) {
            auto resting = [&](uint32_t order) {
                const uint32_t i = _proxyOfOrder[order];
                return i < _triggerCount && _proxies[i].order == order && _proxies[i].rest;
            };
            return resting(ContactPairs::Lower(key)) && resting(ContactPairs::Higher(key));
        });
    _grid.ForEachPair([&](uint32_t a, uint32_t b) { AddGridPair(a, b); });
    const bool anyResting = !_restItems.empty() && _restValid > 0;
    for (uint32_t slot = 0; slot < moving && anyResting; ++slot) {
        const TriggerGrid::Item& item = _gridItems[slot];
        const uint32_t m = _gridOrder[slot];
        _restGrid.ForEachOverlapping(item.min, item.max, [&](uint32_t t) {
            const int64_t r = RestProxy(t);
            if (r >= 0) AddTriggerPair(m, static_cast<uint32_t>(r));
        });
    }
    for (uint32_t s = static_cast<uint32_t>(_triggerCount); s < _proxies.size(); ++s) {
        const WorldShape& shape = _proxies[s].shape;
        _grid.ForEachOverlapping(shape.aabbMin, shape.aabbMax,
                                 [&](uint32_t t) { AddTriggerPair(_gridOrder[t], s); });
        if (anyResting)
            _restGrid.ForEachOverlapping(shape.aabbMin, shape.aabbMax, [&](uint32_t t) {
                const int64_t r = RestProxy(t);
                if (r >= 0) AddTriggerPair(static_cast<uint32_t>(r), s);
            });
    }
    _triggerPairs.Finish();
    stats.triggers = _triggerCount;
    stats.triggerPairs = _triggerPairs.size();
    stats.triggerEnters = _triggerPairs.enterCount();
    stats.gridCells = _grid.cellCount() + _restGrid.cellCount();
}

}  // namespace platform
