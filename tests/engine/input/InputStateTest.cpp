/*
 * Feeds keys, pointer and touches to the input system and checks what the game sees in each frame.
 * Events are queued, by the harness helpers or as SDL events, and take effect in the next step;
 * the static `Input` calls then describe that frame until another step. A press and release of the
 * same key or finger are spread over two frames, so neither is lost. Screen positions count from
 * the bottom left.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
// What the game saw of one key in each frame.
struct Seen {
    // The braces in the checks follow this order: down, held, up.
    bool down, held, up;
    bool operator==(const Seen&) const = default;
};
Seen seen(KeyCode k) { return {Input::getKeyDown(k), Input::getKey(k), Input::getKeyUp(k)}; }
}  // namespace

TEST(InputState, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    Harness h;
    h.keyDown(KeyCode::UpArrow);
    h.step();
    EXPECT_EQ(seen(KeyCode::UpArrow), (Seen{true, true, false}));
    // The number matters because the key queries also accept plain integers, as 323 and 276 below.
    EXPECT_EQ(int(KeyCode::UpArrow), 273);
    h.step();
    EXPECT_EQ(seen(KeyCode::UpArrow), (Seen{false, true, false}));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    h.keyUp(KeyCode::UpArrow);
    h.step();
    EXPECT_EQ(seen(KeyCode::UpArrow), (Seen{false, false, true}));
    h.step();
    EXPECT_EQ(seen(KeyCode::UpArrow), (Seen{false, false, false}));
}

TEST(InputState, APressAndReleaseInOneFrameAreSeenInTwoFrames) {
    Harness h;
    h.keyDown(KeyCode::Space);
    h.keyUp(KeyCode::Space);
    h.keyDown(KeyCode::LeftArrow);  // queued behind the release, so it waits with it
    h.step();
    EXPECT_EQ(seen(KeyCode::Space), (Seen{true, true, false}));
    EXPECT_EQ(seen(KeyCode::LeftArrow), (Seen{false, false, false}));
    // The second frame takes the held-back release of Space and then the press of the left arrow.
    h.step();
    EXPECT_EQ(seen(KeyCode::Space), (Seen{false, false, true}));
    EXPECT_EQ(seen(KeyCode::LeftArrow), (Seen{true, true, false}));
}

TEST(InputState, KeysOfAFrameAreListedInKeyCodeOrderWithThePrimaryButtonAsKey323) {
    Harness h;
    h.keyDown(KeyCode::RightArrow);
    h.keyDown(KeyCode::A);
    h.pointerDown({10, 10});
    h.keyDown(KeyCode::UpArrow);
    h.step();
    // The keys were pressed in another order (right, A, button, up), so the list must have been
    // sorted by code.
    EXPECT_EQ(Input::keysDown(), (std::vector<KeyCode>{KeyCode::A, KeyCode::UpArrow, KeyCode::RightArrow, KeyCode::Mouse0}));
    EXPECT_TRUE(Input::getKeyDown(323));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    h.keyUp(KeyCode::A);
    h.pointerUp({10, 10});
    h.step();
    EXPECT_EQ(Input::keysUp(), (std::vector<KeyCode>{KeyCode::A, KeyCode::Mouse0}));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_TRUE(Input::keysDown().empty());
}

TEST(InputState, ThePointerPressesWhereItIsAndWorldPointsGoThroughTheMainCamera) {
    Harness h(640, 1136);
    auto o = GameObject::create("Main Camera");
    o->setTag("MainCamera");
    // The camera stands away from the origin, so the world point lies 1.5 to the right and 3 above
    // it; a conversion that ignored the camera's position would fail.
    o->transform().setLocalPosition({-1, -1, -10});
    auto cam = o->addComponent<Camera>();
    cam->orthographicSize = 5;
    h.pointerDownWorld({0.5f, 2, 0});
    h.step();
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    Vec3 world = cam->screenToWorldPoint(Input::mousePosition());
    EXPECT_NEAR(world.x, 0.5f, 1e-3f);
    EXPECT_NEAR(world.y, 2, 1e-3f);
    h.pointerMove({100, 200});
    h.step();
    EXPECT_TRUE(Input::getMouseButton(0));
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vec3{100, 200, 0}));
}

TEST(InputState, SdlEventsBecomeEngineCodesAndBottomLeftPixels) {
    Harness h(200, 100);
    auto& input = h.app().input();
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // One event structure is reused for three keys; only the symbol and later the repeat flag
    // change.
    e.key.keysym.sym = SDLK_LEFT;
    input.handleSdlEvent(e);
    e.key.keysym.sym = SDLK_b;
    input.handleSdlEvent(e);
    e.key.repeat = 1;  // a held key's repeats are not presses
    e.key.keysym.sym = SDLK_c;
    input.handleSdlEvent(e);
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 30;
    m.button.y = 10;  // window points run top-down
    input.handleSdlEvent(m);
    h.step();
    EXPECT_TRUE(Input::getKeyDown(276));
    EXPECT_TRUE(Input::getKeyDown(KeyCode::B));
    EXPECT_FALSE(Input::getKey(KeyCode::C));
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    // The window is 100 high, so 10 from the top becomes 90 from the bottom.
    EXPECT_EQ(Input::mousePosition(), (Vec3{30, 90, 0}));
    // Fingers come as fractions of the window.
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL's finger number is not passed on: the first finger is reported as 0.
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.25f;
    input.handleSdlEvent(f);
    h.step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    // A quarter of 200 is 50 across; a quarter of 100 down from the top leaves 75 from the bottom.
    EXPECT_EQ(Input::getTouch(0).position, (Vec2{50, 75}));
    // Losing the focus lets go of everything held.
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No release was sent for the key, the button or the finger, so the focus loss alone must end
    // them. The touch ends as canceled, not as ended.
    input.handleSdlEvent(w);
    h.step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputState, ATouchBeginsStaysMovesEndsAndGoes) {
    Harness h;
    // Touch counts as supported only once a touch has been seen.
    EXPECT_FALSE(Input::touchSupported());
    h.touchDown(0, {100, 100});
    h.step();
    EXPECT_TRUE(Input::touchSupported());
    struct Frame {
        std::function<void()> act;
        TouchPhase phase;
        Vec2 position;
    };
    // Each row gives an action to queue, then the phase and position expected after one step. Rows
    // depend on the ones before them, so their order matters.
    std::vector<Frame> frames = {
        {[] {}, TouchPhase::Stationary, {100, 100}},
        {[&] { h.touchMove(0, {110, 90}); }, TouchPhase::Moved, {110, 90}},
        {[] {}, TouchPhase::Stationary, {110, 90}},
        {[&] { h.touchUp(0, {112, 90}); }, TouchPhase::Ended, {112, 90}},
    };
    // Read before the loop, whose first step already turns the phase to stationary.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    for (auto& f : frames) {
        f.act();
        h.step();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::getTouch(0).phase, f.phase);
        EXPECT_EQ(Input::getTouch(0).position, f.position);
    }
    // The change since the previous frame: from x = 110 to 112.
    EXPECT_EQ(Input::getTouch(0).deltaPosition, (Vec2{2, 0}));
    // An ended touch is still listed in its last frame and disappears in the next.
    h.step();
    EXPECT_EQ(Input::touchCount(), 0);
    // A tap shorter than a frame still shows its beginning before its end.
    h.touchDown(1, {5, 5});
    h.touchUp(1, {5, 5});
    h.step();
    // `getTouch` takes a place in the list, not a finger number: finger 1 is at 0 here.
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    h.step();
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
}
