#pragma once
#include "engine/core/Component.h"

namespace engine {

class Camera;
class GameObject;

// Where the scene's camera keeps to the design's shape inside a wider window (a band with bars
// beside it), a dialog and the veil behind it still cover the whole window: a camera of the
// scene's own over the whole window draws the canvases given to it, after everything else.
class WindowCamera {
public:
    // The layer that only the window camera draws.
    static constexpr int LAYER = 30;
    // Points the canvases under `root` at the window camera (made on first use in the scene).
    static void cover(const Ref<GameObject>& root);
    // The camera `cover` uses now.
    static Ref<Camera> current();
};

}  // namespace engine
