/*
 * Feeds hand-made SDL events to the pump and checks what arrives in the input state, the gamepad,
 * the text input and the outcome. The fixture gives the pump its window geometry and opens an
 * input frame; a test then fills an event, passes it through Send and reads the result. Tests that
 * span frames call BeginFrame between events, which ends the just-pressed state but keeps held
 * keys held. Gamepad and TextInput are reached through static calls, so their state outlives the
 * fixture and can carry over between tests. A parameterised suite checks the key mapping on its
 * own.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/Gamepad.h"
#include "platform/render/SdlEventPump.h"
#include "platform/render/SdlKeyMap.h"
#include "platform/render/TextInput.h"
#include "support/CaseName.h"

using namespace platform;

namespace {

struct KeyCase {
    SDL_Keycode sdl;
    KeyCode expected;
};

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, MapToEngineKeys) {
    EXPECT_EQ(KeyFromSdl(GetParam().sdl), GetParam().expected);
}

// Keypad Enter shares Return, and the Back key of Android devices acts as Escape. Caps Lock stands
// for keys without a counterpart, which must give None.
INSTANTIATE_TEST_SUITE_P(Cases, SdlKeys,
                         ::testing::Values(KeyCase{SDLK_a, KeyCode::A}, KeyCase{SDLK_z, KeyCode::Z},
                                           KeyCase{SDLK_0, KeyCode::Alpha0}, KeyCase{SDLK_9, KeyCode::Alpha9},
                                           KeyCase{SDLK_F12, KeyCode::F12},
                                           KeyCase{SDLK_UP, KeyCode::UpArrow},
                                           KeyCase{SDLK_KP_ENTER, KeyCode::Return},
                                           KeyCase{SDLK_AC_BACK, KeyCode::Escape},
                                           KeyCase{SDLK_CAPSLOCK, KeyCode::None}),
                         [](const auto& info) {
                             const auto& c = info.param;
                             return CaseName("Key", SDL_GetKeyName(c.sdl));
                         });

// Events built by hand: no video subsystem needed.
class SdlEventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two drawable pixels per point on each axis, then the drawable size in pixels. The
        // positions expected below are worked out from these four numbers.
        pump.SetGeometry(2, 2, 1080, 1920);  // a HiDPI window of 540x960 points
        input.BeginFrame();
    }
    void Send(const SDL_Event& e) { pump.Handle(e, input, outcome); }
    // SDL reports touches as fractions of the window measured from its upper left, so x and y run
    // from 0 to 1 and are not pixels.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    SdlEventPump pump;
    InputState input;
    // Takes what concerns the program rather than the input: focus changes and the request to
    // quit.
    PumpOutcome outcome;
};

TEST_F(SdlEventPumpTest, MouseIsInDrawablePixelsFromTheLowerLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 100;
    Send(e);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // Points are scaled by 2 and y is flipped against the drawable height: 10 becomes 20, and 100
    // from the top becomes 1920 - 200 = 1720 from the bottom.
    EXPECT_EQ(input.MousePosition(), glm::vec2(20, 1920 - 200));
}

TEST_F(SdlEventPumpTest, MouseEventsSynthesisedFromTouchAreIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL can report a touch a second time as a mouse press with this id. Taking both would count
    // one finger twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    Send(e);
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(SdlEventPumpTest, FingersGetSmallReusedIdsAndFlippedPositions) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f));
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    // x is 0.25 * 1080 = 270. y is 0.25 * 1920 = 480 from the top, which leaves 1440 from the
    // bottom.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(270, 1440));
    Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    input.BeginFrame();
    Send(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.9f));  // the freed id 0 is handed out again
    // The newest touch is read from the end of the list. Finger 42 is still down with id 1, so 0
    // is the lowest id free.
    EXPECT_EQ(input.GetTouch(input.TouchCount() - 1).fingerId, 0);
}

// A key or finger let go while another window has the focus may never send its release, so without
// this it would stay held.
TEST_F(SdlEventPumpTest, FocusLossReleasesEverythingHeld) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    Send(key);
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    EXPECT_FALSE(input.GetKey(KeyCode::W));
    EXPECT_FALSE(input.IsPrimaryPointerHeld());
    // The optional must hold a value before it is dereferenced, hence the assertion that stops the
    // test.
    ASSERT_TRUE(outcome.focused.has_value());
    EXPECT_FALSE(*outcome.focused);
}

TEST_F(SdlEventPumpTest, KeyRepeatsAreNotNewPresses) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_g;
    Send(key);
    input.BeginFrame();
    // SDL sends a held key again as SDL_KEYDOWN with repeat set. The press itself was in the
    // previous frame, so GetKeyDown must stay false in this one.
    key.key.repeat = 1;
    Send(key);
    EXPECT_TRUE(input.GetKey(KeyCode::G));
    EXPECT_FALSE(input.GetKeyDown(KeyCode::G));
}

TEST_F(SdlEventPumpTest, GamepadStickUpReadsPositive) {
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    axis.caxis.value = -32768;  // SDL: pushed away from the player
    Send(axis);
    // SDL's axis is negative upwards, so the sign is turned. The tolerance allows for a division
    // by 32767 as well as by 32768.
    EXPECT_NEAR(Gamepad::leftStick().y, 1, 1e-4);
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    axis.caxis.value = 16384;
    Send(axis);
    EXPECT_NEAR(Gamepad::leftStick().x, 0.5f, 1e-3);
    // No further axis event will centre a pad that is gone, so disconnecting must zero both axes;
    // y still stood at 1 here.
    Gamepad::SetConnected(false);
    EXPECT_EQ(Gamepad::leftStick(), Vector2(0));
}

TEST_F(SdlEventPumpTest, TypedTextIsCommittedAndCompositionTracked) {
    // The text state is static, so leftovers of an earlier test would show up in the checks below.
    TextInput::Clear();
    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    std::snprintf(edit.edit.text, sizeof edit.edit.text, "%s", "tuo");
    Send(edit);
    EXPECT_EQ(TextInput::composition(), "tuo");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "陀螺");
    Send(text);
    EXPECT_EQ(TextInput::TakeCommitted(), "陀螺");
    // Committing ends the composition, and taking the committed text empties it, so the second
    // take gets nothing.
    EXPECT_EQ(TextInput::composition(), "");
    EXPECT_EQ(TextInput::TakeCommitted(), "");
}

TEST_F(SdlEventPumpTest, CloseRequestIsReported) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(outcome.quit);
}

}  // namespace

namespace {

TEST_F(SdlEventPumpTest, TheWindowSystemsCloseButtonEndsTheGameLikeAQuit) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Send(close);
    EXPECT_TRUE(outcome.quit);
}

TEST_F(SdlEventPumpTest, ThePadsBackAndBButtonsAreEscapeAndOtherButtonsAreNot) {
    struct Press {
        Uint8 button;
        bool escape;
    };
    for (Press p : {Press{SDL_CONTROLLER_BUTTON_BACK, true}, Press{SDL_CONTROLLER_BUTTON_B, true},
                    Press{SDL_CONTROLLER_BUTTON_A, false}, Press{SDL_CONTROLLER_BUTTON_START, false}}) {
        // Press and release get a frame each, so GetKeyDown tells of this press alone and the key
        // is up again before the next button's turn.
        input.BeginFrame();
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = p.button;
        Send(e);
        EXPECT_EQ(input.GetKeyDown(KeyCode::Escape), p.escape) << int(p.button);
        e.type = SDL_CONTROLLERBUTTONUP;
        input.BeginFrame();
        Send(e);
        EXPECT_FALSE(input.GetKey(KeyCode::Escape)) << int(p.button);
    }
}

}  // namespace
