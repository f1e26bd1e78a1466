// The player's control: stick to heading and move, finger to stance.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CombatFixture.h"
#include "combat/PlayerGyro.h"
#include "support/CaseName.h"

namespace {

// Checks how the player's input becomes heading, movement and stance. The fixture adds the control
// to a spawned top, replaces its pointer source with a value the tests can set, and creates a
// joystick that the control does not know until InitControl runs. From then on the stick's
// direction turns the root and moves the top, while the pointer decides between attack and
// defence. Input set by a test takes effect in the next step, so the tests run at least one before
// they look.
class PlayerControlTest : public CombatFixture {
  protected:
    void SetUp() override {
        CombatFixture::SetUp();
        gyro = SpawnGyro(Vector3(0, 0, 0));
        control = gyro->gameObject().AddComponent<PlayerGyro>();
        // The lambda returns the fixture's pointer as it is at the time of the call, so a test
        // changes the input by assigning to that member. It captures this and must not be called
        // after the fixture is gone.
        control->readPointer = [this] { return pointer; };
        stick = GameObject::Create("joystick")->AddComponent<platform::Joystick>();
        Steps(1);  // the control starts before it steers
    }
    float Heading() const { return gyro->root->eulerAngles().y; }
    // Drops the height, so that a top settling on the ground does not count as movement.
    Vector3 Flat(const Vector3& v) const { return Vector3(v.x, 0, v.z); }

    Gyro* gyro = nullptr;
    PlayerGyro* control = nullptr;
    platform::Joystick* stick = nullptr;
    PlayerPointer pointer;
};

TEST_F(PlayerControlTest, TakesTheNamePlayer) {
    EXPECT_EQ(gyro->gameObject().name(), "Player");
}

TEST_F(PlayerControlTest, FindsTheScenesStickOnlyWhenNoneIsSet) {
    EXPECT_EQ(control->GetJoystick(), nullptr);
    control->InitControl();
    EXPECT_EQ(control->GetJoystick(), stick);
    auto* other = GameObject::Create("other")->AddComponent<platform::Joystick>();
    control->SetJoystick(other);
    // The second call must keep the stick that was set by hand, although the scene still holds the
    // one from the fixture.
    control->InitControl();
    EXPECT_EQ(control->GetJoystick(), other);
}

// Yaw 0 points along +z and grows towards +x, so the angle is atan2(h, v): (1, 0) gives 90 and
// (0.5, 0.5) gives 45.
struct StickCase {
    float h, v, yaw;
};

class StickHeadingTest : public PlayerControlTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(StickHeadingTest, TurnsTheRootToTheStick) {
    control->InitControl();
    stick->SetDeflection(Vector2(GetParam().h, GetParam().v));
    Steps(1);
    // DeltaAngle compares around the circle, so a heading reported as 360 or -90 still matches 0
    // or 270.
    EXPECT_NEAR(std::fabs(math::DeltaAngle(Heading(), GetParam().yaw)), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, StickHeadingTest,
                         ::testing::Values(StickCase{0, 1, 0}, StickCase{1, 0, 90}, StickCase{0, -1, 180},
                                           StickCase{-1, 0, 270}, StickCase{0.5f, 0.5f, 45}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Yaw", c.yaw);
                         });

TEST_F(PlayerControlTest, MovesAtFullSpeedOnlyWhileThePushedStickIsAllowedToSteer) {
    control->InitControl();
    stick->SetDeflection(Vector2(0.2f, 0));  // a light push moves at full speed too
    Vector3 start = gyro->transform().position();
    Steps(10);
    EXPECT_NEAR(glm::length(Flat(gyro->transform().position() - start)), 0, 1e-3f);  // countdown not over

    gyro->controlEnabled = true;
    start = gyro->transform().position();
    Steps(10);
    const Vector3 moved = Flat(gyro->transform().position() - start);
    // 0.8 units is the full speed of 4 over ten steps; if the speed followed the deflection of
    // 0.2, the top would cover just 0.16.
    EXPECT_NEAR(moved.x, 10 * 4.0f * 0.02f, 1e-3f);
    EXPECT_NEAR(moved.z, 0, 1e-3f);
}

TEST_F(PlayerControlTest, ReleasingTheStickStopsAndKeepsTheHeading) {
    control->InitControl();
    gyro->controlEnabled = true;
    // Pointer and stick are separate inputs here: the stick alone steers and the pointer alone
    // sets the stance, so both must be set, and later both released.
    pointer.primaryHeld = true;
    stick->SetDeflection(Vector2(1, 0));
    Steps(5);
    EXPECT_FALSE(gyro->weaponControl->IsDefending());
    stick->Release();
    pointer.primaryHeld = false;
    // One step lets the control see the release before the resting position is taken.
    Steps(1);
    const Vector3 at = gyro->transform().position();
    Steps(5);
    EXPECT_NEAR(std::fabs(math::DeltaAngle(Heading(), 90)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(Flat(gyro->transform().position() - at)), 0, 1e-3f);
    EXPECT_TRUE(gyro->weaponControl->IsDefending());
}

// One combination of input and the stance it must lead to. Being over the UI matters only without
// a joystick: StickHeldOverUI attacks, but TouchOnAButton defends. A held pointer with no touches
// is a mouse.
struct PointerCase {
    const char* name;
    bool joystick;
    bool held;
    int touches;
    bool overUI;
    bool defend;
};

class StanceFromPointerTest : public PlayerControlTest, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(StanceFromPointerTest, AttacksWhileAFingerIsDown) {
    const PointerCase& c = GetParam();
    // Without InitControl the control has no joystick, even though one exists in the scene, and
    // takes the path for plain touches.
    if (c.joystick) control->InitControl();
    pointer = PlayerPointer{c.held, c.touches, c.overUI};
    // Before the countdown too: touching already readies the ring.
    Steps(1);
    EXPECT_EQ(gyro->weaponControl->IsDefending(), c.defend);
}

INSTANTIATE_TEST_SUITE_P(Pointers, StanceFromPointerTest,
                         ::testing::Values(PointerCase{"StickHeld", true, true, 1, false, false},
                                           PointerCase{"StickReleased", true, false, 0, false, true},
                                           PointerCase{"StickHeldOverUI", true, true, 1, true, false},
                                           PointerCase{"TouchHeld", false, true, 1, false, false},
                                           PointerCase{"TouchOnAButton", false, true, 1, true, true},
                                           PointerCase{"MouseHeld", false, true, 0, false, false},
                                           PointerCase{"NothingDown", false, false, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControlTest, ReadsTheEngineInputByDefault) {
    auto* plain = SpawnGyro(Vector3(30, 0, 0))->gameObject().AddComponent<PlayerGyro>();
    ASSERT_TRUE(static_cast<bool>(plain->readPointer));
    // The engine's input state is shared, so it is released first; otherwise the result would
    // depend on what ran before.
    platform::Input::State().ReleaseAll();
    EXPECT_FALSE(plain->readPointer().primaryHeld);
}

}  // namespace
