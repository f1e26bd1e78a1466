#pragma once
// A fresh world with physics per test, stepped one fixed step per tick, plus
// helpers that build bodies and colliders and a component that records every
// contact callback it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace physics_test {

using namespace platform;

// "<receiver> enter|stay|hit <other collider's object>", in callback order.
inline std::vector<std::string>* g_events = nullptr;

class ContactLog : public Component {
  public:
    std::vector<Collision> hits;
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    void OnCollisionEnter(const Collision& c) override {
        hits.push_back(c);
        Note("hit", *c.collider);
    }

  private:
    void Note(const char* what, Collider& other) {
        if (g_events) g_events->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

class PhysicsFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        physics = &PhysicsWorld::Install(*world);
        g_events = &events;
    }
    void TearDown() override {
        g_events = nullptr;
        WorldFixture::TearDown();
    }

    // One fixed step of 0.02 s per call.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Tick(0.02f);
    }
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }

    GameObject* Object(const std::string& name, const Vector3& position = Vector3(0),
                       Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetLocalPosition(position);
        return o;
    }
    BoxCollider* Box(GameObject* o, const Vector3& size = Vector3(1), bool trigger = false) {
        auto* c = o->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    SphereCollider* Sphere(GameObject* o, float radius = 0.5f, bool trigger = false) {
        auto* c = o->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    Rigidbody* Body(GameObject* o, bool kinematic, bool gravity = true) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        rb->SetUseGravity(gravity);
        return rb;
    }
    // A kinematic box trigger with a log, the shape of a weapon piece.
    GameObject* KinematicTrigger(const std::string& name, const Vector3& position,
                                 Transform* parent = nullptr) {
        GameObject* o = Object(name, position, parent);
        Body(o, true);
        Box(o, Vector3(1), true);
        o->AddComponent<ContactLog>();
        return o;
    }

    PhysicsWorld* physics = nullptr;
    std::vector<std::string> events;
};

}  // namespace physics_test
