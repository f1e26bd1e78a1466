// Contact callbacks of one step, in the order of the pairs' creation order.
// Every callback may destroy or deactivate anything, so each one is preceded
// by a look through the handles.
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

// Sends one side of an event to the components of the collider's object and
// of its body's object. False when the event is over (a side left).
template <class F>
bool PhysicsScene::Deliver(const PendingEvent& ev, bool fromA, F&& call) {
    const Ref<Collider>& selfRef = fromA ? ev.a : ev.b;
    const Ref<Collider>& otherRef = fromA ? ev.b : ev.a;
    auto inWorld = [](const Collider* c) { return c && !c->IsDestroyed() && c->_entry; };
    auto alive = [&]() { return inWorld(selfRef.Get()) && inWorld(otherRef.Get()); };
    if (!alive()) return false;
    Collider* self = selfRef.Get();
    Ref<GameObject> targets[2] = {&self->gameObject(), nullptr};
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        targets[1] = &rb->gameObject();
    for (const Ref<GameObject>& target : targets) {
        GameObject* object = target.Get();
        if (!object) continue;
        const size_t count = object->components().size();
        for (size_t i = 0; i < count; ++i) {
            object = target.Get();
            if (!object || !object->activeInHierarchy() || i >= object->components().size()) break;
            Component* comp = object->components()[i].get();
            if (comp->IsDestroyed()) continue;
            call(*comp, *otherRef.Get(), *selfRef.Get());
            if (!alive()) return false;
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
    _events.clear();
    for (const ContactPair& p : _triggerPairs.pairs())
        _events.push_back({p.enter ? PendingEvent::TriggerEnter : PendingEvent::TriggerStay,
                           _proxies[p.a].collider, _proxies[p.b].collider, 0, 0});
    for (size_t k = 0; k < _contactPairs.pairs().size(); ++k) {
        const ContactPair& p = _contactPairs.pairs()[k];
        if (!p.enter) continue;
        uint32_t end = k + 1 < _contactPairs.pairs().size() ? _contactPairs.pairs()[k + 1].a
                                                            : static_cast<uint32_t>(_records.size());
        const ContactRecord& r = _records[p.a];
        _events.push_back({PendingEvent::CollisionEnter, r.a->ref, r.b->ref, p.a, end - p.a});
    }

    for (const PendingEvent& ev : _events) {
        switch (ev.kind) {
            case PendingEvent::TriggerEnter: {
                auto enter = [](Component& c, Collider& other, Collider&) { c.OnTriggerEnter(other); };
                if (Deliver(ev, true, enter)) Deliver(ev, false, enter);
                break;
            }
            case PendingEvent::TriggerStay: {
                auto stay = [](Component& c, Collider& other, Collider&) { c.OnTriggerStay(other); };
                if (Deliver(ev, true, stay)) Deliver(ev, false, stay);
                break;
            }
            case PendingEvent::CollisionEnter: {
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
                break;
            }
        }
    }
}

}  // namespace platform
