// Who hears a trigger's enters and stays is worked out once and kept; these
// cases change an object's components in the ways that could leave the kept
// list stale: a listener that left still called, one that came not heard.
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/core/World.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;

struct Quiet : Component {};

class TriggerReceivers : public PhysicsFixture {
  public:
    // Frames that free objects but run no fixed step.
    void FramesWithoutAStep(int n) {
        for (int i = 0; i < n; ++i) world->Tick(0);
    }
};

struct Change {
    const char* name;
    std::function<void(TriggerReceivers&, GameObject& a)> apply;
    int listenersOnA;
};

TEST_F(TriggerReceivers, KeptListsFollowComponentsThatComeAndGo) {
    const std::vector<Change> changes = {
        {"ListenerSwappedInOneFrame",
         [](TriggerReceivers& t, GameObject& a) {
             Destroy(a.GetComponent<ContactLog>());
             a.AddComponent<ContactLog>();
             t.FramesWithoutAStep(1);  // freed before any step saw the list grow
         },
         1},
        {"QuietOneGoesAsAListenerComes",
         [](TriggerReceivers&, GameObject& a) {
             Destroy(a.GetComponent<Quiet>());
             a.AddComponent<ContactLog>();
         },
         2},
        {"ListenerGoesAndAnotherComesFramesLater",
         [](TriggerReceivers& t, GameObject& a) {
             Destroy(a.GetComponent<ContactLog>());
             t.FramesWithoutAStep(2);
             a.AddComponent<ContactLog>();
         },
         1},
        {"ListenerSwappedFramesApartWithoutAStep",
         [](TriggerReceivers& t, GameObject& a) {
             Destroy(a.GetComponent<Quiet>());
             t.FramesWithoutAStep(1);
             Destroy(a.GetComponent<ContactLog>());
             t.FramesWithoutAStep(1);
             a.AddComponent<Quiet>();
             a.AddComponent<ContactLog>();
         },
         1},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        GameObject* a = KinematicTrigger("a", {0, 0, 0});
        a->AddComponent<Quiet>();
        GameObject* b = KinematicTrigger("b", {0.5f, 0, 0});
        Steps(2);
        Take();
        change.apply(*this, *a);
        Steps(2);
        std::vector<std::string> expected;
        for (int step = 0; step < 2; ++step) {
            expected.insert(expected.end(), change.listenersOnA, "a stay b");
            expected.push_back("b stay a");
        }
        EXPECT_EQ(Take(), expected);
        Destroy(a);
        Destroy(b);
        Steps(1);
        Take();
    }
}

// A listener that leaves on its own hears nothing more, and its object's
// other listeners go on hearing.
TEST_F(TriggerReceivers, ListenerThatLeftIsNotCalled) {
    GameObject* a = KinematicTrigger("a", {0, 0, 0});
    auto* second = a->AddComponent<ContactLog>();
    KinematicTrigger("b", {0.5f, 0, 0});
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a enter b", "a enter b", "b enter a"));
    Destroy(second);
    FramesWithoutAStep(1);
    Steps(1);
    EXPECT_THAT(Take(), ElementsAre("a stay b", "b stay a"));
}

}  // namespace
}  // namespace physics_test
