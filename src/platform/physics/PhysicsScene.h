#pragma once
// Inside of PhysicsWorld (not for game code): Bullet for dynamic bodies,
// solid contacts and their callbacks; our own grid for trigger volumes.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ContactPairs.h"
#include "platform/physics/CoverageMap.h"
#include "platform/physics/DynamicsWorld.h"
#include "platform/physics/KeptSolver.h"
#include "platform/physics/LayerAwareBroadphase.h"
#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PoseCache.h"
#include "platform/physics/TriggerGrid.h"
#include "platform/physics/TriggerTable.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class TriggerGroup;
struct BodyEntry;

enum class Placement : unsigned char { None, Grid, Static, Body };

// What the simulation currently holds for one solid shape.
struct BulletShapeState {
    WorldShape::Kind kind = WorldShape::Kind::Box;
    Vector3 extents{0, 0, 0};                            // half extents, or the radius in x
    btTransform transform = btTransform::getIdentity();  // world (static) or body-local (child)
    int layer = -1;
};

struct ColliderEntry {
    PhysicsScene* scene = nullptr;
    Collider* collider = nullptr;
    Ref<Collider> ref;
    uint32_t order = 0;
    size_t slot = 0;       // in the scene's list of colliders
    size_t listIndex = 0;  // in the list of its placement
    Rigidbody* attached = nullptr;
    Ref<Rigidbody> attachedRef;
    uint32_t attachedOrder = 0;          // 0 = static
    BodyEntry* attachedEntry = nullptr;  // the entry of `attached`, which lists us
    size_t attachedIndex = 0;            // in its list of attached colliders
    Placement placement = Placement::None;
    bool queued = false;             // placement to be looked at in the next step
    bool listens[2] = {true, true};  // anyone hears its trigger enters / stays
    uint64_t receiversStamp = 0;
    uint64_t receiversChecked = 0;
    // The components that hear this collider's trigger enters and stays (see DeliverTrigger).
    std::vector<Component*> receivers[2];
    GameObject* receiverObjects[2] = {nullptr, nullptr};
    size_t receiverCounts[2] = {0, 0};
    Ref<Component> receiverBacks[2];  // the last component of each object, as gathered
    BodyEntry* body = nullptr;        // while placed in a body
    // The slot of the trigger table holding what the last trigger step made
    // of this collider (see TriggerTable).
    uint32_t stepSlot = ~0u;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // static colliders only
    BulletShapeState state;
};

struct BodyEntry {
    PhysicsScene* scene = nullptr;
    Rigidbody* rigidbody = nullptr;
    Ref<Rigidbody> ref;
    uint32_t order = 0;
    size_t slot = 0;
    bool dirty = false;  // to be rebuilt in the next step (listed in the scene)
    bool moveListed = false;
    bool swept = false;                  // moved by MovePosition/MoveRotation this step
    std::vector<ColliderEntry*> solids;  // in creation order
    // Every collider whose `attached` is this body, triggers too, wherever their
    // objects have been moved since: none may keep naming the body once it goes.
    std::vector<ColliderEntry*> attachedHere;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // a dynamic body without solid colliders
    std::unique_ptr<btRigidBody> body;
    bool kinematicInSimulation = false;
    size_t simSlot = 0;  // in the scene's list of bodies in the simulation
    Pose lastPose;       // the transform's pose right after the last write-back
    bool hasLastPose = false;
    bool leftToFall = false;  // see Rigidbody::LeaveToFall
};

class PhysicsScene {
  public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // `teardown`: the component is being freed with its world; touch nothing else.
    void Add(Collider& c);
    void Remove(Collider& c, bool teardown = false);
    void ColliderChanged(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb, bool teardown = false);
    void BodyChanged(Rigidbody& rb);
    void MoveRequested(Rigidbody& rb);
    void Add(TriggerGroup& g);
    void Remove(TriggerGroup& g);
    void ObjectDestroyed(GameObject& object);
    // Objects flagged for destruction are about to be freed.
    void SweepDestroyed();

    void Step(float dt);
    // Room for `colliders` and `bodies` more than the scene holds now: entries
    // made and step buffers sized up front, so a fight that reaches that many
    // does not grow them mid-frame.
    void Prepare(size_t colliders, size_t bodies);

    void OverlapSphere(const Vector3& center, float radius, unsigned mask, std::vector<Collider*>& out) const;
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                 unsigned mask) const;

    Vector3 gravity{0, -9.81f, 0};
    LayerMatrix matrix;
    PhysicsStepStats stats;

  private:
    struct Proxy {
        // Made in place, member by member: the step makes thousands.
        Proxy(const WorldShape& s, Collider* c, ColliderEntry* e, const Ref<Collider>& ref, uint32_t group_,
              int layer_, uint32_t slot_, bool still_, bool rest_)
            : shape(&s),
              raw(c),
              entry(e),
              listens{e->listens[0], e->listens[1]},
              collider(ref),
              order(e->order),
              bodyOrder(e->attachedOrder),
              group(group_),
              layer(layer_),
              slot(slot_),
              still(still_),
              rest(rest_) {}
        const WorldShape* shape;  // in the trigger table, or among the solids' shapes
        Collider* raw;
        ColliderEntry* entry;  // like raw: good while nothing left the scene
        bool listens[2];       // the entry's, as gathered for this step
        Ref<Collider> collider;
        uint32_t order;
        uint32_t bodyOrder;  // 0 = static
        uint32_t group;      // unique per collider unless it belongs to a trigger group
        int layer;
        uint32_t slot;  // in the trigger table; kNoSlot for solids
        bool still;     // a trigger whose shape and pairing rules are those of the last step
        bool rest;      // still, and found through the grid of resting triggers
    };
    struct ContactRecord {
        uint64_t key;
        ColliderEntry* a;  // lower creation order
        ColliderEntry* b;
        Vector3 point;
        Vector3 normal;  // from b towards a
        float separation;
        uint32_t sequence;
    };
    struct PendingEvent {
        Collider *a, *b;  // valid while nothing left the scene since dispatch began
        Ref<Collider> refA, refB;
        uint32_t first, count;  // contact records of a collision
    };

    // Registration helpers.
    Rigidbody* FindBody(Collider& c) const;
    void SetAttached(ColliderEntry& e, Rigidbody* rb);
    void Queue(ColliderEntry& e);
    std::vector<ColliderEntry*>* ListOf(Placement p);
    void ReattachBelow(GameObject& root);
    void Detach(ColliderEntry& e);
    void Attach(ColliderEntry& e, Placement placement, BodyEntry* body);
    void Compact();
    // Entries of colliders and bodies that left are kept for the next ones to
    // join: their lists keep their storage, so pieces swapping skins or bodies
    // going off and on again cost no heap traffic.
    std::unique_ptr<ColliderEntry> TakeColliderEntry();
    std::unique_ptr<BodyEntry> TakeBodyEntry();
    // Grows the per-step buffers with the number of colliders placed, so that
    // the steps themselves never have to.
    void ReserveStepBuffers();
    void ReserveStepBuffers(size_t placed);
    static std::unique_ptr<ColliderEntry> NewColliderEntry();
    static std::unique_ptr<BodyEntry> NewBodyEntry();

    // Simulation side.
    void ResolvePlacements();
    void RebuildBodies();
    void RebuildBody(BodyEntry& b);
    void RemoveFromSimulation(BodyEntry& b);
    void MarkDirty(BodyEntry& b);
    void RebuildCompound(BodyEntry& b);
    void RefreshFilters(btCollisionObject& object, uint32_t layers);
    uint32_t BodyLayers(const BodyEntry& b) const;
    void SyncStatic(ColliderEntry& e);
    bool ChildStateChanged(BodyEntry& b);
    void WriteVelocity(Rigidbody& rb, btRigidBody& body, float dt) const;
    void SyncBeforeStep(float dt);
    void SyncAfterStep(float dt);
    static void FinishStepLeftToFall(btRigidBody& body, float dt);
    void CollectContacts();
    BulletShapeState DesiredState(const Collider& c, const Pose& colliderPose) const;
    std::unique_ptr<btCollisionShape> MakeShape(const BulletShapeState& s, ColliderEntry& owner) const;

    // Trigger side.
    void FindTriggerPairs();
    void AddProxy(ColliderEntry& e, uint32_t slot, bool allMoved);
    // Where a trigger's linked shape is still good, places it from its group's
    // pose and answers true; otherwise leaves it to the full chain of poses.
    bool PlaceLinked(ColliderEntry& e, uint32_t slot, bool allMoved);
    // The same for a trigger linked at the root: true where it is kept unmoved.
    bool KeepRooted(ColliderEntry& e, uint32_t slot);
    // Links a trigger just placed from its chain of poses, when its group is its grandparent.
    void Link(const Collider& c, const Transform& node, uint32_t slot, uint32_t group);
    void PushTrigger(ColliderEntry& e, uint32_t slot, uint32_t group, int layer, bool still);
    // Resting triggers are binned once and kept; true when it was rebuilt.
    bool UpdateRestGrid();
    void MarkContestedGroups(uint32_t groups);
    // The proxy of a resting grid item, or -1 where it moved or left since.
    int64_t RestProxy(uint32_t restSlot) const;
    bool Eligible(const Proxy& p, const Proxy& q) const;
    void AddTriggerPair(uint32_t p, uint32_t q);

    // Callbacks.
    void Dispatch();
    bool Revalidate(PendingEvent& ev) const;
    void GatherReceivers(ColliderEntry& e);
    bool ReceiverObjectsUnchanged(const ColliderEntry& e, bool freed) const;
    // Asked once per trigger every step: the common answer (nothing freed, no
    // look due) stays inline, the rest goes to RefreshReceivers.
    const std::vector<Component*>& Receivers(ColliderEntry& e, bool stay) {
        if (e.receiversStamp != _frees || (_checkCounts && e.receiversChecked != _steps)) [[unlikely]]
            RefreshReceivers(e);
        return e.receivers[stay ? 1 : 0];
    }
    void RefreshReceivers(ColliderEntry& e);
    template <class F>
    bool DeliverTrigger(PendingEvent& ev, bool fromA, bool stay, F&& call);
    template <class F>
    bool Deliver(PendingEvent& ev, bool fromA, F&& call);
    void FillCollision(const PendingEvent& ev, bool fromA, Collider& self, Collider& other);

    // Bullet, in construction order.
    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<LayerAwareBroadphase> _broadphase;
    std::unique_ptr<btOverlapFilterCallback> _filter;
    std::unique_ptr<KeptSolver> _solver;
    std::unique_ptr<DynamicsWorld> _world;

    // In order of joining; null where one left (compacted at the next step).
    std::vector<std::unique_ptr<ColliderEntry>> _colliders;
    std::vector<std::unique_ptr<BodyEntry>> _bodies;
    std::vector<TriggerGroup*> _groups;
    bool _needsCompact = false;
    bool _groupsChanged = true;
    std::vector<ColliderEntry*> _queued;
    std::vector<BodyEntry*> _dirtyBodies;
    std::vector<BodyEntry*> _simBodies;      // bodies in the simulation, in the order they joined it
    bool _simHoles = false;                  // null where one left; closed before the next pass
    std::vector<ColliderEntry*> _gridList;   // trigger colliders
    std::vector<ColliderEntry*> _solidList;  // colliders in the simulation (static or in a body)
    uint64_t _removals = 0;                  // bumped whenever a collider or body leaves
    std::vector<Rigidbody*> _moves;
    std::vector<uint32_t> _departed;
    std::vector<std::unique_ptr<ColliderEntry>> _spareColliders;
    std::vector<std::unique_ptr<BodyEntry>> _spareBodies;
    std::vector<Collider*> _reattachFound;      // scratch of ReattachBelow
    std::vector<const Transform*> _groupNodes;  // the group nodes, by address
    // Each group node's pose this step, as the matrix its linked triggers are placed with.
    struct GroupFrame {
        uint64_t step = ~0ull;
        uint32_t version = 1;  // bumped whenever the pose changes
        Pose pose;
        glm::mat3 turn{1.0f};
        bool even = true;  // scaled alike on every axis: the only scale a matrix and a factor can carry
        bool flat = true;  // turned about the vertical only
    };
    std::vector<GroupFrame> _groupFrames;
    uint32_t _groupEpoch = 1;  // bumped whenever the group nodes change: links made before are void
    const GroupFrame& FrameOf(uint32_t groupIndex);
    uint32_t _matrixVersion = 0;

    PoseCache _poses;
    TriggerTable _table;
    std::vector<WorldShape> _solidShapes;
    std::vector<Proxy> _proxies;
    size_t _triggerCount = 0;
    std::vector<TriggerGrid::Item> _gridItems;
    std::vector<uint32_t> _gridOrder;  // grid item -> proxy
    // What the pair test needs of each grid item, next to each other in grid
    // order (the proxies are big and far apart).
    using GridShape = TriggerGrid::Exact;
    std::vector<GridShape> _gridShapes;
    // Proxy of each creation order seen this step (pairs carry orders only).
    // One slot per order from the oldest collider still here on; stale slots
    // are never trusted.
    // Indexed by creation order minus the lowest order that joined this
    // scene: orders count every collider the process ever made, and a scene
    // of a later match must not pay for all the matches before it.
    std::vector<uint32_t> _proxyOfOrder;
    uint32_t _orderBase = ~0u;
    uint32_t& ProxyOf(uint32_t order) { return _proxyOfOrder[order - _orderBase]; }
    // Also asked of orders that may have left, and whose slots may be gone:
    // those answer no proxy.
    uint32_t ProxyAt(uint32_t order) const {
        const size_t i = order - _orderBase;
        return i < _proxyOfOrder.size() ? _proxyOfOrder[i] : ~0u;
    }
    void RoomForOrder(uint32_t order);
    void ForgetDepartedOrders();
    void AddGridPair(uint32_t a, uint32_t b);
    // Up to this many moving triggers go into no grid.
    static constexpr size_t kFewBinned = 48;
    template <class F>
    void ForEachFewPair(F&& f) const;
    void AddOtherGridPair(uint32_t a, uint32_t b);
    std::vector<uint32_t> _groupStart;
    TriggerGrid _grid;  // triggers that moved, binned every step
    TriggerGrid _restGrid;
    std::vector<TriggerGrid::Item> _restItems;
    std::vector<uint32_t> _restOrder;                 // creation order of each resting item
    uint32_t _restLayers = 0, _binnedLayers = 0;      // layer bits of the items in each grid
    std::vector<uint32_t> _moving;                    // proxies of the triggers that moved
    std::vector<uint32_t> _binned;                    // those of them that go into _grid
    std::vector<uint32_t> _loose;                     // those of them in no trigger group
    std::vector<Vector3> _groupMin, _groupMax;        // bounds of each group's moving members
    std::vector<uint32_t> _groupLayers, _groupMeets;  // layers of the members; layers they meet
    std::vector<uint8_t> _groupContested;
    std::vector<Vector3> _hotMin, _hotMax;                      // where each group's bounds meet others'
    std::vector<uint8_t> _inGrid;                               // each moving trigger: binned
    std::vector<uint32_t> _members, _memberStart, _memberFill;  // moving members left out of the grid
    Vector3 _restMin{0, 0, 0}, _restMax{0, 0, 0};               // bounds of the resting triggers
    CoverageMap _restMap;                                       // the ground they cover
    // Resting triggers near each ring's moving members (the item's group holds the proxy).
    std::vector<TriggerGrid::Item> _ringRest;
    std::vector<uint32_t> _ringRestFirst, _ringRestEnd;  // per group, into _ringRest
    void PairMovingWithResting(uint32_t groups, bool anyResting);
    size_t _stillOutside = 0, _restValid = 0;
    uint32_t _triggerMatrixVersion = ~0u;
    ContactPairs _triggerPairs;

    std::vector<ContactRecord> _records;
    ContactPairs _contactPairs;

    std::vector<PendingEvent> _events;
    uint64_t _frees = 1;  // bumped whenever destroyed objects may be freed
    uint64_t _steps = 0;
    // Components can be added without our knowing; while the world's count of
    // live objects and components stands still and nothing was freed, none was.
    size_t _liveCount = 0;
    bool _checkCounts = true;
    Collision _collision;
};

}  // namespace platform
