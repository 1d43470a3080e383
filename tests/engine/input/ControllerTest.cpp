// Game controllers through SDL's own virtual controller: plugged in while the game runs, its
// buttons and stick come to the game as the Pad key codes, and unplugged it leaves nothing held.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
struct VirtualPad {
    int index = -1;
    SDL_Joystick* joystick = nullptr;
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
        desc.name = "Test Pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) joystick = SDL_JoystickOpen(index);
    }
    ~VirtualPad() { unplug(); }
    void unplug() {
        if (joystick) SDL_JoystickClose(joystick);
        joystick = nullptr;
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(joystick, a, Sint16(value)); }
};
}  // namespace

TEST(Controller, APadPluggedInWhilePlayingSendsItsButtonsAndStickAsPadKeys) {
    Harness h;
    ASSERT_TRUE(h.app().input().enableControllers());
    h.step();
    EXPECT_EQ(h.app().input().controllerCount(), 0);
    VirtualPad pad;
    ASSERT_GE(pad.index, 0) << SDL_GetError();
    h.step(2);
    ASSERT_EQ(h.app().input().controllerCount(), 1);

    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::PadA));
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    h.step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::PadA));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::PadB));
    pad.button(SDL_CONTROLLER_BUTTON_B, false);
    h.step();

    // The stick counts past half-way, and holds until it is back under a third.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    h.step();
    EXPECT_FALSE(Input::getKey(KeyCode::PadRight));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::PadRight));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
    h.step();
    EXPECT_TRUE(Input::getKey(KeyCode::PadRight));
    // With the D-pad on the same side as well, only letting go of both releases it.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    h.step();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    h.step();
    EXPECT_TRUE(Input::getKey(KeyCode::PadRight));
    EXPECT_FALSE(Input::getKeyUp(KeyCode::PadRight));
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    h.step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::PadRight));
    // Up on the stick is SDL's negative y.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);
    h.step();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::PadUp));

    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    h.step();
    EXPECT_TRUE(Input::getKey(KeyCode::PadLeftShoulder));
    pad.unplug();
    h.step(2);
    EXPECT_EQ(h.app().input().controllerCount(), 0);
    EXPECT_FALSE(Input::getKey(KeyCode::PadLeftShoulder)) << "an unplugged pad holds nothing";
    EXPECT_FALSE(Input::getKey(KeyCode::PadUp));
}
