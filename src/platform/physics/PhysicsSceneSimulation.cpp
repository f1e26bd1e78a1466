// The Bullet side of the scene: which colliders the simulation holds, keeping
// them in step with their transforms, and reading solid contacts back.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

using bt::NearlyEqual;
using bt::ToBt;
using bt::ToGlm;

namespace {

uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << static_cast<unsigned>(layer) : 0u;
}

bool SameState(const BulletShapeState& a, const BulletShapeState& b) {
    return a.kind == b.kind && a.layer == b.layer &&
           glm::all(glm::lessThanEqual(glm::abs(a.extents - b.extents), Vector3(1e-5f))) &&
           NearlyEqual(a.transform, b.transform);
}

}  // namespace

BulletShapeState PhysicsScene::DesiredState(const Collider& c, const Pose& pose) const {
    WorldShape ws = c.ShapeAt(pose);
    BulletShapeState s;
    s.kind = ws.kind;
    s.extents = ws.kind == WorldShape::Kind::Box ? ws.halfExtents : Vector3(ws.radius, 0, 0);
    s.transform = ToBt(ws.center, pose.rotation);
    s.layer = c.gameObject().layer();
    return s;
}

std::unique_ptr<btCollisionShape> PhysicsScene::MakeShape(const BulletShapeState& s,
                                                          ColliderEntry& owner) const {
    std::unique_ptr<btCollisionShape> shape;
    if (s.kind == WorldShape::Kind::Sphere) {
        shape = std::make_unique<btSphereShape>(std::fmax(s.extents.x, 1e-4f));
    } else {
        Vector3 h = glm::max(s.extents, Vector3(1e-3f));
        auto box = std::make_unique<btBoxShape>(ToBt(h));
        // Bullet keeps the margin inside the box; thin boxes need a thinner one.
        box->setMargin(std::fmin(0.04f, 0.25f * std::fmin(h.x, std::fmin(h.y, h.z))));
        shape = std::move(box);
    }
    shape->setUserPointer(&owner);
    return shape;
}

// ---------------------------------------------------------------- placement

std::vector<ColliderEntry*>* PhysicsScene::ListOf(Placement p) {
    switch (p) {
        case Placement::Grid:
            return &_gridList;
        case Placement::Static:
        case Placement::Body:
            return &_solidList;
        default:
            return nullptr;
    }
}

void PhysicsScene::Detach(ColliderEntry& e) {
    switch (e.placement) {
        case Placement::Static:
            _world->removeCollisionObject(e.object.get());
            e.object.reset();
            e.shape.reset();
            break;
        case Placement::Body: {
            BodyEntry* b = e.body;
            std::erase(b->solids, &e);
            e.body = nullptr;
            // The compound must let go of the shape before it is freed.
            if (b->compound && e.shape) b->compound->removeChildShape(e.shape.get());
            if (b->body && b->body->getBroadphaseHandle())
                _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b->body->getBroadphaseHandle(),
                                                                            _dispatcher.get());
            MarkDirty(*b);
            e.shape.reset();
            break;
        }
        default:
            break;
    }
    if (auto* list = ListOf(e.placement)) {
        // Swap-remove: the order of these lists decides nothing that is reported.
        ColliderEntry* last = list->back();
        (*list)[e.listIndex] = last;
        last->listIndex = e.listIndex;
        list->pop_back();
    }
    e.placement = Placement::None;
}

void PhysicsScene::Attach(ColliderEntry& e, Placement placement, BodyEntry* body) {
    e.placement = placement;
    if (auto* list = ListOf(placement)) {
        e.listIndex = list->size();
        list->push_back(&e);
        ReserveStepBuffers();
    }
    if (placement == Placement::Static) {
        e.state = DesiredState(*e.collider, WorldPoseOf(e.collider->transform()));
        e.shape = MakeShape(e.state, e);
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setWorldTransform(e.state.transform);
        e.object->setUserPointer(&e);
        const uint32_t bit = LayerBit(e.state.layer);
        _world->addCollisionObject(e.object.get(), static_cast<int>(bit),
                                   static_cast<int>(matrix.Row(e.state.layer)));
    } else if (placement == Placement::Body) {
        e.body = body;
        // Shape and child pose are made when the body is rebuilt.
        auto it = std::lower_bound(
            body->solids.begin(), body->solids.end(), &e,
            [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
        body->solids.insert(it, &e);
        MarkDirty(*body);
    }
}

void PhysicsScene::ResolvePlacements() {
    // In the order they were queued, which is the order of the game's calls.
    for (size_t i = 0; i < _queued.size(); ++i) {
        ColliderEntry* e = _queued[i];
        e->queued = false;
        BodyEntry* body = e->attached ? e->attached->_entry : nullptr;
        Placement want = e->collider->isTrigger() ? Placement::Grid
                         : body                   ? Placement::Body
                                                  : Placement::Static;
        if (want == e->placement && (want != Placement::Body || e->body == body)) continue;
        Detach(*e);
        Attach(*e, want, body);
    }
    _queued.clear();
}

// ---------------------------------------------------------------- bodies

uint32_t PhysicsScene::BodyLayers(const BodyEntry& b) const {
    uint32_t bits = 0;
    for (const ColliderEntry* e : b.solids) bits |= LayerBit(e->state.layer);
    return bits;
}

void PhysicsScene::RefreshFilters(btCollisionObject& object, uint32_t layers) {
    btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    uint32_t mask = 0;
    for (int l = 0; l < 32; ++l)
        if (layers >> l & 1u) mask |= matrix.Row(l);
    proxy->m_collisionFilterGroup = static_cast<int>(layers);
    proxy->m_collisionFilterMask = static_cast<int>(mask);
    // A new proxy drops the pairs that the old filter let through.
    _world->refreshBroadphaseProxy(&object);
}

void PhysicsScene::RebuildCompound(BodyEntry& b) {
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    if (!b.rigidbody) return;
    const Pose bodyPose = WorldPoseOf(b.rigidbody->transform());
    const btTransform inverse = ToBt(bodyPose.position, bodyPose.rotation).inverse();
    for (ColliderEntry* e : b.solids) {
        BulletShapeState world = DesiredState(*e->collider, WorldPoseOf(e->collider->transform()));
        BulletShapeState local = world;
        local.transform = inverse * world.transform;
        if (!e->shape || local.kind != e->state.kind || local.extents != e->state.extents)
            e->shape = MakeShape(local, *e);
        e->state = local;
        b.compound->addChildShape(local.transform, e->shape.get());
    }
    if (b.body && b.body->getBroadphaseHandle())
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(b.body->getBroadphaseHandle(),
                                                                    _dispatcher.get());
}

void PhysicsScene::MarkDirty(BodyEntry& b) {
    if (b.dirty) return;
    b.dirty = true;
    _dirtyBodies.push_back(&b);
}

void PhysicsScene::RemoveFromSimulation(BodyEntry& b) {
    if (!b.body) return;
    _world->removeRigidBody(b.body.get());
    b.body.reset();
    // Thousands of flying pieces leave the simulation as they land: no search.
    _simBodies[b.simSlot] = nullptr;
    _simHoles = true;
}

void PhysicsScene::RebuildBodies() {
    // Bodies join the simulation in creation order: Bullet's results depend on it.
    std::sort(_dirtyBodies.begin(), _dirtyBodies.end(),
              [](const BodyEntry* x, const BodyEntry* y) { return x->order < y->order; });
    for (BodyEntry* b : _dirtyBodies) RebuildBody(*b);
    _dirtyBodies.clear();
}

void PhysicsScene::RebuildBody(BodyEntry& b) {
    b.dirty = false;
    Rigidbody& rb = *b.rigidbody;
    const bool kinematic = rb.isKinematic();
    if (kinematic && b.solids.empty()) {
        // A kinematic body of triggers only lives in the trigger grid.
        RemoveFromSimulation(b);
        return;
    }
    // Switching between kinematic and dynamic means leaving and rejoining the world.
    if (b.body && b.kinematicInSimulation != kinematic) RemoveFromSimulation(b);
    RebuildCompound(b);
    btCollisionShape* shape = b.compound.get();
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.5f);
        shape = b.placeholder.get();
    }
    const btScalar mass = kinematic ? 0 : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (!kinematic) shape->calculateLocalInertia(mass, inertia);
    const uint32_t layers = BodyLayers(b);
    if (!b.body) {
        const Pose pose = WorldPoseOf(rb.transform());
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = ToBt(pose.position, pose.rotation);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        if (kinematic) {
            // A mass of zero marks the body static; a kinematic one must not be.
            int flags = b.body->getCollisionFlags();
            b.body->setCollisionFlags((flags & ~btCollisionObject::CF_STATIC_OBJECT) |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            b.body->setLinearVelocity(ToBt(rb._velocity));
            b.body->setAngularVelocity(ToBt(rb._angularVelocity));
        }
        uint32_t mask = 0;
        for (int l = 0; l < 32; ++l)
            if (layers >> l & 1u) mask |= matrix.Row(l);
        _world->addRigidBody(b.body.get(), static_cast<int>(layers), static_cast<int>(mask));
        b.simSlot = _simBodies.size();
        _simBodies.push_back(&b);
        b.kinematicInSimulation = kinematic;
        b.lastPose = pose;
        b.hasLastPose = true;
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
        RefreshFilters(*b.body, layers);
        _world->updateSingleAabb(b.body.get());
    }
    auto axis = [&](RigidbodyConstraints c) { return HasConstraint(rb.constraints(), c) ? 0.0f : 1.0f; };
    b.body->setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX),
                                      axis(RigidbodyConstraints::FreezePositionY),
                                      axis(RigidbodyConstraints::FreezePositionZ)));
    b.body->setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX),
                                       axis(RigidbodyConstraints::FreezeRotationY),
                                       axis(RigidbodyConstraints::FreezeRotationZ)));
}

bool PhysicsScene::ChildStateChanged(BodyEntry& b) {
    const Pose bodyPose = _poses.Get(b.rigidbody->transform()).pose;
    const btTransform inverse = ToBt(bodyPose.position, bodyPose.rotation).inverse();
    for (ColliderEntry* e : b.solids) {
        BulletShapeState local = DesiredState(*e->collider, _poses.Get(e->collider->transform()).pose);
        local.transform = inverse * local.transform;
        if (!SameState(local, e->state)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- before and after the step

void PhysicsScene::SyncStatic(ColliderEntry& e) {
    BulletShapeState want = DesiredState(*e.collider, _poses.Get(e.collider->transform()).pose);
    if (SameState(want, e.state)) return;
    btCollisionObject& object = *e.object;
    if (want.kind != e.state.kind || want.extents != e.state.extents) {
        auto shape = MakeShape(want, e);
        _broadphase->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(),
                                                                    _dispatcher.get());
        object.setCollisionShape(shape.get());
        e.shape = std::move(shape);
    }
    const bool layerChanged = want.layer != e.state.layer;
    e.state = want;
    object.setWorldTransform(want.transform);
    _world->updateSingleAabb(&object);
    if (layerChanged) RefreshFilters(object, LayerBit(want.layer));
}

void PhysicsScene::SyncBeforeStep(float dt) {
    // Direct moves of bodies that follow their transforms land on the transform now.
    for (Rigidbody* rb : _moves) {
        BodyEntry* b = rb->_entry;
        if (!b) continue;
        b->moveListed = false;
        if (b->body && !b->kinematicInSimulation) continue;  // dynamic: handled below
        if (rb->_hasMovePosition) rb->transform().SetPosition(rb->_movePosition);
        if (rb->_hasMoveRotation) rb->transform().SetRotation(rb->_moveRotation);
        rb->_hasMovePosition = rb->_hasMoveRotation = false;
        b->swept = true;
    }
    _moves.clear();
    _poses.Begin();

    if (_simHoles) {
        std::erase(_simBodies, nullptr);
        for (size_t i = 0; i < _simBodies.size(); ++i) _simBodies[i]->simSlot = i;
        _simHoles = false;
    }
    const bool matrixChanged = matrix.version() != _matrixVersion;
    _matrixVersion = matrix.version();
    // Which bodies may skip each other follows the matrix.
    if (matrixChanged) _broadphase->SetApartLayers(LayerAwareBroadphase::ApartLayers(matrix));
    for (ColliderEntry* e : _solidList) {
        if (e->placement != Placement::Static) continue;
        SyncStatic(*e);
        if (matrixChanged) RefreshFilters(*e->object, LayerBit(e->state.layer));
    }

    for (BodyEntry* b : _simBodies) {
        Rigidbody& rb = *b->rigidbody;
        btRigidBody& body = *b->body;
        if (b->leftToFall && !b->kinematicInSimulation) {
            // Its transform stands still, so neither its shapes nor a teleport
            // need looking at; the velocity written below is the one every
            // step writes, so the simulation moves it as it always did.
            if (matrixChanged) RefreshFilters(body, BodyLayers(*b));
            // Bullet's solver and integration leave it be from now on; the
            // rest of its step is taken in SyncAfterStep.
            body.forceActivationState(DISABLE_SIMULATION);
            rb._velocity = ToGlm(body.getLinearVelocity());
            rb._angularVelocity = ToGlm(body.getAngularVelocity());
            rb._hasMovePosition = rb._hasMoveRotation = false;
            WriteVelocity(rb, body, dt);
            continue;
        }
        if (ChildStateChanged(*b)) {
            const uint32_t before = BodyLayers(*b);
            RebuildCompound(*b);
            if (!b->kinematicInSimulation && !b->solids.empty()) {
                btVector3 inertia(0, 0, 0);
                b->compound->calculateLocalInertia(rb.mass(), inertia);
                body.setMassProps(rb.mass(), inertia);
                body.updateInertiaTensor();
            }
            if (BodyLayers(*b) != before) RefreshFilters(body, BodyLayers(*b));
            _world->updateSingleAabb(&body);
        }
        if (matrixChanged) RefreshFilters(body, BodyLayers(*b));
        const Pose pose = _poses.Get(rb.transform()).pose;
        btTransform t = ToBt(pose.position, pose.rotation);
        if (b->kinematicInSimulation) {
            if (!NearlyEqual(t, body.getWorldTransform(), 0)) {
                body.setWorldTransform(t);
                // Moved by its transform: a teleport. Moved by MovePosition: a sweep that pushes.
                if (!b->swept) body.setInterpolationWorldTransform(t);
            }
            b->swept = false;
            rb._pendingAcceleration = rb._pendingDeltaV = Vector3(0);
            continue;
        }
        // Dynamic: the game may have moved the transform since we wrote it.
        const bool teleported = b->hasLastPose && (pose.position != b->lastPose.position ||
                                                   pose.rotation != b->lastPose.rotation);
        if (teleported || rb._hasMovePosition || rb._hasMoveRotation) {
            if (!teleported) t = body.getWorldTransform();
            if (rb._hasMovePosition) t.setOrigin(ToBt(rb._movePosition));
            if (rb._hasMoveRotation) t.setRotation(ToBt(rb._moveRotation));
            rb._hasMovePosition = rb._hasMoveRotation = false;
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
        }
        WriteVelocity(rb, body, dt);
    }
}

void PhysicsScene::WriteVelocity(Rigidbody& rb, btRigidBody& body, float dt) const {
    // v <- (v + g dt + forces) (1 - drag dt), then the solver resolves contacts.
    Vector3 v = rb._velocity + rb._pendingAcceleration * dt + rb._pendingDeltaV;
    if (rb._useGravity) v += gravity * dt;
    v *= std::fmax(0.0f, 1.0f - rb._drag * dt);
    Vector3 w = rb._angularVelocity * std::fmax(0.0f, 1.0f - rb._angularDrag * dt);
    const btVector3& lf = body.getLinearFactor();
    const btVector3& af = body.getAngularFactor();
    v *= ToGlm(lf);
    w *= ToGlm(af);
    rb._velocity = v;
    rb._angularVelocity = w;
    rb._pendingAcceleration = rb._pendingDeltaV = Vector3(0);
    body.setLinearVelocity(ToBt(v));
    body.setAngularVelocity(ToBt(w));
}

void PhysicsScene::FinishStepLeftToFall(btRigidBody& body, float dt) {
    // What Bullet's solver and integration do to a body with no contacts, by
    // the same calls in the same order, so that it moves bit for bit as
    // before (its box in the broadphase shapes the pairs of everything else):
    // the velocity gains the external impulses (none: forces are ours, and
    // Bullet's gravity is off) and the gyroscopic torque, then the pose is
    // integrated. Bullet still damps it and boxes it in its own step.
    const btVector3 none(0, 0, 0);
    const btVector3 force = body.getTotalForce() * body.getInvMass() * dt;
    btVector3 torque = body.getTotalTorque() * body.getInvInertiaTensorWorld() * dt;
    if (body.getInvMass() != 0 && (body.getFlags() & BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY))
        torque += body.computeGyroscopicImpulseImplicit_Body(dt);
    body.setLinearVelocity((body.getLinearVelocity() + none) + force);
    body.setAngularVelocity((body.getAngularVelocity() + none) + torque);
    body.setHitFraction(1);
    btTransform predicted;
    body.predictIntegratedTransform(dt, predicted);
    body.proceedToTransform(predicted);
}

void PhysicsScene::SyncAfterStep(float dt) {
    size_t followed = 0;
    for (BodyEntry* b : _simBodies) {
        if (!b || b->kinematicInSimulation) continue;
        if (b->leftToFall) {
            if (b->body->getActivationState() == DISABLE_SIMULATION) FinishStepLeftToFall(*b->body, dt);
            continue;
        }
        ++followed;
        Rigidbody& rb = *b->rigidbody;
        const btTransform& t = b->body->getWorldTransform();
        rb.transform().SetPositionAndRotation(ToGlm(t.getOrigin()), glm::normalize(ToGlm(t.getRotation())));
        b->lastPose = WorldPoseOf(rb.transform());
        b->hasLastPose = true;
        rb._velocity = ToGlm(b->body->getLinearVelocity());
        rb._angularVelocity = ToGlm(b->body->getAngularVelocity());
    }
    stats.solids = _solidList.size();
    stats.bodiesFollowed = followed;
}

// ---------------------------------------------------------------- contacts

namespace {

ColliderEntry* EntryOf(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<ColliderEntry*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    return static_cast<ColliderEntry*>(shape->getUserPointer());
}

}  // namespace

void PhysicsScene::CollectContacts() {
    _records.clear();
    const int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        // Resting contacts hover around zero distance; judging them against the
        // breaking threshold keeps them from flickering in and out.
        const btScalar threshold = m->getContactBreakingThreshold();
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > threshold) continue;
            ColliderEntry* e0 = EntryOf(m->getBody0(), pt.m_index0);
            ColliderEntry* e1 = EntryOf(m->getBody1(), pt.m_index1);
            if (!e0 || !e1 || e0 == e1) continue;
            // Bullet's normal points from body 1 towards body 0.
            Vector3 normal = ToGlm(pt.m_normalWorldOnB);
            if (e0->order > e1->order) {
                std::swap(e0, e1);
                normal = -normal;
            }
            Vector3 point = (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB())) * 0.5f;
            const auto sequence = static_cast<uint32_t>(_records.size());
            _records.push_back(
                {ContactPairs::Key(e0->order, e1->order), e0, e1, point, normal, pt.getDistance(), sequence});
        }
    }
    // Points of one pair keep the order Bullet gave them (a stable sort that
    // does not allocate).
    std::sort(_records.begin(), _records.end(), [](const ContactRecord& x, const ContactRecord& y) {
        return x.key != y.key ? x.key < y.key : x.sequence < y.sequence;
    });
    _contactPairs.Clear();
    for (size_t i = 0; i < _records.size(); ++i)
        if (i == 0 || _records[i].key != _records[i - 1].key) _contactPairs.Add(_records[i].key);
    _contactPairs.Finish();
    stats.collisionPairs = _contactPairs.size();
    stats.collisionEnters = _contactPairs.enterCount();
}

}  // namespace platform
