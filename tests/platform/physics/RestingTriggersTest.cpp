#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "PhysicsFixture.h"
#include "platform/physics/TriggerGroup.h"

namespace physics_test {
namespace {

using Pair = std::pair<uint32_t, uint32_t>;

// Every trigger enter or stay heard, as a pair of creation orders, low first.
class PairLog : public Component {
  public:
    std::set<Pair>* heard = nullptr;
    void OnTriggerEnter(Collider& other) override { Note(other); }
    void OnTriggerStay(Collider& other) override { Note(other); }

  private:
    void Note(Collider& other) {
        const uint32_t a = GetComponent<Collider>()->creationOrder(), b = other.creationOrder();
        heard->insert({std::min(a, b), std::max(a, b)});
    }
};

// Pieces lying still on the floor, a spinning ring sweeping over them and a
// ball rolling through, while pieces are now and then picked up and dropped
// elsewhere, grown, or taken away. Whatever rests keeps what it touched and
// whatever moves is tested afresh: each step must report exactly the pairs
// that overlap then, the ring's own pieces never among them.
TEST_F(PhysicsFixture, PiecesAtRestAndOnTheMoveReportExactlyTheOverlapsOfEachStep) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-5, 5), turn(0, 360);
    std::set<Pair> heard;
    std::vector<Collider*> all;
    auto track = [&](GameObject* o) {
        o->AddComponent<PairLog>()->heard = &heard;
        all.push_back(o->GetComponent<Collider>());
    };
    std::vector<GameObject*> lying;
    for (int i = 0; i < 80; ++i) {
        GameObject* piece = Object("lying", {place(rng), 0, place(rng)});
        piece->transform().SetLocalEulerAngles({0, turn(rng), 0});
        Body(piece, true);
        Box(piece, {0.3f, 0.3f, 1.2f}, true);
        track(piece);
        lying.push_back(piece);
    }
    GameObject* ring = Object("ring", {0, 0, 0});
    ring->AddComponent<TriggerGroup>();
    std::set<uint32_t> ringOrders;
    for (int i = 0; i < 16; ++i) {
        const float a = i * 22.5f * math::kDeg2Rad;
        GameObject* piece = Object("ring piece", {3 * std::sin(a), 0, 3 * std::cos(a)}, &ring->transform());
        Body(piece, true);
        Box(piece, {0.3f, 0.3f, 1.0f}, true);
        track(piece);
        ringOrders.insert(piece->GetComponent<Collider>()->creationOrder());
    }
    GameObject* ball = Object("ball", {-6, 0, 0});
    Body(ball, false, false)->SetVelocity({2, 0, 0.5f});
    Sphere(ball, 0.6f);
    track(ball);
    g_events = nullptr;

    int reportedPairs = 0;
    for (int step = 0; step < 300; ++step) {
        ring->transform().SetLocalRotation(ring->transform().localRotation() * math::Euler(0, 3, 0));
        ring->transform().SetLocalPosition({std::sin(step * 0.02f) * 2, 0, 0});
        GameObject* chosen = lying[static_cast<size_t>(step * 7) % lying.size()];
        if (step % 9 == 4) chosen->transform().SetLocalPosition({place(rng), 0, place(rng)});
        if (step % 23 == 11) chosen->GetComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 2.0f});
        if (step % 57 == 30 && lying.size() > 40) {
            std::erase(all, chosen->GetComponent<Collider>());
            std::erase(lying, chosen);
            World::Get().Destroy(chosen);
        }
        heard.clear();
        physics->FixedStep(0.02f);

        std::set<Pair> expected;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const uint32_t a = all[i]->creationOrder(), b = all[j]->creationOrder();
                if (ringOrders.count(a) && ringOrders.count(b)) continue;
                if (shapes::Overlap(all[i]->worldShape(), all[j]->worldShape()))
                    expected.insert({std::min(a, b), std::max(a, b)});
            }
        ASSERT_EQ(heard, expected) << "step " << step;
        reportedPairs += static_cast<int>(expected.size());
    }
    EXPECT_GT(reportedPairs, 300);  // the scene did touch, step after step
}

}  // namespace
}  // namespace physics_test
