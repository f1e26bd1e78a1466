// Contact rules of weapon pieces: collection, clashes, kills, obstacles,
// flying off and settling.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CombatFixture.h"

namespace {

using platform::LogLevel;

// Checks what happens when a weapon piece touches a body, another piece, an obstacle or the floor.
// Two tops stand 40 units apart, and most tests call a piece's contact handler directly with the
// collider it should meet, so the outcome does not wait for physics. A piece moves between three
// states: held in a ring, flying after it was knocked off, and lying loose until someone collects
// it. What a contact does depends on the state of the piece at that moment, so the order of the
// calls is part of what is tested.
class WeaponContactTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        // Far apart, so only the contacts a test hands over happen.
        a = SpawnGyro(Vector3(0, 0, 0));
        b = SpawnGyro(Vector3(40, 0, 0));
        a->SetPlayerName("a");
        b->SetPlayerName("b");
    }
    // The index is not checked, so it must be below the ring's present count; a freshly spawned
    // top has two pieces. Tests keep the returned pointer, because a piece that is knocked off
    // leaves the ring and can't be looked up here again.
    WeaponUnit* PieceOf(Gyro* g, int i = 0) { return g->weaponControl->Units()[static_cast<size_t>(i)]; }
    // All three conditions are needed: a held piece has a control, and a lying one is on the
    // ground with a kinematic body, so neither counts as flying.
    static bool IsFlying(WeaponUnit* unit) {
        return !unit->Control() && !unit->IsOnGround() && !unit->Body()->isKinematic();
    }
    static float HorizontalSpeed(WeaponUnit* unit) {
        Vector3 v = unit->Body()->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }

    Gyro* a = nullptr;
    Gyro* b = nullptr;
};

// --- collection

TEST_F(WeaponContactTest, DrivingOverALoosePieceCollectsItIntoTheRing) {
    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    ASSERT_TRUE(loose->IsOnGround());
    loose->OnTriggerEnter(BodyOf(a));
    EXPECT_EQ(loose->Control(), a->weaponControl);
    EXPECT_EQ(loose->GetOwner(), a);
    EXPECT_TRUE(loose->IsPickingUp());
    EXPECT_FALSE(loose->IsOnGround());
    EXPECT_EQ(loose->transform().parent(), &a->weaponControl->transform());
    EXPECT_EQ(a->weaponControl->GetWeaponCount(), 3);
    // It slides in at 18 units per second and then holds its place on the ring.
    Steps(70);
    // 70 steps are 1.4 seconds, enough for 25.2 units at that speed, while the piece starts about
    // 20 units from the top.
    EXPECT_FALSE(loose->IsPickingUp());
    EXPECT_FALSE(loose->NeedsUpdate());
    EXPECT_NEAR(glm::length(loose->transform().localPosition() - loose->TargetPosition()), 0, 1e-4f);
    EXPECT_FLOAT_EQ(a->weaponControl->Radius(), WeaponControl::CalcRadius(3));
}

TEST_F(WeaponContactTest, ARingSweepingOverALoosePieceCollectsIt) {
    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    // The loose piece's own rule does the collecting, and it accepts a ring piece as well as a
    // body.
    loose->OnTriggerEnter(ColliderOf(PieceOf(b)));
    EXPECT_EQ(loose->Control(), b->weaponControl);
    EXPECT_EQ(b->weaponControl->GetWeaponCount(), 3);
    // The ring piece's own rule leaves a lying piece alone.
    PieceOf(b)->OnTriggerEnter(ColliderOf(loose));
    EXPECT_EQ(b->weaponControl->GetWeaponCount(), 3);
}

TEST_F(WeaponContactTest, ACollectedPieceTakesTheLookOfItsNewRing) {
    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    Transform* oldSkin = loose->SkinTransform();
    loose->OnTriggerEnter(BodyOf(a));
    // The skin is replaced by a new object, so a pointer to the old one must not be used after a
    // collection.
    EXPECT_NE(loose->SkinTransform(), oldSkin);
    EXPECT_TRUE(loose->BodyCollider()->isTrigger());
    EXPECT_EQ(loose->BodyCollider()->gameObject().layer(), Layers::Weapon());
    // A lying piece has a collider 1.5 high; once in a ring it must be back at 0.3, or it would
    // reach far above its blade.
    EXPECT_FLOAT_EQ(loose->BodyCollider()->size().y, 0.3f);
}

TEST_F(WeaponContactTest, TwoBodiesOnOneLoosePieceInOneStepCollectThenKill) {
    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    loose->OnTriggerEnter(BodyOf(a));
    // The first contact puts the piece into a's ring at once, without a step in between. For the
    // second body it is therefore an enemy's ring piece, which kills instead of being collected.
    loose->OnTriggerEnter(BodyOf(b));
    EXPECT_EQ(loose->GetOwner(), a);
    EXPECT_TRUE(b->IsDead());
    EXPECT_EQ(b->HitMeEnemy(), a);
    EXPECT_EQ(a->KillCount(), 1);
}

TEST_F(WeaponContactTest, OnlyPiecesLyingOnTheGroundAreCollected) {
    WeaponUnit* lying = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    WeaponUnit* flying = PieceOf(b);
    // From here on the piece belongs to no ring, so the contacts below must neither collect it nor
    // let it kill, whichever side's rule runs.
    flying->FlyOut(Vector3(1, 0, 0));
    // A piece in flight neither collects nor is collected.
    lying->OnTriggerEnter(ColliderOf(flying));
    flying->OnTriggerEnter(ColliderOf(lying));
    flying->OnTriggerEnter(BodyOf(a));
    EXPECT_EQ(lying->Control(), nullptr);
    EXPECT_TRUE(lying->IsOnGround());
    EXPECT_EQ(flying->Control(), nullptr);
    EXPECT_FALSE(a->IsDead());
}

// --- kills

TEST_F(WeaponContactTest, AnEnemyRingPieceOnABodyKillsAndCreditsTheOwner) {
    int died = 0;
    b->onDie.Add([&](Gyro* g) {
        EXPECT_EQ(g, b);
        ++died;
    });
    WeaponUnit* blade = PieceOf(a);
    blade->OnTriggerEnter(BodyOf(b));
    EXPECT_TRUE(b->IsDead());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(b->HitMeEnemy(), a);
    EXPECT_EQ(a->KillCount(), 1);
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(blade->Control(), a->weaponControl);  // the killing piece stays in its ring
}

TEST_F(WeaponContactTest, OwnPiecesNeverHurtTheirTop) {
    PieceOf(a)->OnTriggerEnter(BodyOf(a));
    EXPECT_FALSE(a->IsDead());
    EXPECT_EQ(a->weaponControl->GetWeaponCount(), 2);
}

TEST_F(WeaponContactTest, AnInvincibleTopSurvivesAndKeepsItsLastHitter) {
    Gyro* c = SpawnGyro(Vector3(-40, 0, 0));
    // A stun of zero seconds serves to store b as the last hitter. It has to come before the
    // invincibility, which would refuse it.
    c->BeginStunned(0, b);
    c->SetInvincible(true);
    PieceOf(a)->OnTriggerEnter(BodyOf(c));
    EXPECT_FALSE(c->IsDead());
    EXPECT_EQ(c->HitMeEnemy(), b);
    EXPECT_EQ(a->KillCount(), 0);
}

TEST_F(WeaponContactTest, BrokenTopLinksAreLoggedAndIgnored) {
    GameObject* stray = GameObject::Create("stray");
    stray->transform().SetPosition(Vector3(0, 0, -60));
    stray->SetLayer(Layers::Gyro());
    auto* strayCollider = stray->AddComponent<SphereCollider>();
    // The layer says this is a top, but the component that links a collider to its top is absent,
    // so the first lookup fails and is logged.
    PieceOf(a)->OnTriggerEnter(*strayCollider);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to get componet GyroCollider!"));

    stray->AddComponent<GyroCollider>();
    // With the link component added, the first lookup succeeds and the second one, for the top
    // itself, fails. In both cases the contact ends there and the ring keeps its two pieces.
    PieceOf(a)->OnTriggerEnter(*strayCollider);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "Failed to get componet Gyro in stray"));
    EXPECT_EQ(a->weaponControl->GetWeaponCount(), 2);
}

// --- clashes

struct ClashCase {
    const char* name;
    bool aDefends, bDefends;
    bool aLoses, bLoses;
};

class ClashTest : public WeaponContactTest, public ::testing::WithParamInterface<ClashCase> {};

TEST_P(ClashTest, EveryContactCostsAtMostOnePiece) {
    const ClashCase& c = GetParam();
    a->weaponControl->SetDefending(c.aDefends);
    b->weaponControl->SetDefending(c.bDefends);
    // Both pieces are fetched before the contact, since afterwards index 0 might give another
    // piece.
    WeaponUnit* pa = PieceOf(a);
    WeaponUnit* pb = PieceOf(b);
    int aLost = 0, bLost = 0;
    a->weaponControl->onLoseWeapon.Add([&](WeaponControl*) { ++aLost; });
    b->weaponControl->onLoseWeapon.Add([&](WeaponControl*) { ++bLost; });
    // The engine runs the rule of each piece of the contact, one after the other.
    pa->OnTriggerEnter(ColliderOf(pb));
    // By now one of the two pieces has left its ring, so this second rule must find no clash left
    // to settle. Otherwise one contact could cost a piece on each side.
    pb->OnTriggerEnter(ColliderOf(pa));
    EXPECT_EQ(IsFlying(pa), c.aLoses);
    EXPECT_EQ(IsFlying(pb), c.bLoses);
    EXPECT_EQ(aLost, c.aLoses ? 1 : 0);
    EXPECT_EQ(bLost, c.bLoses ? 1 : 0);
    EXPECT_EQ(a->weaponControl->GetWeaponCount(), c.aLoses ? 1 : 2);
    EXPECT_EQ(b->weaponControl->GetWeaponCount(), c.bLoses ? 1 : 2);
}

// With equal stances the piece whose rule runs first is lost, which is a's here. With different
// stances the attacker loses its piece, whichever rule runs first: in DefendAttack a's rule runs
// first, yet b's piece flies.
INSTANTIATE_TEST_SUITE_P(Stances, ClashTest,
                         ::testing::Values(ClashCase{"AttackAttack", false, false, true, false},
                                           ClashCase{"DefendDefend", true, true, true, false},
                                           ClashCase{"DefendAttack", true, false, false, true},
                                           ClashCase{"AttackDefend", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponContactTest, AKnockedPieceFliesAwayFromBothRings) {
    WeaponUnit* pa = PieceOf(a);
    WeaponUnit* pb = PieceOf(b);
    // The expected direction is the sum of both pieces' offsets from their ring centres, flattened
    // and then normalised. Offsets of (1, 0, 0) and (0, 0, 1), for example, give about (0.71, 0,
    // 0.71).
    Vector3 away = (pa->transform().position() - a->weaponControl->transform().position()) +
                   (pb->transform().position() - b->weaponControl->transform().position());
    away.y = 0;
    away = glm::normalize(away);
    pa->OnTriggerEnter(ColliderOf(pb));
    ASSERT_TRUE(IsFlying(pa));
    const Vector3 v = pa->Body()->velocity();
    // The horizontal velocity is that unit direction times 5; the fall speed of -0.7 is set apart
    // from it and does not shorten it.
    EXPECT_NEAR(v.x, 5 * away.x, 1e-4f);
    EXPECT_NEAR(v.z, 5 * away.z, 1e-4f);
    EXPECT_FLOAT_EQ(v.y, -0.7f);
    EXPECT_FLOAT_EQ(pa->Body()->angularVelocity().y, 360.0f);
    EXPECT_EQ(pa->transform().parent(), nullptr);
    // In flight the collider is solid, so the piece can hit the floor and land; in a ring and on
    // the ground it is a trigger.
    EXPECT_FALSE(pa->BodyCollider()->isTrigger());
    EXPECT_EQ(pa->BodyCollider()->gameObject().layer(), Layers::FlyingWeapon());
}

TEST_F(WeaponContactTest, OpposedOffsetsGiveAStraightDropNotNaN) {
    // Two rings turned alike: the first piece of one and the opposite piece of the
    // other sit at offsets that cancel exactly.
    Gyro* c = SpawnGyro(Vector3(8, 0, 0));
    WeaponUnit* pa = PieceOf(a, 0);
    WeaponUnit* pb = PieceOf(c, 1);
    c->weaponControl->transform().SetRotation(a->weaponControl->transform().rotation());
    // Tests the set-up itself: if the offsets did not cancel, the checks below could pass without
    // a zero-length direction ever having occurred.
    ASSERT_LT(glm::length((pa->transform().position() - a->weaponControl->transform().position()) +
                          (pb->transform().position() - c->weaponControl->transform().position())),
              1e-5f);
    pa->OnTriggerEnter(ColliderOf(pb));
    const Vector3 v = pa->Body()->velocity();
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.z));
    EXPECT_NEAR(v.x, 0, 1e-3f);
    EXPECT_NEAR(v.z, 0, 1e-3f);
}

// --- obstacles

class ObstacleTest : public WeaponContactTest {
  protected:
    // Makes an obstacle at the given place; the layer is what marks it as one for the pieces. The
    // object belongs to the world, so the returned reference is good as long as the object lives.
    Collider& ObstacleAt(const Vector3& position) {
        GameObject* o = GameObject::Create("obstacle");
        o->SetLayer(Layers::Obstacle());
        o->transform().SetPosition(position);
        return *o->AddComponent<BoxCollider>();
    }
};

TEST_F(ObstacleTest, KnocksAttackingPiecesLooseInThreeDimensions) {
    a->weaponControl->SetDefending(false);
    WeaponUnit* piece = PieceOf(a);
    const Vector3 p = piece->transform().position();
    // From the obstacle to the piece the direction is (1, 1, 0). Normalised it is about (0.71,
    // 0.71, 0), and with the height dropped 0.71 × 5, about 3.54, remains along x.
    piece->OnTriggerEnter(ObstacleAt(p - Vector3(1, 1, 0)));
    ASSERT_TRUE(IsFlying(piece));
    // Normalised before flattening: the rise towards the piece costs horizontal speed.
    EXPECT_NEAR(piece->Body()->velocity().x, 5 / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(piece->Body()->velocity().z, 0, 1e-4f);
}

TEST_F(ObstacleTest, DefendingPiecesPassUnharmed) {
    // No stance is set here, because a newly spawned top already defends; the tests that need an
    // attacker switch it off first.
    WeaponUnit* piece = PieceOf(a);
    piece->OnTriggerEnter(ObstacleAt(piece->transform().position() - Vector3(1, 0, 0)));
    EXPECT_EQ(piece->Control(), a->weaponControl);
}

TEST_F(ObstacleTest, AnObstacleRightOnThePieceDropsItStraightDown) {
    a->weaponControl->SetDefending(false);
    WeaponUnit* piece = PieceOf(a);
    // Obstacle and piece share one position, so there is no direction to fly in. The piece must
    // still come loose, with no horizontal speed and without NaN.
    piece->OnTriggerEnter(ObstacleAt(piece->transform().position()));
    const Vector3 v = piece->Body()->velocity();
    EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.z));
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.z, 0);
}

// --- falling, settling and picking up

TEST_F(WeaponContactTest, AKnockedPieceLandsTallerAndAnyoneMayCollectIt) {
    WeaponUnit* piece = PieceOf(a);
    piece->FlyOut(Vector3(1, 0, 0));
    // Steps until the piece has landed, for at most 200 steps or 4 seconds. The assertion stops
    // the test if it is still in the air, where the checks below would mean nothing.
    ASSERT_TRUE(world->RunUntil([&] { return piece->IsOnGround(); }, 200, 0.02f));
    EXPECT_TRUE(piece->Body()->isKinematic());
    EXPECT_EQ(piece->Body()->velocity(), Vector3(0));
    EXPECT_TRUE(piece->BodyCollider()->isTrigger());
    EXPECT_EQ(piece->BodyCollider()->gameObject().layer(), Layers::Weapon());
    EXPECT_FLOAT_EQ(piece->BodyCollider()->size().y, 0.3f + 1.2f);
    // The centre rises by half of the added 1.2, so the collider grows upwards only: it reaches
    // from -0.15 to 1.35, with its lower face where that of a 0.3 high box centred on zero would
    // be.
    EXPECT_FLOAT_EQ(piece->BodyCollider()->center().y, 0.6f);
    // Its former owner may take it back.
    piece->OnTriggerEnter(BodyOf(a));
    EXPECT_EQ(piece->GetOwner(), a);
}

TEST_F(WeaponContactTest, AFlyingPieceNeverRises) {
    WeaponUnit* piece = PieceOf(a);
    piece->FlyOut(Vector3(0, 0, 1));
    // An upward speed, such as a bump could give, must be turned into a fall of at least 0.7
    // within one step, or the piece might stay in the air.
    piece->Body()->SetVelocity(Vector3(0, 3, 0));
    Steps(1);
    EXPECT_LE(piece->Body()->velocity().y, -0.7f);
}

TEST_F(WeaponContactTest, TouchingTwoFloorCollidersAtOnceSettlesOnce) {
    WeaponUnit* piece = PieceOf(a);
    piece->FlyOut(Vector3(0, 0, 1));
    platform::Collision floor;
    floor.gameObject = ground;
    floor.collider = ground->GetComponent<BoxCollider>();
    piece->OnCollisionEnter(floor);
    // The piece already lies on the ground when the second contact arrives. If the extra height
    // were added again, the collider would be 2.7 high.
    piece->OnCollisionEnter(floor);
    EXPECT_FLOAT_EQ(piece->BodyCollider()->size().y, 0.3f + 1.2f);
}

TEST_F(WeaponContactTest, PickingUpAPieceThatIsNotLyingLooseIsRefused) {
    WeaponUnit* piece = PieceOf(a);
    // A piece that is still held in a ring is refused with a log entry and stays where it is.
    piece->SetPickingUp();
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "Not on ground while trying to pick up! " + piece->gameObject().name()));
    EXPECT_EQ(piece->Control(), a->weaponControl);

    WeaponUnit* loose = SpawnLoosePiece(Vector3(0, 0.15f, 20));
    // This piece does lie loose, but no ring has been assigned to it, so there is nowhere to slide
    // to. The handler for contacts sets the ring first, which a direct call skips.
    loose->SetPickingUp();
    EXPECT_TRUE(log->Contains(LogLevel::Error, "WeaponControl is null when picking up!"));
    EXPECT_FALSE(loose->IsPickingUp());
}

TEST_F(WeaponContactTest, ADyingTopDropsEveryPieceAtBelowFlyOutSpeed) {
    GrowRing(a->weaponControl, 8);
    // This is a copy of the list, as Die empties the ring; the pieces themselves live on and can
    // be checked afterwards.
    std::vector<WeaponUnit*> pieces = a->weaponControl->Units();
    int lost = 0;
    a->weaponControl->onLoseWeapon.Add([&](WeaponControl*) { ++lost; });
    a->Die();
    // The two pieces from the setup and the eight added ones each raise the event once, so
    // listeners hear of single pieces and not of the death as a whole.
    EXPECT_EQ(lost, 10);
    EXPECT_EQ(a->weaponControl->GetWeaponCount(), 0);
    for (WeaponUnit* piece : pieces) {
        EXPECT_TRUE(IsFlying(piece));
        // 5 is the speed of a piece knocked off in a clash; pieces dropped by a death may be
        // slower, but not faster.
        EXPECT_LE(HorizontalSpeed(piece), 5.0f);
    }
}

}  // namespace
