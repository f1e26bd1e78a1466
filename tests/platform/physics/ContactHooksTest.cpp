#include <gtest/gtest.h>

#include "platform/core/Component.h"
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

// Skipping a listener would lose game events; where the hooks cannot be read
// every component must count as listening.
TEST(ContactHooks, ReportsOverriddenHooksOrEverything) {
    const unsigned all = ContactHooksOf(Component{});
    if (all == kAllContactHooks) GTEST_SKIP() << "hooks cannot be read on this platform";
    EXPECT_EQ(all, 0u);
    EXPECT_EQ(ContactHooksOf(Base{}), unsigned(kHookTriggerEnter));
    EXPECT_EQ(ContactHooksOf(Derived{}), unsigned(kHookTriggerEnter | kHookTriggerStay));
    Mixed mixed;
    EXPECT_EQ(ContactHooksOf(static_cast<Component&>(mixed)), unsigned(kHookCollisionEnter));
    EXPECT_EQ(ContactHooksOf(BoxCollider{}), 0u);
    EXPECT_EQ(ContactHooksOf(Rigidbody{}), 0u);
}

}  // namespace
