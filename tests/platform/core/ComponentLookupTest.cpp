#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

class Shape : public Component {};
class Square : public Shape {};
class Circle : public Shape {};
// An interface beside Component sits at an offset inside the object: a cast must move the pointer.
class Clickable {
  public:
    virtual ~Clickable() = default;
    int clicks = 0;
};
class ClickableSquare : public Square, public Clickable {};

using ComponentLookupTest = WorldFixture;

TEST_F(ComponentLookupTest, LookupsByTypeAgreeWithDynamicCastForEveryInstanceAndEveryQuery) {
    auto* go = GameObject::Create("shapes");
    std::vector<Component*> parts{go->AddComponent<Square>(), go->AddComponent<Circle>(),
                                  go->AddComponent<ClickableSquare>(), go->AddComponent<Square>(),
                                  go->AddComponent<ClickableSquare>()};
    // Asked twice each: the first answer of a class is kept and must serve its later instances too.
    for (int round = 0; round < 2; ++round)
        for (Component* c : parts) {
            EXPECT_EQ(c->As<Shape>(), dynamic_cast<Shape*>(c));
            EXPECT_EQ(c->As<Square>(), dynamic_cast<Square*>(c));
            EXPECT_EQ(c->As<Circle>(), dynamic_cast<Circle*>(c));
            EXPECT_EQ(c->As<ClickableSquare>(), dynamic_cast<ClickableSquare*>(c));
            EXPECT_EQ(c->As<Clickable>(), dynamic_cast<Clickable*>(c));
        }
    EXPECT_EQ(go->GetComponent<Circle>(), parts[1]);
    EXPECT_EQ(go->GetComponent<Clickable>(), dynamic_cast<Clickable*>(parts[2]));
    EXPECT_EQ(go->GetComponents<Square>().size(), 4u);
    EXPECT_EQ(go->GetComponents<Clickable>().size(), 2u);
}

}  // namespace
