// The trigger side of the scene: every trigger volume goes into the grid each
// step and is tested exactly against the other triggers and the solid shapes.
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

void PhysicsScene::AddProxy(ColliderEntry& e) {
    Collider& c = *e.collider;
    if (c.IsDestroyed()) return;  // destroyed on its own this frame: out of contacts at once
    const PoseCache::Result r = _poses.Get(c.transform());
    Proxy& p = _proxies.emplace_back();
    p.shape = c.ShapeAt(r.pose);
    p.raw = &c;
    p.entry = &e;
    if (e.order >= _proxyOfOrder.size()) _proxyOfOrder.resize(e.order + e.order / 2 + 1);
    _proxyOfOrder[e.order] = static_cast<uint32_t>(_proxies.size() - 1);
    Receivers(e, false);  // brings the listening flags up to date
    p.listens[0] = e.listens[0];
    p.listens[1] = e.listens[1];
    p.collider = e.ref;
    p.order = e.order;
    p.bodyOrder = e.attachedOrder;
    p.group = r.group ? r.group : kUngrouped | static_cast<uint32_t>(_proxies.size() - 1);
    p.layer = c.gameObject().layer();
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
    _proxies.clear();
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
        AddProxy(*_gridList[i]);
    }
    _triggerCount = _proxies.size();
    for (ColliderEntry* e : _solidList) AddProxy(*e);

    // Grid items sorted by group (a counting sort keeps creation order inside each).
    const uint32_t groups = static_cast<uint32_t>(_groups.size()) + 2;
    _groupStart.assign(groups + 1, 0);
    auto bucket = [&](uint32_t g) { return g & kUngrouped ? 0u : std::min(g, groups - 1); };
    for (size_t i = 0; i < _triggerCount; ++i) ++_groupStart[bucket(_proxies[i].group) + 1];
    for (uint32_t g = 0; g < groups; ++g) _groupStart[g + 1] += _groupStart[g];
    _gridOrder.resize(_triggerCount);
    _gridItems.resize(_triggerCount);
    _gridShapes.resize(_triggerCount);
    for (size_t i = 0; i < _triggerCount; ++i) {
        const Proxy& p = _proxies[i];
        uint32_t slot = _groupStart[bucket(p.group)]++;
        _gridOrder[slot] = static_cast<uint32_t>(i);
        _gridItems[slot] = {p.shape.aabbMin, p.shape.aabbMax, p.group};
        const bool flat = p.shape.kind == WorldShape::Kind::Box && p.shape.upright;
        _gridShapes[slot] = {p.shape.center, p.shape.halfExtents, p.shape.axes[0].x, p.shape.axes[0].z,
                             p.order,        p.bodyOrder,         p.layer,           flat};
    }
    _grid.Build(_gridItems, TriggerGrid::SuggestCellSize(_gridItems) * 1.5f);

    _triggerPairs.Clear();
    _grid.ForEachPair([&](uint32_t a, uint32_t b) { AddGridPair(a, b); });
    for (uint32_t s = static_cast<uint32_t>(_triggerCount); s < _proxies.size(); ++s) {
        const WorldShape& shape = _proxies[s].shape;
        _grid.ForEachOverlapping(shape.aabbMin, shape.aabbMax,
                                 [&](uint32_t t) { AddTriggerPair(_gridOrder[t], s); });
    }
    _triggerPairs.Finish();
    stats.triggers = _triggerCount;
    stats.triggerPairs = _triggerPairs.size();
    stats.triggerEnters = _triggerPairs.enterCount();
    stats.gridCells = _grid.cellCount();
}

}  // namespace platform
