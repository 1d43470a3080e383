/*
 * Drags a pointer across a scene holding a ScrollCamera and checks where the camera goes. The drag
 * begins through the gesture that GestureManager posts, so both components are built, and
 * activate() must come first or the camera stays put. Each move shifts the camera the opposite way
 * within the given limits, and a release lets it glide on until its velocity fades.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/NotificationCenter.h"
#include "engine/render/Camera.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/testing/Harness.h"
#include "puzzle/ScrollCamera.h"

using namespace engine;
using Quillory::ScrollCamera;
using nlohmann::json;

namespace {
// The orthographic size of 5 makes the view 10 world units high, the figure behind the distances
// expected below.
struct Rig {
    Harness h;
    Ref<ScrollCamera> scroll;
    Ref<GameObject> camera;
    Rig() {
        json cam = {{"name", "Main Camera"},
                    {"tag", "MainCamera"},
                    {"transform", {{"position", {0, 0, -10}}}},
                    {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5}}, {{"type", "ScrollCamera"}}})}};
        json manager = {{"name", "GESTURE"}, {"components", json::array({{{"type", "GestureManager"}}})}};
        LayoutBuilder::buildAll(json::array({cam, manager}), {});
        camera = h.find("Main Camera");
        scroll = camera->getComponent<ScrollCamera>();
        h.step();
    }
};
}  // namespace

TEST(ScrollCamera, InactiveItDoesNothing) {
    Rig r;
    r.h.drag({320, 568}, {100, 568}, 5);
    r.h.step(10);
    EXPECT_FLOAT_EQ(r.camera->transform().position().x, 0);
    EXPECT_FALSE(r.scroll->is_active);
    EXPECT_FLOAT_EQ(r.scroll->maxX, 9999);
    EXPECT_FLOAT_EQ(r.scroll->minX, -9999);
}

TEST(ScrollCamera, ADragSlidesTheCameraAgainstTheFingerAndFlings) {
    Rig r;
    r.scroll->activate(-3, 3);
    // A touch on empty space posts a gesture, which starts the drag.
    r.h.pointerDown({320, 568});
    r.h.step();
    EXPECT_TRUE(r.scroll->isDragging);
    r.h.pointerMove({320 - 64, 568});
    r.h.step();
    // A tenth of the viewport to the left: the camera goes 2 x 5 x 0.1 to the right.
    EXPECT_NEAR(r.scroll->dragVelocity.x, 0.95f, 1e-4);
    EXPECT_NEAR(r.camera->transform().position().x, 1.0, 1e-4);
    r.h.pointerUp({320 - 64, 568});
    r.h.step();
    EXPECT_FALSE(r.scroll->isDragging);
    float afterRelease = r.camera->transform().position().x;
    EXPECT_GT(afterRelease, 1.0f);
    // Enough frames for the glide to die out, so both the limit and the final velocity can be
    // checked.
    r.h.step(200);
    EXPECT_LE(r.camera->transform().position().x, 3.0f) << "held to the limits";
    EXPECT_NEAR(r.scroll->dragVelocity.x, 0, 1e-3);
}

TEST(ScrollCamera, StaysWithinItsLimits) {
    Rig r;
    r.scroll->activate(-0.5f, 0.5f);
    r.h.pointerDown({320, 568});
    r.h.step();
    // Half the 640 pixel width asks for 10 x 0.5 = 5 units, cut to the limit of 0.5. The full
    // sweep back asks for 10 the other way and stops at -0.5.
    r.h.pointerMove({0, 568});
    r.h.step();
    EXPECT_FLOAT_EQ(r.camera->transform().position().x, 0.5f);
    r.h.pointerMove({640, 568});
    r.h.step();
    EXPECT_FLOAT_EQ(r.camera->transform().position().x, -0.5f);
}
