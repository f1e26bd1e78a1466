/*
 * Drives rumble through a virtual SDL controller and counts the calls that reach its motors. The
 * fixture attaches and opens the pad, and RecordRumble stores each call in the fixture's Motors.
 * One test hands the pad to GamepadRumble directly; the other lets SdlEventPump do so from added
 * and removed events. The pad in use is static state, so it is cleared after each test.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/InputState.h"
#include "platform/render/Gamepad.h"
#include "platform/render/GamepadRumble.h"
#include "platform/render/SdlEventPump.h"

namespace {

struct Motors {
    int calls = 0;
    Uint16 low = 0, high = 0;
};

// SDL calls this with the userdata set in the descriptor, the fixture's motors; returning 0
// reports success.
int RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    auto* motors = static_cast<Motors*>(userdata);
    ++motors->calls;
    motors->low = low;
    motors->high = high;
    return 0;
}

// A pad made up inside SDL, whose motors are a function of ours.
class GamepadRumbleTest : public ::testing::Test {
  protected:
    // A skip returns from here but TearDown still runs, so the initial null controller and -1
    // device tell it what was never made.
    void SetUp() override {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no controller subsystem";
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = &motors;
        desc.Rumble = RecordRumble;
        _device = SDL_JoystickAttachVirtualEx(&desc);
        if (_device < 0) GTEST_SKIP() << "no virtual pads: " << SDL_GetError();
        controller = SDL_GameControllerOpen(_device);
        if (!controller) GTEST_SKIP() << "the virtual pad is no controller: " << SDL_GetError();
    }
    void TearDown() override {
        // The static pointer is dropped before the pad is closed, so nothing is left holding a
        // closed controller.
        platform::GamepadRumble::SetController(nullptr);
        platform::Gamepad::SetConnected(false);
        if (controller) SDL_GameControllerClose(controller);
        if (_device >= 0) SDL_JoystickDetachVirtual(_device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    Motors motors;
    SDL_GameController* controller = nullptr;
    int _device = -1;
};

TEST_F(GamepadRumbleTest, APopRumblesTheConnectedPadOnlyWhileOneIsConnected) {
    platform::GamepadRumble rumble;
    EXPECT_TRUE(rumble.Init());
    rumble.Pop();
    EXPECT_EQ(motors.calls, 0) << "no pad handed over yet";
    platform::GamepadRumble::SetController(controller);
    rumble.Pop();
    ASSERT_EQ(motors.calls, 1);
    EXPECT_EQ(motors.low, platform::GamepadRumble::kLowFrequency);
    EXPECT_EQ(motors.high, platform::GamepadRumble::kHighFrequency);
    platform::GamepadRumble::SetController(nullptr);
    rumble.Pop();
    EXPECT_EQ(motors.calls, 1) << "a pad that went away is left alone";
}

TEST_F(GamepadRumbleTest, TheEventPumpHandsOverThePadItOpensAndTakesItBack) {
    platform::GamepadRumble rumble;
    platform::InputState input;
    platform::PumpOutcome outcome;
    {
        platform::SdlEventPump pump;
        SDL_Event added{};
        added.type = SDL_CONTROLLERDEVICEADDED;
        // An added event carries a device index, while the removed event below carries an instance
        // id.
        added.cdevice.which = _device;
        pump.Handle(added, input, outcome);
        rumble.Pop();
        EXPECT_EQ(motors.calls, 1) << "the pad the pump opened rumbles";

        SDL_Event removed{};
        removed.type = SDL_CONTROLLERDEVICEREMOVED;
        // The fixture's own handle gives the id. SDL counts opens, so this handle stays valid when
        // the pump closes its own.
        removed.cdevice.which = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        pump.Handle(removed, input, outcome);
        rumble.Pop();
        EXPECT_EQ(motors.calls, 1) << "unplugged: nothing";
        // Plugged in again so that the pump goes out of scope still holding an open pad, which its
        // destructor must take back.
        pump.Handle(added, input, outcome);
    }
    rumble.Pop();
    EXPECT_EQ(motors.calls, 1) << "a pump that is gone closed its pad and took it back";
}

}  // namespace
