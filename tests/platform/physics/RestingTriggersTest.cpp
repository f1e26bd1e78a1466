#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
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

// Every pair with a trigger whose shapes overlap exactly, leaving out pairs
// inside one group and pairs of layers that ignore each other.
std::set<Pair> OverlappingPairs(const std::vector<Collider*>& all,
                                const std::vector<std::set<uint32_t>>& groups) {
    std::set<Pair> expected;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (!all[i]->isTrigger() && !all[j]->isTrigger()) continue;  // a collision, not a trigger pair
            const uint32_t a = all[i]->creationOrder(), b = all[j]->creationOrder();
            if (std::any_of(groups.begin(), groups.end(),
                            [&](const std::set<uint32_t>& g) { return g.count(a) && g.count(b); }))
                continue;
            if (PhysicsWorld::Current()->GetIgnoreLayerCollision(all[i]->gameObject().layer(),
                                                                 all[j]->gameObject().layer()))
                continue;
            if (shapes::Overlap(all[i]->worldShape(), all[j]->worldShape()))
                expected.insert({std::min(a, b), std::max(a, b)});
        }
    return expected;
}

std::string Difference(const std::set<Pair>& heard, const std::set<Pair>& expected) {
    std::string missing, extra;
    for (const Pair& p : expected)
        if (!heard.count(p)) missing += " " + std::to_string(p.first) + "-" + std::to_string(p.second);
    for (const Pair& p : heard)
        if (!expected.count(p)) extra += " " + std::to_string(p.first) + "-" + std::to_string(p.second);
    return ", missing:" + missing + ", extra:" + extra;
}

// Turns two rings the opposite ways about their axes by the given degrees.
void TurnRings(GameObject* const (&rings)[2], float first, float second) {
    for (int r = 0; r < 2; ++r) {
        Transform& t = rings[r]->transform();
        t.SetLocalRotation(t.localRotation() * math::Euler(0, r ? -second : first, 0));
    }
}

// One step, then what was heard against the exact overlaps of that step;
// the number of overlaps is added to `pairs`.
::testing::AssertionResult StepHearsExactlyTheOverlaps(PhysicsWorld& physics, std::set<Pair>& heard,
                                                       const std::vector<Collider*>& all,
                                                       const std::vector<std::set<uint32_t>>& groups,
                                                       int& pairs) {
    heard.clear();
    physics.FixedStep(0.02f);
    const std::set<Pair> expected = OverlappingPairs(all, groups);
    pairs += static_cast<int>(expected.size());
    if (heard == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Difference(heard, expected);
}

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
        GameObject* piece = Object("lying", {place(rng) + 3, 0, place(rng)});
        piece->transform().SetLocalEulerAngles({0, turn(rng), 0});
        Body(piece, true);
        Box(piece, {0.3f, 0.3f, 1.2f}, true);
        track(piece);
        lying.push_back(piece);
    }
    // Two rings whose paths cross now and then; a ring's own pieces never pair.
    GameObject* rings[2] = {Object("ring", {0, 0, 0}), Object("ring", {6, 0, 0})};
    std::vector<std::set<uint32_t>> ringOrders(2);
    for (int r = 0; r < 2; ++r) {
        rings[r]->AddComponent<TriggerGroup>();
        for (int i = 0; i < 16; ++i) {
            const float a = i * 22.5f * math::kDeg2Rad;
            GameObject* piece =
                Object("ring piece", {2.5f * std::sin(a), 0, 2.5f * std::cos(a)}, &rings[r]->transform());
            Body(piece, true);
            Box(piece, {0.3f, 0.3f, 1.0f}, true);
            track(piece);
            ringOrders[r].insert(piece->GetComponent<Collider>()->creationOrder());
        }
    }
    // A top at the second ring's hub, reaching its pieces whether or not another ring is near.
    GameObject* hub = Object("hub", {6, 0, 0});
    Body(hub, true);
    Sphere(hub, 2.2f);
    track(hub);
    GameObject* ball = Object("ball", {-6, 0, 0});
    Body(ball, false, false)->SetVelocity({2, 0, 0.5f});
    Sphere(ball, 0.6f);
    track(ball);
    g_events = nullptr;

    int reportedPairs = 0;
    for (int step = 0; step < 300; ++step) {
        TurnRings(rings, 3.0f, 4.0f);
        for (int r = 0; r < 2; ++r)
            rings[r]->transform().SetLocalPosition(
                {(r ? 6.0f : 0.0f) - (r ? 1 : -1) * std::sin(step * 0.03f) * 2.5f, 0, 0});
        hub->transform().SetLocalPosition(rings[1]->transform().localPosition() + Vector3(0.4f, 0, 0));
        GameObject* chosen = lying[static_cast<size_t>(step * 7) % lying.size()];
        if (step % 9 == 4) chosen->transform().SetLocalPosition({place(rng), 0, place(rng)});
        if (step % 23 == 11) chosen->GetComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 2.0f});
        if (step % 57 == 30 && lying.size() > 40) {
            std::erase(all, chosen->GetComponent<Collider>());
            std::erase(lying, chosen);
            World::Get().Destroy(chosen);
        }
        ASSERT_TRUE(StepHearsExactlyTheOverlaps(*physics, heard, all, ringOrders, reportedPairs))
            << "step " << step;
    }
    EXPECT_GT(reportedPairs, 300);  // the scene did touch, step after step
}

// Two rings crossing each other, some of their pieces lying flat, some
// tipped over, one shrunk to nothing and one turned a quarter so that its
// edges meet its neighbours' exactly: flat and tipped pieces share the grid,
// and each step must report exactly the pairs whose shapes overlap.
TEST_F(PhysicsFixture, FlatAndTippedPiecesOfCrossingRingsReportExactlyTheirOverlaps) {
    std::set<Pair> heard;
    std::vector<Collider*> all;
    std::vector<std::set<uint32_t>> ringOrders(2);
    GameObject* rings[2] = {Object("ring", {0, 0, 0}), Object("ring", {3, 0, 0})};
    struct Piece {
        Vector3 euler, size;
    };
    const Piece kinds[] = {
        {{0, 0, 0}, {0.3f, 0.3f, 1.0f}},    // flat
        {{0, 37, 0}, {0.3f, 0.3f, 1.0f}},   // flat, turned
        {{25, 0, 0}, {0.3f, 0.3f, 1.0f}},   // tipped forward
        {{0, 10, 40}, {0.3f, 0.3f, 1.0f}},  // tipped sideways, turned
        {{0, 0, 0}, {0, 0, 0}},             // no size at all
        {{0, 90, 0}, {1.0f, 0.3f, 0.3f}},   // a quarter turn
    };
    for (int r = 0; r < 2; ++r) {
        rings[r]->AddComponent<TriggerGroup>();
        for (int i = 0; i < 24; ++i) {
            const float a = i * 15.0f * math::kDeg2Rad;
            GameObject* piece =
                Object("ring piece", {2.0f * std::sin(a), 0, 2.0f * std::cos(a)}, &rings[r]->transform());
            const Piece& kind = kinds[static_cast<size_t>(i + r) % std::size(kinds)];
            piece->transform().SetLocalEulerAngles(kind.euler);
            Body(piece, true);
            Box(piece, kind.size, true);
            piece->AddComponent<PairLog>()->heard = &heard;
            all.push_back(piece->GetComponent<Collider>());
            ringOrders[r].insert(all.back()->creationOrder());
        }
    }
    g_events = nullptr;
    int reportedPairs = 0;
    for (int step = 0; step < 120; ++step) {
        TurnRings(rings, 5.0f, 7.0f);
        rings[1]->transform().SetLocalPosition({3 - std::sin(step * 0.05f) * 2.5f, 0, 0});
        ASSERT_TRUE(StepHearsExactlyTheOverlaps(*physics, heard, all, ringOrders, reportedPairs))
            << "step " << step;
    }
    EXPECT_GT(reportedPairs, 200);  // the rings did cross, step after step
}

// Ring pieces as the game builds them: a model two nodes below its ring (a
// piece between), placed from the ring's pose while its own nodes stay put.
// Now and then a piece slides on its ring, a model turns or grows, a box is
// resized, a piece goes over to the other ring, a ring is scaled unevenly and
// then evenly, a ring tips over, and a ring stops being a group and becomes
// one again: every step must still report exactly the pairs that overlap.
TEST_F(PhysicsFixture, RingPiecesPlacedFromTheirRingFollowEveryChangeAboveAndBelowThem) {
    std::set<Pair> heard;
    std::vector<Collider*> all;
    GameObject* rings[2] = {Object("ring", {0, 0, 0}), Object("ring", {3, 0, 0})};
    std::vector<GameObject*> pieces, models;
    std::vector<int> ringOf;
    for (int r = 0; r < 2; ++r) {
        rings[r]->AddComponent<TriggerGroup>();
        for (int i = 0; i < 20; ++i) {
            const float a = i * 18.0f * math::kDeg2Rad;
            GameObject* piece =
                Object("ring piece", {2.0f * std::sin(a), 0, 2.0f * std::cos(a)}, &rings[r]->transform());
            piece->transform().SetLocalEulerAngles({0, i * 18.0f, 0});
            Body(piece, true);
            GameObject* model = Object("model", {0, 0, 0.2f}, &piece->transform());
            Box(model, {0.3f, 0.3f, 1.0f}, true);
            model->AddComponent<PairLog>()->heard = &heard;
            all.push_back(model->GetComponent<Collider>());
            pieces.push_back(piece);
            models.push_back(model);
            ringOf.push_back(r);
        }
    }
    bool grouped[2] = {true, true};
    auto groupsNow = [&] {
        std::vector<std::set<uint32_t>> groups(2);
        for (size_t i = 0; i < models.size(); ++i)
            if (grouped[ringOf[i]]) groups[ringOf[i]].insert(all[i]->creationOrder());
        return groups;
    };
    g_events = nullptr;
    int reportedPairs = 0;
    for (int step = 0; step < 200; ++step) {
        TurnRings(rings, 4.0f, 6.0f);
        rings[1]->transform().SetLocalPosition({3 - std::sin(step * 0.05f) * 2.0f, 0, 0});
        const size_t k = static_cast<size_t>(step * 7) % models.size();
        if (step % 11 == 3)
            pieces[k]->transform().SetLocalPosition(pieces[k]->transform().localPosition() * 1.1f);
        if (step % 13 == 5) models[k]->transform().SetLocalEulerAngles({(step % 2) * 25.0f, step * 9.0f, 0});
        if (step % 17 == 7) models[k]->transform().SetLocalScale(Vector3(1 + (step % 3) * 0.4f));
        if (step % 19 == 9)
            models[k]->GetComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 1.0f + (step % 4) * 0.3f});
        if (step % 23 == 2) {
            ringOf[k] = 1 - ringOf[k];
            pieces[k]->transform().SetParent(&rings[ringOf[k]]->transform(), false);
        }
        if (step == 40) rings[0]->transform().SetLocalScale({1, 1, 1.5f});
        if (step == 70) rings[0]->transform().SetLocalScale(Vector3(1.25f));
        if (step == 160) {  // a ring knocked off the level: its pieces no longer lie flat
            Transform& t = rings[0]->transform();
            t.SetLocalRotation(math::Euler(20, 0, 10) * t.localRotation());
        }
        if (step == 100 || step == 140) {
            grouped[1] = step == 140;
            rings[1]->GetComponent<TriggerGroup>()->SetEnabled(grouped[1]);
        }
        ASSERT_TRUE(StepHearsExactlyTheOverlaps(*physics, heard, all, groupsNow(), reportedPairs))
            << "step " << step;
    }
    EXPECT_GT(reportedPairs, 400);  // the rings did cross, step after step
}

// Pieces lying still as the game drops them, a model below the piece's own
// node (and some with the box on the node itself), while a ring sweeps over
// them. Now and then one is moved at its node or at its model, turned,
// scaled, resized, re-centred, hung below another node or the ring itself and
// taken back, or put on a layer the others ignore: a piece that did not change
// keeps its shape, and each step must report exactly the pairs that overlap.
TEST_F(PhysicsFixture, PiecesLyingBelowTheirOwnNodeFollowEveryChangeAboveAndBelowThem) {
    constexpr int kPieceLayer = 12, kAsideLayer = 13;
    physics->IgnoreLayerCollision(kPieceLayer, kAsideLayer);
    physics->IgnoreLayerCollision(0, kAsideLayer);  // lying pieces too: a pair of two at rest must go
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> place(-4, 4), turn(0, 360);
    std::set<Pair> heard;
    std::vector<Collider*> all;
    std::vector<GameObject*> roots, models;
    GameObject* ring = Object("ring", {0, 0, 0});
    ring->AddComponent<TriggerGroup>();
    GameObject* holder = Object("holder", {0.5f, 0, 0});
    for (int i = 0; i < 70; ++i) {
        GameObject* root = Object("lying", {place(rng), 0, place(rng)});
        root->transform().SetLocalEulerAngles({0, turn(rng), 0});
        Body(root, true);
        GameObject* model = i % 5 ? Object("model", {0, 0, 0.2f}, &root->transform()) : root;
        Box(model, {0.3f, 0.3f, 0.8f + (i % 3) * 0.3f}, true);
        model->AddComponent<PairLog>()->heard = &heard;
        all.push_back(model->GetComponent<Collider>());
        roots.push_back(root);
        models.push_back(model);
    }
    std::set<uint32_t> ringPieces;
    for (int i = 0; i < 16; ++i) {
        const float a = i * 22.5f * math::kDeg2Rad;
        GameObject* piece = Object("ring piece", {3 * std::sin(a), 0, 3 * std::cos(a)}, &ring->transform());
        piece->SetLayer(kPieceLayer);
        Body(piece, true);
        Box(piece, {0.3f, 0.3f, 1.0f}, true);
        piece->AddComponent<PairLog>()->heard = &heard;
        all.push_back(piece->GetComponent<Collider>());
        ringPieces.insert(all.back()->creationOrder());
    }
    auto groupsNow = [&] {
        std::vector<std::set<uint32_t>> groups{ringPieces};
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->transform().parent() == &ring->transform())
                groups[0].insert(models[i]->GetComponent<Collider>()->creationOrder());
        return groups;
    };
    g_events = nullptr;
    int reportedPairs = 0;
    for (int step = 0; step < 300; ++step) {
        Transform& r = ring->transform();
        r.SetLocalRotation(r.localRotation() * math::Euler(0, 4, 0));
        r.SetLocalPosition({std::sin(step * 0.02f) * 3, 0, 0});
        const size_t k = static_cast<size_t>(step * 13) % roots.size();
        Transform& root = roots[k]->transform();
        Transform& model = models[k]->transform();
        auto* box = models[k]->GetComponent<BoxCollider>();
        switch (step % 10) {
            case 1:
                root.SetLocalPosition({place(rng), 0, place(rng)});
                break;
            case 2:
                model.SetLocalPosition(model.localPosition() + Vector3(0.3f, 0, 0));
                break;
            case 3:
                model.SetLocalEulerAngles({(step % 3) * 20.0f, turn(rng), 0});
                break;
            case 4:
                root.SetLocalScale(Vector3(1 + (step % 4) * 0.25f));
                break;
            case 5:
                box->SetSize({0.3f, 0.3f, 0.5f + (step % 5) * 0.4f});
                break;
            case 6:
                box->SetCenter({0, 0, (step % 3) * 0.3f});
                break;
            case 7:
                root.SetParent(root.parent() ? nullptr : &holder->transform(), false);
                break;
            case 8:
                root.SetParent(root.parent() ? nullptr : &ring->transform(), false);
                break;
            case 9:
                models[k]->SetLayer(models[k]->layer() == kAsideLayer ? 0 : kAsideLayer);
                break;
            default:
                break;
        }
        if (step % 50 == 25) holder->transform().SetLocalPosition({place(rng), 0, place(rng)});
        ASSERT_TRUE(StepHearsExactlyTheOverlaps(*physics, heard, all, groupsNow(), reportedPairs))
            << "step " << step;
    }
    EXPECT_GT(reportedPairs, 1000);  // the pieces did touch, step after step
}

// A solid on one layer meets triggers of a second layer and ignores those of
// a third, whether they rest, move on their own or spin in a ring: the layers
// a solid meets decide which triggers it hears, wherever they are kept.
TEST_F(PhysicsFixture, SolidsHearTheTriggersOfTheLayersTheyMeetWhereverTheTriggersAreKept) {
    constexpr int kSolid = 20, kMet = 21, kIgnored = 22;
    physics->IgnoreLayerCollision(kSolid, kIgnored);
    std::set<Pair> heard;
    GameObject* floor = Object("floor", {0, 0, 0});
    Box(floor, {30, 1, 30})->gameObject().SetLayer(kSolid);
    floor->AddComponent<PairLog>()->heard = &heard;
    const uint32_t floorOrder = floor->GetComponent<Collider>()->creationOrder();
    std::set<uint32_t> met;
    auto piece = [&](const std::string& name, const Vector3& at, int layer, Transform* parent = nullptr) {
        GameObject* o = Object(name, at, parent);
        o->SetLayer(layer);
        Body(o, true);
        Box(o, {0.3f, 0.3f, 1.0f}, true);
        if (layer == kMet) met.insert(o->GetComponent<Collider>()->creationOrder());
        return o;
    };
    // Enough lying still for them to be kept in a grid of their own.
    for (int i = 0; i < 60; ++i) piece("lying", {i * 0.4f - 12, 0.3f, 8}, i % 2 ? kMet : kIgnored);
    GameObject* loose[2] = {piece("loose", {0, 0.3f, -8}, kMet), piece("loose", {1, 0.3f, -8}, kIgnored)};
    GameObject* ring = Object("ring", {-6, 0.3f, 0});
    ring->AddComponent<TriggerGroup>();
    for (int i = 0; i < 12; ++i) {
        const float a = i * 30.0f * math::kDeg2Rad;
        piece("ring piece", {2 * std::sin(a), 0, 2 * std::cos(a)}, i % 2 ? kMet : kIgnored,
              &ring->transform());
    }
    g_events = nullptr;
    for (int step = 0; step < 40; ++step) {
        for (GameObject* o : loose)
            o->transform().SetLocalPosition({step * 0.1f + (o == loose[0] ? 0 : 1), 0.3f, -8});
        Transform& t = ring->transform();
        t.SetLocalRotation(t.localRotation() * math::Euler(0, 5, 0));
        heard.clear();
        physics->FixedStep(0.02f);
        std::set<Pair> expected;
        for (uint32_t order : met)
            expected.insert({std::min(order, floorOrder), std::max(order, floorOrder)});
        ASSERT_EQ(heard, expected) << "step " << step;
    }
}

}  // namespace
}  // namespace physics_test
