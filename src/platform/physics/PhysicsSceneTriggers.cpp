// The trigger side of the scene: trigger volumes that moved go into a grid each
// step and are tested exactly against each other, against the resting ones
// (binned once, in a grid of their own) and against the solid shapes. Two
// resting triggers keep the pairing they had.
#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u;
}
}  // namespace

void PhysicsScene::AddProxy(ColliderEntry& e, uint32_t slot, bool allMoved) {
    Collider& c = *e.collider;
    if (c.IsDestroyed()) return;  // destroyed on its own this frame: out of contacts at once
    TriggerTable& t = _table;
    const bool kept = slot != TriggerTable::kNoSlot && e.stepSlot == slot && t.owner[slot] == &e;
    if (kept) {
        const TriggerTable::Link& l = t.link[slot];
        if (l.rooted ? !allMoved && KeepRooted(e, slot) : l.parent && PlaceLinked(e, slot, allMoved)) return;
    }
    const Transform& node = kept ? *t.node[slot] : c.transform();
    const PoseCache::Result r = _poses.Get(node);
    const int layer = c.gameObject().layer();
    const TriggerTable::Rules rules{layer, r.group, e.attachedOrder, c._kind};
    const uint32_t group = r.group ? r.group : kUngrouped | e.order;
    if (e.order - _orderBase >= _proxyOfOrder.size()) RoomForOrder(e.order);  // also below the base
    ProxyOf(e.order) = static_cast<uint32_t>(_proxies.size());
    Receivers(e, false);  // brings the listening flags up to date
    if (slot == TriggerTable::kNoSlot) {
        WorldShape& shape = _solidShapes[_proxies.size() - _triggerCount];
        c.PlaceShape(r.pose, shape);
        _proxies.emplace_back(shape, &c, &e, e.ref, group, layer, slot, false, false);
        return;
    }
    // Unchanged inputs give the same shape and the same pairing rules: the
    // shape is kept rather than made again.
    const Pose& was = t.pose[slot];
    const bool still = kept && !allMoved && r.pose.position == was.position &&
                       r.pose.rotation == was.rotation && r.pose.scale == was.scale &&
                       c._dimensions == t.dimensions[slot] && c._center == t.center[slot] &&
                       rules == t.rules[slot];
    if (!still) {
        c.PlaceShape(r.pose, t.shape[slot]);
        t.pose[slot] = r.pose;
        t.dimensions[slot] = c._dimensions;
        t.center[slot] = c._center;
        t.rules[slot] = rules;
        t.restSlot[slot] = -1;  // its resting place in the grid is out of date
        if (!kept) {
            t.owner[slot] = &e;
            t.node[slot] = &node;
            e.stepSlot = slot;
        }
    }
    // A rooted link that got here did not hold: its nodes' values are taken
    // anew even where they come to the same pose.
    if (!t.link[slot].parent || t.link[slot].rooted || !still) Link(c, node, slot, r.group);
    PushTrigger(e, slot, group, layer, still);
}

void PhysicsScene::PushTrigger(ColliderEntry& e, uint32_t slot, uint32_t group, int layer, bool still) {
    const bool placedStill = still && e.placement == Placement::Grid;
    const Proxy& p = _proxies.emplace_back(_table.shape[slot], e.collider, &e, e.ref, group, layer, slot,
                                           placedStill, placedStill && _table.restSlot[slot] >= 0);
    if (p.rest) ++_restValid;
    if (p.still && !p.rest) ++_stillOutside;
}

const PhysicsScene::GroupFrame& PhysicsScene::FrameOf(uint32_t groupIndex) {
    GroupFrame& f = _groupFrames[groupIndex];
    if (f.step == _steps) return f;
    f.step = _steps;
    const Pose p = _poses.GetNode(*_groupNodes[groupIndex]).pose;
    if (p.position != f.pose.position || p.rotation != f.pose.rotation || p.scale != f.pose.scale) {
        f.pose = p;
        f.turn = glm::mat3_cast(p.rotation);
        f.even = p.scale.x == p.scale.y && p.scale.y == p.scale.z;
        f.flat = WorldShape::TurnedAboutVertical(f.turn);
        ++f.version;
    }
    return f;
}

namespace {
#if defined(__SSE2__)
// Four lanes at a time with the same rule as ==: thousands of pieces ask this
// every step, and nearly all of them answer the same.
__m128 Lanes(const Vector3& v) {
    return _mm_setr_ps(v.x, v.y, v.z, 0.0f);
}
__m128 Lanes(const Quaternion& q) {
    return _mm_setr_ps(q.x, q.y, q.z, q.w);
}
__m128 Equal(const Vector3& p, const Quaternion& r, const Vector3& s, const Vector3& p2, const Quaternion& r2,
             const Vector3& s2) {
    return _mm_and_ps(_mm_and_ps(_mm_cmpeq_ps(Lanes(p), Lanes(p2)), _mm_cmpeq_ps(Lanes(r), Lanes(r2))),
                      _mm_cmpeq_ps(Lanes(s), Lanes(s2)));
}
bool AllSet(__m128 m) {
    return _mm_movemask_ps(m) == 0xF;
}
#endif

bool SameLocals(const Transform& node, const TriggerTable::Link& l, int i) {
#if defined(__SSE2__)
    return AllSet(Equal(node.localPosition(), node.localRotation(), node.localScale(), l.position[i],
                        l.rotation[i], l.scale[i]));
#else
    return node.localPosition() == l.position[i] && node.localRotation() == l.rotation[i] &&
           node.localScale() == l.scale[i];
#endif
}
}  // namespace

void PhysicsScene::Link(const Collider& c, const Transform& node, uint32_t slot, uint32_t group) {
    TriggerTable::Link& l = _table.link[slot];
    l.parent = nullptr;
    l.rooted = false;
    const Transform* parent = node.parent();
    if (!group && (!parent || !parent->parent())) {
        const Transform& above = parent ? *parent : node;
        l = {parent,
             nullptr,
             true,
             0,
             _groupEpoch,
             0,
             {node.localPosition(), above.localPosition()},
             {node.localRotation(), above.localRotation()},
             {node.localScale(), above.localScale()}};
        return;
    }
    if (!group || c._kind != WorldShape::Kind::Box || !parent || parent->parent() != _groupNodes[group - 1])
        return;
    l = {parent,
         parent->parent(),
         false,
         group - 1,
         _groupEpoch,
         FrameOf(group - 1).version,
         {node.localPosition(), parent->localPosition()},
         {node.localRotation(), parent->localRotation()},
         {node.localScale(), parent->localScale()}};
    const Pose local = Pose{parent->localPosition(), parent->localRotation(), parent->localScale()}.Compose(
        node.localPosition(), node.localRotation(), node.localScale());
    c.PlaceShape(local, _table.local[slot]);
    l.flatLocal = WorldShape::TurnedAboutVertical(_table.local[slot].axes);
}

bool PhysicsScene::PlaceLinked(ColliderEntry& e, uint32_t slot, bool allMoved) {
    Collider& c = *e.collider;
    TriggerTable& t = _table;
    TriggerTable::Link& l = t.link[slot];
    const Transform& node = *t.node[slot];
    const Transform* parent = node.parent();
    if (l.epoch != _groupEpoch || parent != l.parent || parent->parent() != l.group ||
        !SameLocals(node, l, 0) || !SameLocals(*parent, l, 1) || c._dimensions != t.dimensions[slot] ||
        c._center != t.center[slot])
        return false;
    const GroupFrame& f = FrameOf(l.groupIndex);
    if (!f.even) return false;
    const int layer = c.gameObject().layer();
    const uint32_t group = l.groupIndex + 1;
    const TriggerTable::Rules rules{layer, group, e.attachedOrder, c._kind};
    if (e.order - _orderBase >= _proxyOfOrder.size()) RoomForOrder(e.order);
    ProxyOf(e.order) = static_cast<uint32_t>(_proxies.size());
    Receivers(e, false);
    const bool still = !allMoved && l.groupVersion == f.version && rules == t.rules[slot];
    if (!still) {
        if (f.flat && l.flatLocal)
            t.shape[slot].PlaceFlatBoxFrom(t.local[slot], f.turn, f.pose.position, f.pose.scale.x);
        else
            t.shape[slot].PlaceBoxFrom(t.local[slot], f.turn, f.pose.position, f.pose.scale.x);
        t.rules[slot] = rules;
        t.restSlot[slot] = -1;
        // The pose kept for the full chain no longer matches the shape: should the
        // link fail later, the chain must not find the trigger unmoved.
        t.pose[slot].position.x = std::numeric_limits<float>::quiet_NaN();
        l.groupVersion = f.version;
    }
    PushTrigger(e, slot, group, layer, still);
    return true;
}

bool PhysicsScene::KeepRooted(ColliderEntry& e, uint32_t slot) {
    const Collider& c = *e.collider;
    TriggerTable& t = _table;
    const TriggerTable::Link& l = t.link[slot];
    const Transform& node = *t.node[slot];
    const Transform* parent = node.parent();
    // The group nodes are what the epoch counts: with the same ones, a chain
    // that held none still holds none.
    if (l.epoch != _groupEpoch || parent != l.parent || !SameLocals(node, l, 0) ||
        (parent && (parent->parent() || !SameLocals(*parent, l, 1))) || c._dimensions != t.dimensions[slot] ||
        c._center != t.center[slot])
        return false;
    const int layer = c.gameObject().layer();
    if (!(TriggerTable::Rules{layer, 0, e.attachedOrder, c._kind} == t.rules[slot])) return false;
    if (e.order - _orderBase >= _proxyOfOrder.size()) RoomForOrder(e.order);
    ProxyOf(e.order) = static_cast<uint32_t>(_proxies.size());
    Receivers(e, false);
    PushTrigger(e, slot, kUngrouped | e.order, layer, true);
    return true;
}

int64_t PhysicsScene::RestProxy(uint32_t restSlot) const {
    const uint32_t order = _restOrder[restSlot];
    const uint32_t i = ProxyAt(order);
    if (i >= _triggerCount) return -1;
    const Proxy& p = _proxies[i];
    if (p.order != order || !p.rest || _table.restSlot[p.slot] != static_cast<int32_t>(restSlot)) return -1;
    return i;
}

bool PhysicsScene::UpdateRestGrid() {
    // Rebuilt when enough triggers have come to rest outside it, or enough of
    // its own have moved away; in between, resting triggers cost no binning.
    const size_t stale = _restItems.size() - _restValid;
    if (_stillOutside <= 16 + _restValid / 4 && stale <= 16 + _restValid) return false;
    _restItems.clear();
    _restOrder.clear();
    _restLayers = 0;
    for (size_t i = 0; i < _triggerCount; ++i) {
        Proxy& p = _proxies[i];
        p.rest = p.still;
        if (!p.still) continue;
        _table.restSlot[p.slot] = static_cast<int32_t>(_restItems.size());
        _restItems.push_back({p.shape->aabbMin, p.shape->aabbMax, p.group});
        _restOrder.push_back(p.order);
        _restLayers |= LayerBit(p.layer);
    }
    _restMin = Vector3(std::numeric_limits<float>::infinity());
    _restMax = -_restMin;
    for (const TriggerGrid::Item& item : _restItems) {
        _restMin = glm::min(_restMin, item.min);
        _restMax = glm::max(_restMax, item.max);
    }
    _restMap.Build(_restItems, _restMin, _restMax);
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

// A pair of grid items whose bounds overlap (and whose groups differ). Called
// for every such pair of a crowded step: it is made part of the pair loop, and
// the rare pair that is not two flat boxes leaves it.
[[gnu::always_inline]] inline void PhysicsScene::AddGridPair(uint32_t a, uint32_t b) {
    const GridShape& p = _gridShapes[a];
    const GridShape& q = _gridShapes[b];
    if (!(p.flat & q.flat)) [[unlikely]] {
        AddOtherGridPair(a, b);
        return;
    }
    // Two static ones share body order 0, so one compare covers both rules
    // on bodies; the layer rule is the matrix row against the other's bit.
    if (p.bodyOrder == q.bodyOrder || !(p.meets & q.layerBit)) return;
    if (!shapes::FlatBoxes(q.center - p.center, p.half, p.ax, p.az, q.half, q.ax, q.az)) return;
    _triggerPairs.Add(ContactPairs::Key(p.order, q.order));
}

[[gnu::noinline]] void PhysicsScene::AddOtherGridPair(uint32_t a, uint32_t b) {
    AddTriggerPair(_gridOrder[a], _gridOrder[b]);
}

void PhysicsScene::AddTriggerPair(uint32_t i, uint32_t j) {
    const Proxy& p = _proxies[i];
    const Proxy& q = _proxies[j];
    if (!Eligible(p, q)) return;
    // The bounds overlap already (the grid looked).
    const bool hit = p.shape->kind == WorldShape::Kind::Box && q.shape->kind == WorldShape::Kind::Box
                         ? shapes::BoxBox(*p.shape, *q.shape)
                         : shapes::Overlap(*p.shape, *q.shape);
    if (!hit) return;
    _triggerPairs.Add(ContactPairs::Key(p.order, q.order));
}

namespace {
bool Overlap(const Vector3& minA, const Vector3& maxA, const Vector3& minB, const Vector3& maxB) {
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y && minA.z <= maxB.z &&
           minB.z <= maxA.z;
}
}  // namespace

// A trigger group (a ring) whose bounds touch no other group's and no
// ungrouped moving trigger's that its layers meet can make no pair among the
// moving triggers: its members stay out of the grid, and the solids inside
// its bounds (its own top, say) test them one by one. Rings apart from each
// other cost no binning. Where bounds do touch, a member can meet another
// group's only inside the overlap of the two bounds: the group's contested
// region (the bounds of all such overlaps) decides which members are binned.
void PhysicsScene::MarkContestedGroups(uint32_t groups) {
    _groupMin.assign(groups, Vector3(std::numeric_limits<float>::infinity()));
    _groupMax.assign(groups, Vector3(-std::numeric_limits<float>::infinity()));
    _groupLayers.assign(groups, 0);
    _groupMeets.assign(groups, 0);
    _groupContested.assign(groups, 0);
    _hotMin.assign(groups, Vector3(std::numeric_limits<float>::infinity()));
    _hotMax.assign(groups, Vector3(-std::numeric_limits<float>::infinity()));
    _loose.clear();
    for (uint32_t i : _moving) {
        const Proxy& p = _proxies[i];
        if (p.group & kUngrouped) {
            _loose.push_back(i);
            continue;
        }
        const uint32_t g = std::min(p.group, groups - 1);
        _groupMin[g] = glm::min(_groupMin[g], p.shape->aabbMin);
        _groupMax[g] = glm::max(_groupMax[g], p.shape->aabbMax);
        if (!(_groupLayers[g] & LayerBit(p.layer))) {
            _groupLayers[g] |= LayerBit(p.layer);
            _groupMeets[g] |= matrix.Row(p.layer);
        }
    }
    // Something with the given bounds and layers against every group but `except`.
    auto against = [&](const Vector3& min, const Vector3& max, uint32_t layers, uint32_t meets,
                       uint32_t except) {
        for (uint32_t g = 1; g < groups; ++g)
            if (g != except && (meets & _groupLayers[g]) && (layers & _groupMeets[g]) &&
                Overlap(min, max, _groupMin[g], _groupMax[g])) {
                const Vector3 lo = glm::max(min, _groupMin[g]), hi = glm::min(max, _groupMax[g]);
                for (uint32_t h : {g, except}) {
                    if (!h) continue;
                    _groupContested[h] = 1;
                    _hotMin[h] = glm::min(_hotMin[h], lo);
                    _hotMax[h] = glm::max(_hotMax[h], hi);
                }
            }
    };
    for (uint32_t g = 1; g < groups; ++g)
        if (_groupLayers[g]) against(_groupMin[g], _groupMax[g], _groupLayers[g], _groupMeets[g], g);
    auto one = [&](const Proxy& p) {
        against(p.shape->aabbMin, p.shape->aabbMax, LayerBit(p.layer), matrix.Row(p.layer), 0);
    };
    for (uint32_t i : _loose) one(_proxies[i]);
}

// A ring's members lie inside the ring's bounds, and so does every resting
// trigger they touch: the ring asks the resting grid once, and its members
// test the few it found. Most rings find none and their members cost nothing.
// A ring over a crowd of resting pieces leaves its members to ask one by one.
void PhysicsScene::PairMovingWithResting(uint32_t groups, bool anyResting) {
    constexpr uint32_t kUnasked = ~0u, kOneByOne = ~0u - 1;
    constexpr size_t kShared = 16;
    // Sized whether or not anything rests: the first piece to come to rest
    // must not find them to grow.
    _ringRestFirst.assign(groups, kUnasked);
    _ringRestEnd.resize(groups);
    _ringRest.clear();
    _ringRest.reserve(groups * (kShared + 1));
    if (!anyResting) return;
    auto ask = [&](uint32_t g) {
        const uint32_t first = static_cast<uint32_t>(_ringRest.size());
        _restGrid.ForEachOverlapping(_groupMin[g], _groupMax[g], [&](uint32_t t) {
            const int64_t r = RestProxy(t);
            if (r < 0 || _ringRest.size() - first > kShared) return;
            const WorldShape& shape = *_proxies[r].shape;
            _ringRest.push_back({shape.aabbMin, shape.aabbMax, static_cast<uint32_t>(r)});
        });
        if (_ringRest.size() - first > kShared) {
            _ringRest.resize(first);
            _ringRestFirst[g] = kOneByOne;
            return;
        }
        _ringRestFirst[g] = first;
        _ringRestEnd[g] = static_cast<uint32_t>(_ringRest.size());
    };
    for (const uint32_t m : _moving) {
        const Proxy& p = _proxies[m];
        const WorldShape& shape = *p.shape;
        if (!(matrix.Row(p.layer) & _restLayers) ||
            !Overlap(shape.aabbMin, shape.aabbMax, _restMin, _restMax) ||
            !_restMap.MayMeet(shape.aabbMin, shape.aabbMax))
            continue;
        const uint32_t g = p.group & kUngrouped ? 0 : std::min(p.group, groups - 1);
        if (g && _ringRestFirst[g] == kUnasked) ask(g);
        if (!g || _ringRestFirst[g] == kOneByOne) {
            _restGrid.ForEachOverlapping(shape.aabbMin, shape.aabbMax, [&](uint32_t t) {
                const int64_t r = RestProxy(t);
                if (r >= 0) AddTriggerPair(m, static_cast<uint32_t>(r));
            });
            continue;
        }
        for (uint32_t k = _ringRestFirst[g]; k < _ringRestEnd[g]; ++k) {
            const TriggerGrid::Item& near = _ringRest[k];
            if (Overlap(shape.aabbMin, shape.aabbMax, near.min, near.max)) AddTriggerPair(m, near.group);
        }
    }
}

// The grid's pairs without the grid: bounds that overlap, groups that differ.
template <class F>
void PhysicsScene::ForEachFewPair(F&& f) const {
    const uint32_t n = static_cast<uint32_t>(_gridItems.size());
    for (uint32_t i = 0; i < n; ++i) {
        const TriggerGrid::Item& a = _gridItems[i];
        for (uint32_t j = i + 1; j < n; ++j) {
            const TriggerGrid::Item& b = _gridItems[j];
            if (a.group != b.group && Overlap(a.min, a.max, b.min, b.max)) f(i, j);
        }
    }
}

void PhysicsScene::FindTriggerPairs() {
    if (_groupsChanged) {
        std::vector<const Transform*>& nodes = _groupNodes;
        nodes.clear();
        for (TriggerGroup* g : _groups) nodes.push_back(&g->transform());
        std::sort(nodes.begin(), nodes.end());
        nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
        _poses.SetGroups(nodes);
        _groupFrames.assign(nodes.size(), GroupFrame{});
        ++_groupEpoch;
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
    // one before it has arrived. The table knows the transforms of the
    // colliders it holds.
    const size_t count = _gridList.size();
    _table.Resize(count);
    auto ahead = [&](size_t i) { return i < count ? _gridList[i] : nullptr; };
    auto node = [&](size_t i) -> const Transform* {
        const ColliderEntry* e = ahead(i);
        return e && e->stepSlot == i && _table.owner[i] == e ? _table.node[i] : nullptr;
    };
    for (size_t i = 0; i < count; ++i) {
        if (ColliderEntry* e = ahead(i + 16)) {
            __builtin_prefetch(e);
            __builtin_prefetch(reinterpret_cast<const char*>(e) + 64);
        }
        if (ColliderEntry* e = ahead(i + 12)) __builtin_prefetch(e->collider);
        if (const Transform* t = node(i + 8)) {
            __builtin_prefetch(t);
            __builtin_prefetch(reinterpret_cast<const char*>(t) + 64);
        }
        if (const Transform* t = node(i + 4))
            if (const Transform* parent = t->parent()) {
                __builtin_prefetch(parent);
                __builtin_prefetch(reinterpret_cast<const char*>(parent) + 64);
            }
        AddProxy(*_gridList[i], static_cast<uint32_t>(i), allMoved);
    }
    _triggerCount = _proxies.size();
    _solidShapes.resize(_solidList.size());
    for (ColliderEntry* e : _solidList) {
        AddProxy(*e, TriggerTable::kNoSlot, true);
        e->stepSlot =
            TriggerTable::kNoSlot;  // should it turn trigger, its pairs are not a trigger's of the last step
    }
    UpdateRestGrid();

    // Triggers that moved.
    _moving.clear();
    for (size_t i = 0; i < _triggerCount; ++i)
        if (!_proxies[i].rest) _moving.push_back(static_cast<uint32_t>(i));
    const uint32_t groups = static_cast<uint32_t>(_groups.size()) + 2;
    auto bucket = [&](uint32_t g) { return g & kUngrouped ? 0u : std::min(g, groups - 1); };
    MarkContestedGroups(groups);
    // Those that may meet another moving trigger go into the grid, sorted by
    // group (a counting sort keeps creation order inside each).
    _binned.clear();
    _memberStart.assign(groups + 1, 0);
    _inGrid.resize(_moving.size());
    for (size_t k = 0; k < _moving.size(); ++k) {
        const Proxy& p = _proxies[_moving[k]];
        const uint32_t b = bucket(p.group);
        _inGrid[k] = b == 0 || (_groupContested[b] &&
                                Overlap(p.shape->aabbMin, p.shape->aabbMax, _hotMin[b], _hotMax[b]));
        if (_inGrid[k])
            _binned.push_back(_moving[k]);
        else
            ++_memberStart[b + 1];
    }
    // The others, group by group, for the solids to test.
    for (uint32_t g = 0; g < groups; ++g) _memberStart[g + 1] += _memberStart[g];
    _members.resize(_memberStart[groups]);
    _memberFill.assign(_memberStart.begin(), _memberStart.end());
    for (size_t k = 0; k < _moving.size(); ++k)
        if (!_inGrid[k]) _members[_memberFill[bucket(_proxies[_moving[k]].group)]++] = _moving[k];
    _groupStart.assign(groups + 1, 0);
    for (uint32_t i : _binned) ++_groupStart[bucket(_proxies[i].group) + 1];
    for (uint32_t g = 0; g < groups; ++g) _groupStart[g + 1] += _groupStart[g];
    // Layers in each grid: a shape whose layers meet none of them need not look there.
    _binnedLayers = 0;
    for (uint32_t i : _binned) _binnedLayers |= LayerBit(_proxies[i].layer);
    const size_t binned = _binned.size();
    _gridOrder.resize(binned);
    _gridItems.resize(binned);
    _gridShapes.resize(binned);
    for (uint32_t i : _binned) {
        const Proxy& p = _proxies[i];
        uint32_t slot = _groupStart[bucket(p.group)]++;
        _gridOrder[slot] = i;
        // Field by field: a whole-struct copy goes through the stack and stalls.
        TriggerGrid::Item& item = _gridItems[slot];
        item.min = p.shape->aabbMin;
        item.max = p.shape->aabbMax;
        item.group = p.group;
        GridShape& g = _gridShapes[slot];
        g.center = p.shape->center;
        g.half = p.shape->halfExtents;
        g.ax = p.shape->axes[0].x;
        g.az = p.shape->axes[0].z;
        g.order = p.order;
        g.bodyOrder = p.bodyOrder;
        g.meets = matrix.Row(p.layer);
        g.layerBit = LayerBit(p.layer);
        g.flat = p.shape->kind == WorldShape::Kind::Box && p.shape->upright;
    }
    // A handful of moving triggers are looked at pair by pair: binning them
    // would cost more than it saves.
    const bool few = binned <= kFewBinned;
    if (!few) _grid.Build(_gridItems, TriggerGrid::SuggestCellSize(_gridItems) * 1.5f, _gridShapes);

    _triggerPairs.Clear();
    // Two resting triggers touch now exactly when they touched in the last step.
    if (_restValid > 1 && !allMoved)
        _triggerPairs.CarryOver([&](uint64_t key) {
            auto resting = [&](uint32_t order) {
                const uint32_t i = ProxyAt(order);
                return i < _triggerCount && _proxies[i].order == order && _proxies[i].rest;
            };
            return resting(ContactPairs::Lower(key)) && resting(ContactPairs::Higher(key));
        });
    if (few)
        ForEachFewPair([&](uint32_t a, uint32_t b) { AddGridPair(a, b); });
    else
        // Two flat boxes are tested in the grid's pair loop; the rare pair that is not leaves it.
        _grid.ForEachExactPair(
            [&](uint32_t a, uint32_t b) {
                _triggerPairs.Add(ContactPairs::Key(_gridShapes[a].order, _gridShapes[b].order));
            },
            [&](uint32_t a, uint32_t b) { AddOtherGridPair(a, b); });
    const bool anyResting = !_restItems.empty() && _restValid > 0;
    PairMovingWithResting(groups, anyResting);
    for (uint32_t s = static_cast<uint32_t>(_triggerCount); s < _proxies.size(); ++s) {
        const WorldShape& shape = *_proxies[s].shape;
        const uint32_t meets = matrix.Row(_proxies[s].layer);
        if ((meets & _binnedLayers) && few) {
            for (uint32_t t = 0; t < binned; ++t)
                if (Overlap(shape.aabbMin, shape.aabbMax, _gridItems[t].min, _gridItems[t].max))
                    AddTriggerPair(_gridOrder[t], s);
        } else if (meets & _binnedLayers) {
            _grid.ForEachOverlapping(shape.aabbMin, shape.aabbMax,
                                     [&](uint32_t t) { AddTriggerPair(_gridOrder[t], s); });
        }
        // Members left out of the grid.
        for (uint32_t g = 1; g < groups; ++g) {
            if (_memberStart[g] == _memberStart[g + 1] || !(meets & _groupLayers[g]) ||
                !Overlap(shape.aabbMin, shape.aabbMax, _groupMin[g], _groupMax[g]))
                continue;
            for (uint32_t k = _memberStart[g]; k < _memberStart[g + 1]; ++k) {
                const uint32_t t = _members[k];
                const WorldShape& member = *_proxies[t].shape;
                if (Overlap(shape.aabbMin, shape.aabbMax, member.aabbMin, member.aabbMax))
                    AddTriggerPair(t, s);
            }
        }
        if (anyResting && (meets & _restLayers) && _restMap.MayMeet(shape.aabbMin, shape.aabbMax))
            _restGrid.ForEachOverlapping(shape.aabbMin, shape.aabbMax, [&](uint32_t t) {
                const int64_t r = RestProxy(t);
                if (r >= 0) AddTriggerPair(static_cast<uint32_t>(r), s);
            });
    }
    _triggerPairs.Finish();
    stats.triggers = _triggerCount;
    stats.triggerPairs = _triggerPairs.size();
    stats.triggerEnters = _triggerPairs.enterCount();
    stats.gridCells = (few ? 0 : _grid.cellCount()) + _restGrid.cellCount();
    stats.orderSlots = _proxyOfOrder.size();
}

}  // namespace platform
