#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactHooks.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

struct Base : Component {
    void OnTriggerEnter(Collider&) override {}
};
struct Derived : Base {  // inherits the enter, adds a stay
    void OnTriggerStay(Collider&) override {}
};
struct Other {
    virtual ~Other() = default;
    int x = 0;
};
struct Mixed : Other, Component {  // Component is not the first base
    void OnCollisionEnter(const Collision&) override {}
};
struct Plain : Component {};

// Skipping a listener would lose game events, so the set must be exact.
TEST(ContactHooks, ReportsTheHooksAComponentClassOverrides) {
    World world;
    GameObject* o = GameObject::Create("o");
    EXPECT_EQ(ContactHooksOf(*o->AddComponent<Plain>()), 0u);
    EXPECT_EQ(ContactHooksOf(*o->AddComponent<Base>()), unsigned(kHookTriggerEnter));
    EXPECT_EQ(ContactHooksOf(*o->AddComponent<Derived>()), unsigned(kHookTriggerEnter | kHookTriggerStay));
    Mixed* mixed = o->AddComponent<Mixed>();
    EXPECT_EQ(ContactHooksOf(static_cast<Component&>(*mixed)), unsigned(kHookCollisionEnter));
    EXPECT_EQ(ContactHooksOf(*o->AddComponent<BoxCollider>()), 0u);
    EXPECT_EQ(ContactHooksOf(*o->AddComponent<Rigidbody>()), 0u);
}

}  // namespace
