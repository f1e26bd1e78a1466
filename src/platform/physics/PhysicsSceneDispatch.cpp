// Contact callbacks of one step, in the order of the pairs' creation order.
// Every callback may destroy or deactivate anything, so each one is preceded
// by a look through the handles.
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactHooks.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// The colliders of an event after something left the scene: through their
// handles, and only while both are still in the world.
bool PhysicsScene::Revalidate(PendingEvent& ev) const {
    Collider* a = ev.refA.Get();
    Collider* b = ev.refB.Get();
    if (!a || !b || !a->_entry || !b->_entry) return false;
    ev.a = a;
    ev.b = b;
    return true;
}

void PhysicsScene::GatherReceivers(ColliderEntry& e) {
    e.receivers[0].clear();
    e.receivers[1].clear();
    Collider& c = *e.collider;
    e.receiverObjects[0] = &c.gameObject();
    e.receiverObjects[1] = nullptr;
    if (Rigidbody* rb = e.attached; rb && &rb->gameObject() != e.receiverObjects[0])
        e.receiverObjects[1] = &rb->gameObject();
    for (int i = 0; i < 2; ++i) {
        GameObject* o = e.receiverObjects[i];
        e.receiverCounts[i] = o ? o->components().size() : 0;
        e.receiverBacks[i] = o && !o->components().empty() ? o->components().back().get() : nullptr;
        if (!o) continue;
        for (auto& comp : o->components()) {
            if (comp->IsDestroyed()) continue;
            const unsigned hooks = ContactHooksOf(*comp);
            if (hooks & kHookTriggerEnter) e.receivers[0].push_back(comp.get());
            if (hooks & kHookTriggerStay) e.receivers[1].push_back(comp.get());
        }
    }
    e.receiversStamp = _frees;
    e.listens[0] = !e.receivers[0].empty();
    e.listens[1] = !e.receivers[1].empty();
}

// Components are only ever appended, and one that goes leaves its list; each
// has a handle of its own that no later one shares, whatever address it gets.
// So a list of the same length ending in the same component is the list that
// was gathered; while nothing was freed, the same length is enough.
bool PhysicsScene::ReceiverObjectsUnchanged(const ColliderEntry& e, bool freed) const {
    for (int i = 0; i < 2; ++i) {
        const GameObject* o = e.receiverObjects[i];
        if (!o) continue;
        const auto& comps = o->components();
        if (comps.size() != e.receiverCounts[i]) return false;
        if (freed && !comps.empty() && !(e.receiverBacks[i] == Ref<Component>(comps.back().get())))
            return false;
    }
    return true;
}

void PhysicsScene::RefreshReceivers(ColliderEntry& e) {
    // A look at the lists after every free, and after every step in which
    // components were made, tells whether the gathered receivers still hold.
    e.receiversChecked = _steps;
    if (e.receiversStamp == 0)
        GatherReceivers(e);
    else if (ReceiverObjectsUnchanged(e, e.receiversStamp != _frees))
        e.receiversStamp = _frees;
    else
        GatherReceivers(e);
}

// One side of a trigger event, to the gathered receivers of the collider.
// Gathered lists stay good until objects are freed or components are added
// (checked once a step); components added during the dispatch hear from the
// next step on.
template <class F>
bool PhysicsScene::DeliverTrigger(PendingEvent& ev, bool fromA, bool stay, F&& call) {
    uint64_t removals = _removals;
    for (size_t k = 0;; ++k) {
        ColliderEntry& e = *(fromA ? ev.a : ev.b)->_entry;
        const std::vector<Component*>& list = Receivers(e, stay);
        if (k >= list.size()) return true;
        Component* comp = list[k];
        if (comp->IsDestroyed()) continue;
        call(*comp, fromA ? *ev.b : *ev.a, fromA ? *ev.a : *ev.b);
        if (_removals != removals) {
            removals = _removals;
            if (!Revalidate(ev)) return false;
        }
        if (ev.a->IsDestroyed() || ev.b->IsDestroyed()) return false;
    }
}

// Sends one side of an event to the components of the collider's object and
// of its body's object. False when the event is over (a side left).
//
// While nothing has left the scene since dispatch began, the raw pointers of
// the step are good and every object involved is active (a collider is in the
// scene only while its object is active); only a collider destroyed on its own
// needs a look. After any removal every check goes through the handles.
template <class F>
bool PhysicsScene::Deliver(PendingEvent& ev, bool fromA, F&& call) {
    const uint64_t epoch = _removals;
    auto alive = [&]() {
        if (_removals == epoch) return !ev.a->IsDestroyed() && !ev.b->IsDestroyed();
        return Revalidate(ev) && !ev.a->IsDestroyed() && !ev.b->IsDestroyed();
    };
    for (int target = 0; target < 2; ++target) {
        Collider* self = fromA ? ev.a : ev.b;
        GameObject* object = &self->gameObject();
        if (target == 1) {
            Rigidbody* rb = self->_entry->attached;
            if (!rb || &rb->gameObject() == object) break;
            object = &rb->gameObject();
        }
        const size_t count = object->components().size();
        for (size_t i = 0; i < count; ++i) {
            Component* comp = object->components()[i].get();
            if (comp->IsDestroyed() || !(ContactHooksOf(*comp) & kHookCollisionEnter)) continue;
            call(*comp, fromA ? *ev.b : *ev.a, fromA ? *ev.a : *ev.b);
            if (!alive()) return false;
            if (_removals != epoch) {
                // Something left: the receiving object may have gone inactive.
                Collider* now = fromA ? ev.a : ev.b;
                GameObject* expected = &now->gameObject();
                if (target == 1) {
                    Rigidbody* rb = now->_entry->attached;
                    if (!rb) break;
                    expected = &rb->gameObject();
                }
                if (expected != object || !object->activeInHierarchy() ||
                    i + 1 >= object->components().size())
                    break;
            }
        }
    }
    return true;
}

void PhysicsScene::FillCollision(const PendingEvent& ev, bool fromA, Collider& self, Collider& other) {
    Collision& out = _collision;
    out.collider = &other;
    out.rigidbody = other.attachedRigidbody();
    out.gameObject = &other.gameObject();
    out.transform = &other.transform();
    Rigidbody* mine = self.attachedRigidbody();
    Vector3 vSelf = mine ? mine->velocity() : Vector3(0);
    Vector3 vOther = out.rigidbody ? out.rigidbody->velocity() : Vector3(0);
    out.relativeVelocity = vOther - vSelf;
    out.contacts.clear();
    for (uint32_t i = ev.first; i < ev.first + ev.count; ++i) {
        const ContactRecord& r = _records[i];
        out.contacts.push_back({r.point, fromA ? r.normal : -r.normal, r.separation, &self, &other});
    }
}

void PhysicsScene::Dispatch() {
    // Collisions are taken down first: their records point at entries that a
    // trigger callback may remove.
    _events.clear();
    // Records and pairs are both sorted by key: walk them side by side.
    size_t r = 0;
    for (size_t k = 0; k < _contactPairs.size(); ++k) {
        const uint64_t key = _contactPairs.key(k);
        while (r < _records.size() && _records[r].key < key) ++r;
        const size_t first = r;
        while (r < _records.size() && _records[r].key == key) ++r;
        if (!_contactPairs.enter(k) || r == first) continue;
        const ContactRecord& rec = _records[first];
        _events.push_back({rec.a->collider, rec.b->collider, rec.a->ref, rec.b->ref,
                           static_cast<uint32_t>(first), static_cast<uint32_t>(r - first)});
    }
    const uint64_t start = _removals;

    auto enter = [](Component& c, Collider& other, Collider&) { c.OnTriggerEnter(other); };
    auto stay = [](Component& c, Collider& other, Collider&) { c.OnTriggerStay(other); };
    for (size_t k = 0; k < _triggerPairs.size(); ++k) {
        const uint64_t key = _triggerPairs.key(k);
        const bool isEnter = _triggerPairs.enter(k);
        const Proxy& pa = _proxies[ProxyOf(ContactPairs::Lower(key))];
        const Proxy& pb = _proxies[ProxyOf(ContactPairs::Higher(key))];
        // Most stays reach nobody (weapon pieces only care about enters).
        if (_removals == start && !pa.listens[isEnter ? 0 : 1] && !pb.listens[isEnter ? 0 : 1]) continue;
        PendingEvent ev{pa.raw, pb.raw, pa.collider, pb.collider, 0, 0};
        if (_removals != start && !Revalidate(ev)) continue;
        if (ev.a->IsDestroyed() || ev.b->IsDestroyed()) continue;
        if (isEnter) {
            if (DeliverTrigger(ev, true, false, enter)) DeliverTrigger(ev, false, false, enter);
        } else {
            if (DeliverTrigger(ev, true, true, stay)) DeliverTrigger(ev, false, true, stay);
        }
    }

    for (PendingEvent& ev : _events) {
        if (_removals != start && !Revalidate(ev)) continue;
        if (ev.a->IsDestroyed() || ev.b->IsDestroyed()) continue;
        for (bool fromA : {true, false}) {
            bool prepared = false;
            auto hit = [&](Component& c, Collider& other, Collider& self) {
                if (!prepared) {
                    FillCollision(ev, fromA, self, other);
                    prepared = true;
                }
                c.OnCollisionEnter(_collision);
            };
            if (!Deliver(ev, fromA, hit)) break;
        }
    }
}

}  // namespace platform
