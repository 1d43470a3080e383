#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

// One element under a screen point: the object hit, its tag (the gesture filter skips "NoUI"),
// and what puts it above or below the other hits.
struct RaycastResult {
    Ref<GameObject> gameObject;
    std::string tag;
    float cameraDepth = 0;
    int sortingOrder = 0;
    int depth = 0;  // drawing order within its canvas: higher is on top
};

}  // namespace engine
