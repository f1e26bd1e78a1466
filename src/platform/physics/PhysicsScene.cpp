#include "platform/physics/PhysicsScene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletHeap.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/TriggerGroup.h"

namespace platform {

namespace {

// Layers decide in the broadphase (proxy group = layer bits, mask = the
// layers they collide with); a pair also needs something that can move.
struct LayerFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask)) return false;
        if (!(p1->m_collisionFilterGroup & p0->m_collisionFilterMask)) return false;
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    }
};

// Inside a body with several colliders each child keeps its own layer.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* e0 = static_cast<const ColliderEntry*>(s0->getUserPointer());
    auto* e1 = static_cast<const ColliderEntry*>(s1->getUserPointer());
    if (!e0 || !e1) return true;
    return e0->scene->matrix.Collides(e0->state.layer, e1->state.layer);
}

// Moves a collider from the list of the body it was attached to onto that of
// `body` (none: static).
void ListUnder(ColliderEntry& e, BodyEntry* body) {
    if (BodyEntry* old = e.attachedEntry) {
        ColliderEntry* last = old->attachedHere.back();
        old->attachedHere[e.attachedIndex] = last;
        last->attachedIndex = e.attachedIndex;
        old->attachedHere.pop_back();
    }
    e.attachedEntry = body;
    if (!body) return;
    e.attachedIndex = body->attachedHere.size();
    body->attachedHere.push_back(&e);
}

}  // namespace

PhysicsScene::PhysicsScene() {
    bullet_heap::Install();
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _broadphase = std::make_unique<LayerAwareBroadphase>();
    _broadphase->SetApartLayers(LayerAwareBroadphase::ApartLayers(matrix));
    _filter = std::make_unique<LayerFilter>();
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _solver = std::make_unique<KeptSolver>();
    _world =
        std::make_unique<DynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(), _config.get());
    // Gravity and drag are applied by us before each step (see SyncBeforeStep).
    _world->setGravity(btVector3(0, 0, 0));
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsScene::~PhysicsScene() {
    // Components may outlive us (a system removed before its world): cut them loose.
    for (auto& e : _colliders) {
        if (!e) continue;
        if (e->object) _world->removeCollisionObject(e->object.get());
        e->collider->_entry = nullptr;
    }
    for (auto& b : _bodies) {
        if (!b) continue;
        if (b->body) _world->removeRigidBody(b->body.get());
        b->rigidbody->_entry = nullptr;
    }
    for (TriggerGroup* g : _groups) g->_scene = nullptr;
}

// ---------------------------------------------------------------- registration

Rigidbody* PhysicsScene::FindBody(Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        for (auto& comp : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && !rb->IsDestroyed() && rb->_entry && rb->_entry->scene == this) return rb;
        }
    }
    return nullptr;
}

void PhysicsScene::SetAttached(ColliderEntry& e, Rigidbody* rb) {
    ListUnder(e, rb ? rb->_entry : nullptr);
    e.attached = rb;
    e.receiversStamp = 0;
    e.attachedRef = rb;
    e.attachedOrder = rb ? rb->_serial : 0;
    Queue(e);
}

void PhysicsScene::Queue(ColliderEntry& e) {
    if (e.queued) return;
    e.queued = true;
    _queued.push_back(&e);
}

void PhysicsScene::ReattachBelow(GameObject& root) {
    // Nothing below calls out of the scene, so one scratch list serves every call.
    std::vector<Collider*>& found = _reattachFound;
    found.clear();
    root.GetComponentsInChildren<Collider>(found, true);
    for (Collider* c : found) {
        ColliderEntry* e = c->_entry;
        if (!e || e->scene != this) continue;
        Rigidbody* rb = FindBody(*c);
        if (rb != e->attached) SetAttached(*e, rb);
    }
    found.clear();
}

std::unique_ptr<ColliderEntry> PhysicsScene::NewColliderEntry() {
    auto e = std::make_unique<ColliderEntry>();
    // Most objects have a component or two that listen.
    for (auto& list : e->receivers) list.reserve(4);
    return e;
}

std::unique_ptr<BodyEntry> PhysicsScene::NewBodyEntry() {
    auto b = std::make_unique<BodyEntry>();
    // Room for a piece's blade and one more, taken when the body first
    // turns solid (a piece knocked loose) rather than mid-step.
    b->solids.reserve(2);
    b->attachedHere.reserve(2);
    return b;
}

void PhysicsScene::Prepare(size_t colliders, size_t bodies) {
    const size_t allColliders = _colliders.size() + colliders;
    const size_t allBodies = _bodies.size() + bodies;
    _colliders.reserve(allColliders);
    _spareColliders.reserve(allColliders);
    while (_spareColliders.size() < colliders) _spareColliders.push_back(NewColliderEntry());
    _bodies.reserve(allBodies);
    _spareBodies.reserve(allBodies);
    while (_spareBodies.size() < bodies) _spareBodies.push_back(NewBodyEntry());
    for (auto* list : {&_queued, &_gridList, &_solidList}) list->reserve(allColliders);
    for (auto* list : {&_dirtyBodies, &_simBodies}) list->reserve(allBodies);
    _departed.reserve(allColliders);
    _moves.reserve(allBodies);
    ReserveStepBuffers(allColliders);
    // A fight's touching pairs stay near one per collider; room ahead so its peaks take no heap.
    _triggerPairs.Reserve(allColliders);
    _contactPairs.Reserve(allBodies);
    _records.reserve(allBodies);
    // Each body's manifolds hold a few points at once; room for four a body.
    constexpr size_t kPointsPerBody = 4;
    _solver->Reserve(static_cast<int>(allBodies), static_cast<int>(kPointsPerBody * allBodies));
    // Bullet's objects grow with the colliders; its blocks are kept in the same share.
    size_t live = 0;
    for (const auto& e : _colliders) live += e ? 1 : 0;
    bullet_heap::KeepSpare(static_cast<double>(colliders) / static_cast<double>(std::max<size_t>(live, 1)));
    // Any two bodies in the simulation (in a match, the tops) may come near each other at once;
    // each pair that does gets a cache of its own from Bullet.
    const size_t moving =
        _simBodies.size() - static_cast<size_t>(std::count(_simBodies.begin(), _simBodies.end(), nullptr));
    bullet_heap::KeepPairCaches(moving > 1 ? moving * (moving - 1) / 2 : 0);
    // Every body to come may be in Bullet's world at once, each touching a floor or a wall or two;
    // a pair's contacts are never more than the step's.
    const int objects = _world->getNumCollisionObjects() + static_cast<int>(bodies);
    _world->KeepRoom(objects);
    _broadphase->pairCache().KeepRoom(2 * objects);
    _collision.contacts.reserve(_records.capacity());
}

std::unique_ptr<ColliderEntry> PhysicsScene::TakeColliderEntry() {
    if (_spareColliders.empty()) return NewColliderEntry();
    std::unique_ptr<ColliderEntry> e = std::move(_spareColliders.back());
    _spareColliders.pop_back();
    std::vector<Component*> kept[2] = {std::move(e->receivers[0]), std::move(e->receivers[1])};
    *e = ColliderEntry{};
    for (int i = 0; i < 2; ++i) {
        kept[i].clear();
        e->receivers[i] = std::move(kept[i]);
    }
    return e;
}

std::unique_ptr<BodyEntry> PhysicsScene::TakeBodyEntry() {
    if (_spareBodies.empty()) return NewBodyEntry();
    std::unique_ptr<BodyEntry> b = std::move(_spareBodies.back());
    _spareBodies.pop_back();
    std::vector<ColliderEntry*> kept = std::move(b->solids);
    std::vector<ColliderEntry*> keptAttached = std::move(b->attachedHere);
    *b = BodyEntry{};
    kept.clear();
    b->solids = std::move(kept);
    keptAttached.clear();
    b->attachedHere = std::move(keptAttached);
    return b;
}

void PhysicsScene::ReserveStepBuffers() {
    ReserveStepBuffers(_gridList.size() + _solidList.size());
}

void PhysicsScene::ReserveStepBuffers(size_t placed) {
    if (_proxies.capacity() >= placed) return;
    const size_t want = placed + placed / 2 + 16;
    _proxies.reserve(want);
    _table.Reserve(want);
    _solidShapes.reserve(want);
    _gridItems.reserve(want);
    _gridOrder.reserve(want);
    _gridShapes.reserve(want);
    _grid.Reserve(want);
    _restGrid.Reserve(want);
    _restItems.reserve(want);
    _restOrder.reserve(want);
    _moving.reserve(want);
    _binned.reserve(want);
    _loose.reserve(want);
    _members.reserve(want);
    _inGrid.reserve(want);
}

void PhysicsScene::Add(Collider& c) {
    if (c._entry || c.IsDestroyed()) return;
    std::unique_ptr<ColliderEntry> e = TakeColliderEntry();
    e->scene = this;
    e->collider = &c;
    e->ref = &c;
    e->order = c._serial;
    e->slot = _colliders.size();
    SetAttached(*e, FindBody(c));
    c._entry = e.get();
    _colliders.push_back(std::move(e));
    // Pairs name colliders by creation order; the step looks proxies up by it.
    RoomForOrder(c._serial);
}

void PhysicsScene::RoomForOrder(uint32_t order) {
    if (_orderBase == ~0u) _orderBase = order;
    if (order < _orderBase) {
        _proxyOfOrder.insert(_proxyOfOrder.begin(), _orderBase - order, 0);
        _orderBase = order;
    }
    const size_t i = order - _orderBase;
    if (i >= _proxyOfOrder.size()) _proxyOfOrder.resize(i + i / 2 + 16);
}

// Orders only ever grow, so without this the table would span every collider
// the scene ever held: a long-lived world would grow by each match's worth.
void PhysicsScene::ForgetDepartedOrders() {
    if (_colliders.empty()) {
        _proxyOfOrder = {};
        _orderBase = ~0u;
        return;
    }
    uint32_t lowest = ~0u;
    for (const auto& e : _colliders) lowest = std::min(lowest, e->order);
    const size_t gone = lowest - _orderBase;
    if (gone < 1024 || gone < _proxyOfOrder.size() / 2) return;
    _proxyOfOrder.erase(_proxyOfOrder.begin(), _proxyOfOrder.begin() + gone);
    _proxyOfOrder.shrink_to_fit();
    _orderBase = lowest;
}

void PhysicsScene::Remove(Collider& c, bool) {
    ColliderEntry* e = c._entry;
    if (!e || e->scene != this) return;
    Detach(*e);
    ListUnder(*e, nullptr);
    if (e->queued) std::erase(_queued, e);
    _departed.push_back(e->order);
    ++_removals;
    c._entry = nullptr;
    _spareColliders.push_back(std::move(_colliders[e->slot]));
    _needsCompact = true;
}

void PhysicsScene::ColliderChanged(Collider& c) {
    if (c._entry) Queue(*c._entry);
}

void PhysicsScene::Add(Rigidbody& rb) {
    if (rb._entry || rb.IsDestroyed()) return;
    std::unique_ptr<BodyEntry> b = TakeBodyEntry();
    b->scene = this;
    b->rigidbody = &rb;
    b->ref = &rb;
    b->order = rb._serial;
    b->slot = _bodies.size();
    rb._entry = b.get();
    MarkDirty(*b);
    _bodies.push_back(std::move(b));
    ReattachBelow(rb.gameObject());
}

void PhysicsScene::Remove(Rigidbody& rb, bool teardown) {
    BodyEntry* b = rb._entry;
    if (!b || b->scene != this) return;
    RemoveFromSimulation(*b);
    while (!b->solids.empty()) {
        ColliderEntry* e = b->solids.back();
        Detach(*e);
        Queue(*e);
    }
    ++_removals;
    if (b->dirty) std::erase(_dirtyBodies, b);
    rb._entry = nullptr;
    // Colliders that belonged to it fall to a body further up, or become static.
    // When its object goes, they go with it (their objects are flagged next).
    if (!teardown && !rb.gameObject().IsDestroyed()) ReattachBelow(rb.gameObject());
    // Colliders moved out from under the body since they were attached still name it; moving
    // an object tells nobody, so they are found here. Those still below go with the object.
    while (!b->attachedHere.empty()) {
        ColliderEntry& e = *b->attachedHere.back();
        Rigidbody* next = nullptr;
        if (!teardown && !e.collider->transform().IsChildOf(rb.transform())) next = FindBody(*e.collider);
        SetAttached(e, next);
    }
    std::erase(_moves, &rb);
    // A body that joins later starts from fresh shapes, as Bullet's results depend on them.
    b->compound.reset();
    b->placeholder.reset();
    _spareBodies.push_back(std::move(_bodies[b->slot]));
    _needsCompact = true;
}

void PhysicsScene::BodyChanged(Rigidbody& rb) {
    if (rb._entry) MarkDirty(*rb._entry);
}

void PhysicsScene::MoveRequested(Rigidbody& rb) {
    BodyEntry* b = rb._entry;
    if (!b || b->moveListed) return;
    b->moveListed = true;
    _moves.push_back(&rb);
}

void PhysicsScene::Add(TriggerGroup& g) {
    if (g._scene) return;
    g._scene = this;
    _groups.push_back(&g);
    _groupsChanged = true;
}

void PhysicsScene::Remove(TriggerGroup& g) {
    if (g._scene != this) return;
    g._scene = nullptr;
    std::erase(_groups, &g);
    _groupsChanged = true;
}

void PhysicsScene::ObjectDestroyed(GameObject& object) {
    // Leaves queries and contacts at once, not at the end of the frame.
    for (auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get())) Remove(*c);
    }
    for (auto& comp : object.components()) {
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get())) Remove(*rb);
        if (auto* g = dynamic_cast<TriggerGroup*>(comp.get())) Remove(*g);
    }
}

void PhysicsScene::SweepDestroyed() {
    ++_frees;
    for (size_t i = 0; i < _colliders.size(); ++i)
        if (_colliders[i] && _colliders[i]->collider->IsDestroyed()) Remove(*_colliders[i]->collider);
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (_bodies[i] && _bodies[i]->rigidbody->IsDestroyed()) Remove(*_bodies[i]->rigidbody);
    for (size_t i = _groups.size(); i-- > 0;)
        if (_groups[i]->IsDestroyed()) Remove(*_groups[i]);
}

void PhysicsScene::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::erase(_colliders, nullptr);
    for (size_t i = 0; i < _colliders.size(); ++i) _colliders[i]->slot = i;
    std::erase(_bodies, nullptr);
    for (size_t i = 0; i < _bodies.size(); ++i) _bodies[i]->slot = i;
}

// ---------------------------------------------------------------- step

void PhysicsScene::Step(float dt) {
    if (dt <= 0) return;
    Compact();
    if (!_departed.empty()) {
        std::sort(_departed.begin(), _departed.end());
        _triggerPairs.Forget(_departed);
        _contactPairs.Forget(_departed);
        _departed.clear();
        ForgetDepartedOrders();
    }
    ResolvePlacements();
    RebuildBodies();
    SyncBeforeStep(dt);
    _world->stepSimulation(dt, 1, dt);
    SyncAfterStep(dt);
    CollectContacts();
    FindTriggerPairs();
    Dispatch();
}

// ---------------------------------------------------------------- queries

void PhysicsScene::OverlapSphere(const Vector3& center, float radius, unsigned mask,
                                 std::vector<Collider*>& out) const {
    out.clear();
    const WorldShape probe = WorldShape::Sphere(center, radius);
    for (auto& e : _colliders) {
        if (!e) continue;
        Collider& c = *e->collider;
        if (c.IsDestroyed() || c.isTrigger()) continue;
        const int layer = c.gameObject().layer();
        if (layer < 0 || layer >= 32 || !(mask >> layer & 1u)) continue;
        if (shapes::Overlap(probe, c.worldShape())) out.push_back(&c);
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
}

namespace {

// Distance along a unit ray to a shape's surface, or a negative value for a miss
// (a ray starting inside a shape does not hit it).
float RayShape(const Vector3& o, const Vector3& d, const WorldShape& s, Vector3& normal) {
    if (s.kind == WorldShape::Kind::Sphere) {
        Vector3 m = o - s.center;
        float b = glm::dot(m, d);
        float c = glm::dot(m, m) - s.radius * s.radius;
        if (c <= 0) return -1;
        float disc = b * b - c;
        if (b > 0 || disc < 0) return -1;
        float t = -b - std::sqrt(disc);
        normal = math::SafeNormalize(o + d * t - s.center);
        return t;
    }
    float tmin = 0, tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1;
    Vector3 rel = o - s.center;
    for (int i = 0; i < 3; ++i) {
        float p = glm::dot(rel, s.axes[i]);
        float v = glm::dot(d, s.axes[i]);
        float h = s.halfExtents[i];
        if (std::fabs(v) < 1e-12f) {
            if (p < -h || p > h) return -1;
            continue;
        }
        float t1 = (-h - p) / v, t2 = (h - p) / v;
        float enterSign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            enterSign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = enterSign;
        }
        tmax = std::fmin(tmax, t2);
        if (tmin > tmax) return -1;
    }
    if (axis < 0) return -1;  // started inside
    normal = s.axes[axis] * sign;
    return tmin;
}

}  // namespace

bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, unsigned mask) const {
    Vector3 d = math::SafeNormalize(direction);
    if (d == Vector3(0)) return false;
    bool found = false;
    float best = maxDistance;
    for (auto& e : _colliders) {
        if (!e) continue;
        Collider& c = *e->collider;
        if (c.IsDestroyed() || c.isTrigger()) continue;
        const int layer = c.gameObject().layer();
        if (layer < 0 || layer >= 32 || !(mask >> layer & 1u)) continue;
        Vector3 n;
        float t = RayShape(origin, d, c.worldShape(), n);
        if (t < 0 || t > best) continue;
        if (found && t == best && c.creationOrder() > hit.collider->creationOrder()) continue;
        best = t;
        found = true;
        hit.point = origin + d * t;
        hit.normal = n;
        hit.distance = t;
        hit.collider = &c;
        hit.rigidbody = c.attachedRigidbody();
        hit.transform = &c.transform();
    }
    return found;
}

}  // namespace platform
