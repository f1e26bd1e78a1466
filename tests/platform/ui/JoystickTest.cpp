/*
 * Checks how keys, a gamepad stick, touches and a deflection set by code become one joystick
 * direction. The mappings FromKeys and FromStick are tested alone, without a world. The fixture's
 * tests put events into the shared input state, call Poll, which also takes the pad's values, and
 * read the direction only after that. A frame that injects events opens with input.BeginFrame().
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Joystick.h"
#include "support/CaseName.h"

using namespace platform;

namespace {

struct KeyCase {
    bool up, down, left, right;
    Vector2 expected;
};

class KeyMapping : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesTheDirectionOnTheUnitCircle) {
    const KeyCase& c = GetParam();
    Vector2 v = Joystick::FromKeys(c.up, c.down, c.left, c.right);
    EXPECT_NEAR(v.x, c.expected.x, 1e-5);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5);
}

// Each component of a unit vector at 45 degrees is 1/sqrt(2), so a diagonal is no longer than a
// straight direction.
const float kDiag = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyMapping,
    ::testing::Values(KeyCase{true, false, false, false, {0, 1}}, KeyCase{false, true, false, false, {0, -1}},
                      KeyCase{false, false, false, true, {1, 0}},
                      KeyCase{true, false, false, true, {kDiag, kDiag}},
                      KeyCase{false, true, true, false, {-kDiag, -kDiag}},
                      KeyCase{true, true, false, false, {0, 0}}, KeyCase{false, false, true, true, {0, 0}}),
    [](const auto& info) {
        const auto& c = info.param;
        return CaseName(c.up ? "Up" : "", c.down ? "Down" : "", c.left ? "Left" : "", c.right ? "Right" : "");
    });

TEST(GamepadMapping, DeadZoneAndRescale) {
    // The length of (0.1, 0.05) is about 0.11, inside the dead zone of 0.15, so the result is
    // exactly zero.
    EXPECT_EQ(Joystick::FromStick({0.1f, 0.05f}, 0.15f), Vector2(0));
    Vector2 full = Joystick::FromStick({1, 0}, 0.15f);
    EXPECT_NEAR(full.x, 1, 1e-5);
    // 0.575 is halfway between the dead zone and full deflection: (0.575 - 0.15) / (1 - 0.15) =
    // 0.5.
    Vector2 half = Joystick::FromStick({0, 0.575f}, 0.15f);
    EXPECT_NEAR(half.y, 0.5f, 1e-4);
    EXPECT_NEAR(half.x, 0, 1e-6);
}

class JoystickTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        stick = Element("Joystick", nullptr, {0, 0}, {0, 0})->gameObject().AddComponent<Joystick>();
        // With a radius of 100, a thumb moved by 50 gives a deflection of 0.5.
        stick->radius = 100;
    }
    void Poll() { stick->Poll(input, pad, padConnected); }
    Joystick* stick = nullptr;
    Vector2 pad{0, 0};
    bool padConnected = false;
};

TEST_F(JoystickTest, KeyboardSteersAndReleasingReturnsToRest) {
    input.BeginFrame();
    input.InjectKey(KeyCode::W, true);
    input.InjectKey(KeyCode::RightArrow, true);
    Poll();
    EXPECT_NEAR(stick->Horizontal(), kDiag, 1e-5);
    EXPECT_NEAR(stick->Vertical(), kDiag, 1e-5);
    input.BeginFrame();
    input.InjectKey(KeyCode::W, false);
    input.InjectKey(KeyCode::RightArrow, false);
    Poll();
    EXPECT_EQ(stick->Direction(), Vector2(0));
}

TEST_F(JoystickTest, GamepadUpIsStickUp) {
    padConnected = true;
    pad = {0, 1};
    Poll();
    EXPECT_NEAR(stick->Vertical(), 1, 1e-5);
    // The pad vector still holds {0, 1}, so the connected flag alone must bring the stick back to
    // rest.
    padConnected = false;
    Poll();
    EXPECT_EQ(stick->Direction(), Vector2(0));
}

TEST_F(JoystickTest, TouchInTheLowerPartGrabsTheStickUnderTheThumb) {
    input.BeginFrame();
    input.InjectTouch(0, {200, 300}, TouchPhase::Began);
    Poll();
    EXPECT_TRUE(stick->heldByPointer());
    // The stick's centre is put where the touch began, so a press without movement gives no
    // direction.
    EXPECT_EQ(stick->Direction(), Vector2(0));
    input.BeginFrame();
    input.InjectTouch(0, {250, 300}, TouchPhase::Moved);
    Poll();
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4);
    input.BeginFrame();
    input.InjectTouch(0, {200, 500}, TouchPhase::Moved);  // beyond the radius: full deflection
    Poll();
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4);
    input.BeginFrame();
    input.InjectTouch(0, {200, 500}, TouchPhase::Ended);
    Poll();
    EXPECT_FALSE(stick->heldByPointer());
    EXPECT_EQ(stick->Direction(), Vector2(0));
}

TEST_F(JoystickTest, TouchesHighUpOrOnButtonsAreLeftAlone) {
    Box("Button", nullptr, {0, -500}, {200, 100});  // centred at screen (360, 140)
    input.BeginFrame();
    input.InjectTouch(0, {360, 140}, TouchPhase::Began);
    // This touch misses the button but lies high on the screen, as y grows upwards; the first one
    // is low enough but lies on the button.
    input.InjectTouch(1, {100, 1100}, TouchPhase::Began);
    Poll();
    EXPECT_FALSE(stick->heldByPointer());
}

TEST_F(JoystickTest, SyntheticDeflectionStaysWhileNoDeviceActs) {
    // The vector has length 3 and is cut to {0, 1}. The Poll that follows finds no device active
    // and must leave it alone.
    stick->SetDeflection({0, 3});
    Poll();
    EXPECT_NEAR(stick->Vertical(), 1, 1e-5) << "cut back to the unit circle and kept";
    input.BeginFrame();
    input.InjectKey(KeyCode::A, true);
    Poll();
    EXPECT_NEAR(stick->Horizontal(), -1, 1e-5) << "a device takes over";
}

TEST_F(JoystickTest, BackgroundAppearsWhereThePressWas) {
    RectTransform* bg = Element("Background", nullptr, {0, 0}, {200, 200});
    RectTransform* knob = Element("Handle", &bg->transform(), {0, 0}, {80, 80});
    stick->background = bg;
    stick->handle = knob;
    Poll();
    EXPECT_FALSE(bg->gameObject().activeSelf());
    input.BeginFrame();
    input.InjectTouch(0, {200, 300}, TouchPhase::Began);
    Poll();
    ASSERT_TRUE(bg->gameObject().activeSelf());
    EXPECT_NEAR(bg->canvasRect().center().x, 200, 1e-3);
    EXPECT_NEAR(bg->canvasRect().center().y, 300, 1e-3);
    input.BeginFrame();
    input.InjectTouch(0, {260, 300}, TouchPhase::Moved);
    Poll();
    // The knob's position is relative to the background's centre, so it equals the 60 units moved
    // since the press, which is inside the radius.
    EXPECT_NEAR(knob->anchoredPosition.x, 60, 1e-3);
}

}  // namespace
