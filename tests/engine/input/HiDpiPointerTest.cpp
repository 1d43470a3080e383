#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

using namespace engine;

// A real window (SDL's offscreen video driver, so no display is needed) resized to another
// shape: the drawing surface follows the window's pixels, and a pointer event at a window
// point lands on the pixel under it, also on the bars beside a letterboxed camera.
TEST(HiDpiPointer, PointerEventsMapToDrawingPixelsAfterAResize) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        RenderSystem render;
        InputSystem input;
        ASSERT_TRUE(render.device().openWindow("test", 360, 640, false));
        EXPECT_EQ(Screen::width(), render.device().width());
        SDL_SetWindowSize(render.device().window(), 480, 360);
        render.device().refreshSize();
        Vec2 scale = render.device().pixelsPerPoint();
        EXPECT_EQ(Screen::width(), int(480 * scale.x));
        EXPECT_EQ(Screen::height(), int(360 * scale.y));

        auto o = GameObject::create("Main Camera");
        auto cam = o->addComponent<Camera>();
        cam->orthographicSize = 5;
        float r = (360.f / 480.f) / (16.f / 9.f);
        cam->rect = {(1 - r) / 2, 0, r, 1};

        SDL_Event m{};
        m.type = SDL_MOUSEMOTION;
        m.motion.x = 240;  // the window's centre, in points
        m.motion.y = 180;
        input.handleSdlEvent(m);
        input.beginFrame();
        Vec3 p = Input::mousePosition();
        EXPECT_NEAR(p.x, Screen::width() / 2.f, 1e-3f);
        EXPECT_NEAR(p.y, Screen::height() / 2.f, 1e-3f);
        Vec3 world = cam->screenToWorldPoint(p);
        EXPECT_NEAR(world.x, 0, 1e-3f);
        EXPECT_NEAR(world.y, 0, 1e-3f);

        m.motion.x = 5;  // on the left bar
        m.motion.y = 0;
        input.handleSdlEvent(m);
        input.beginFrame();
        Vec3 v = cam->screenToViewportPoint(Input::mousePosition());
        EXPECT_LT(v.x, 0);
        EXPECT_NEAR(v.y, 1, 1e-3f);
        World::get().clear();
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
