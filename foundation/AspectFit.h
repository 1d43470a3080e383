#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// The letterbox rule that the game's and the sketches' aspect cameras share: a screen wider
// than the design shape gets a centred band of the design's shape (bars at the sides, painted
// by a camera behind), a taller one shows the design's full width and more above and below.
class AspectFit {
public:
    // `design` is the design shape (width, height), `screen` the measured area's (width,
    // height), `halfHeight` the half-height seen on a screen of the design's shape. An empty
    // shape changes nothing.
    static void fit(engine::Camera& camera, engine::Vec2 design, engine::Vec2 screen, float halfHeight);
    // A camera that only clears, drawn before every other and seeing no layer, on a new root
    // object of the current scene named `name`.
    static engine::Ref<engine::Camera> createBarCamera(const char* name);
};
