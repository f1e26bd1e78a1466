/*
 * Checks how InputState turns injected key, mouse and touch events into answers for the current
 * frame. Each test takes the place of the window: BeginFrame opens a frame and drops the edges of
 * the one before, the Inject calls deliver events, and the getters are read before the next
 * BeginFrame. Edges last for one frame, whereas held keys, buttons and fingers carry over until
 * they are released. The last test goes through Input, whose state is shared by the whole process.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/InputState.h"

namespace platform {
namespace {

class InputStateTest : public ::testing::Test {
  protected:
    InputState input;
};

TEST_F(InputStateTest, KeyEdgesLastOneFrameAndHoldLastsUntilRelease) {
    input.BeginFrame();
    input.InjectKey(KeyCode::G, true);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::G));
    EXPECT_TRUE(input.GetKey(KeyCode::G));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::K));

    input.BeginFrame();
    // The key is already held, so a repeated down event makes no new edge.
    input.InjectKey(KeyCode::G, true);  // auto-repeat from the window
    EXPECT_FALSE(input.GetKeyDown(KeyCode::G));
    EXPECT_TRUE(input.GetKey(KeyCode::G));

    input.BeginFrame();
    input.InjectKey(KeyCode::G, false);
    EXPECT_TRUE(input.GetKeyUp(KeyCode::G));
    EXPECT_FALSE(input.GetKey(KeyCode::G));

    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::G));
    input.InjectKey(KeyCode::Escape, false);  // an up without a down
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
}

// Edges are recorded apart from the held state, so a tap that is over before the getters are read
// is still seen, although nothing is held any more.
TEST_F(InputStateTest, PressAndReleaseInsideOneFrameReportBothEdges) {
    input.BeginFrame();
    input.InjectKey(KeyCode::Space, true);
    input.InjectKey(KeyCode::Space, false);
    input.InjectMouseButton(0, true);
    input.InjectMouseButton(0, false);
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputStateTest, MouseButtonsAndPosition) {
    input.BeginFrame();
    input.SetMousePosition({10.0f, 20.0f});
    input.InjectMouseButton(1, true);
    // An index out of range is ignored on injection and reads as not held.
    input.InjectMouseButton(7, true);  // no such button
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButton(7));
    // Button 1 is down, but only button 0 or a touch counts as the primary pointer.
    EXPECT_FALSE(input.IsPrimaryPointerHeld());
    input.InjectMouseButton(0, true);
    EXPECT_TRUE(input.IsPrimaryPointerHeld());
    EXPECT_EQ(input.MousePosition(), glm::vec2(10.0f, 20.0f));
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
}

TEST_F(InputStateTest, TouchLifecycleAcrossFrames) {
    input.BeginFrame();
    // 4 is the finger's ID, while GetTouch takes a position in the list, so this touch is read at
    // index 0.
    input.InjectTouch(4, {100.0f, 200.0f}, TouchPhase::Began);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_TRUE(input.IsPrimaryPointerHeld());

    input.BeginFrame();
    // A finger with no event in the new frame turns from Began to Stationary.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectTouch(4, {110.0f, 200.0f}, TouchPhase::Moved);
    // Movement within a frame adds up: (10, 0) from the first event and (5, 5) from this one give
    // (15, 5). BeginFrame sets it back to zero.
    input.InjectTouch(4, {115.0f, 205.0f}, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(15.0f, 5.0f));

    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0.0f));
    input.InjectTouch(4, {115.0f, 205.0f}, TouchPhase::Ended);
    ASSERT_EQ(input.TouchCount(), 1) << "an ended touch is still reported in its last frame";
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch is still listed in this frame, but it no longer counts as held.
    EXPECT_FALSE(input.IsPrimaryPointerHeld());

    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    // Reading past the end of the list gives a touch with finger ID -1.
    EXPECT_EQ(input.GetTouch(0).fingerId, -1);
}

// Order follows the time of contact and not the ID, so finger 7 comes before finger 2.
TEST_F(InputStateTest, TouchesKeepTheOrderTheFingersWentDown) {
    input.BeginFrame();
    input.InjectTouch(7, {1.0f, 1.0f}, TouchPhase::Began);
    input.InjectTouch(2, {2.0f, 2.0f}, TouchPhase::Began);
    input.BeginFrame();
    input.InjectTouch(7, {1.0f, 1.0f}, TouchPhase::Ended);
    input.InjectTouch(2, {3.0f, 2.0f}, TouchPhase::Moved);
    // The ended finger keeps index 0 until the frame is over, so indices do not shift while it is
    // being read. Finger 2 moves up to index 0 only after the next BeginFrame.
    EXPECT_EQ(input.GetTouch(0).fingerId, 7);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 2);
    EXPECT_TRUE(input.IsPrimaryPointerHeld());
}

TEST_F(InputStateTest, TapInsideOneFrameAndLostEventsStayConsistent) {
    input.BeginFrame();
    input.InjectTouch(1, {5.0f, 5.0f}, TouchPhase::Began);
    input.InjectTouch(1, {6.0f, 5.0f}, TouchPhase::Moved);
    // A move in the frame of first contact must not hide Began, or the start of the touch would go
    // unnoticed. An end does replace it.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    input.InjectTouch(1, {6.0f, 5.0f}, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // The same finger going down again in this frame is a new touch.
    input.InjectTouch(1, {9.0f, 9.0f}, TouchPhase::Began);
    // The ended touch and the new one are listed side by side with the same finger ID. The next
    // BeginFrame removes just the ended one.
    EXPECT_EQ(input.TouchCount(), 2);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 1);

    // The unknown finger 3 adds nothing, while finger 5 is taken on as Began although its event
    // says Moved. With finger 1 still down that makes two touches.
    input.InjectTouch(3, {0.0f, 0.0f}, TouchPhase::Ended);  // end of a finger never seen
    input.InjectTouch(5, {1.0f, 1.0f}, TouchPhase::Moved);  // its Began was lost
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(1).fingerId, 5);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputStateTest, ReleaseAllLeavesNothingStuck) {
    input.BeginFrame();
    input.InjectKey(KeyCode::LeftArrow, true);
    input.InjectMouseButton(0, true);
    input.InjectTouch(1, {0.0f, 0.0f}, TouchPhase::Began);
    input.SetPointerOverUI(true);
    // Opens a new frame first, so the edges checked below come from ReleaseAll and not from the
    // presses above.
    input.BeginFrame();
    input.ReleaseAll();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::LeftArrow));
    EXPECT_FALSE(input.GetKey(KeyCode::LeftArrow));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // Touches end as Canceled instead of Ended, which lets a reader tell a forced release from a
    // lifted finger. They stay listed for this one frame.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(input.IsPrimaryPointerHeld());
    EXPECT_FALSE(input.IsPointerOverUI());
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.AnyKey());
}

TEST(KeyCode, NamesRoundTrip) {
    // Relies on key codes running from 0 without gaps and on Count coming last. A key without a
    // name of its own fails here.
    for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) {
        auto key = static_cast<KeyCode>(i);
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << i;
    }
    EXPECT_EQ(KeyCodeName(KeyCode::N), "N");
    EXPECT_EQ(KeyCodeName(KeyCode::UpArrow), "UpArrow");
    EXPECT_EQ(KeyCodeFromName("Nope"), std::nullopt);
}

TEST(Input, FacadeReadsTheSharedState) {
    Input::State().BeginFrame();
    Input::State().InjectKey(KeyCode::P, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::P));
    // The shared state outlives this test, so the key is released and the frame advanced to leave
    // nothing held for later tests.
    Input::State().ReleaseAll();
    Input::State().BeginFrame();
    EXPECT_FALSE(Input::GetKey(KeyCode::P));
}

}  // namespace
}  // namespace platform
