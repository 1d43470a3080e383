#pragma once

namespace engine {

class RectTransform;

// The sizes an element offers to the layout along an axis (0 horizontal, 1 vertical): from
// its layout element if it sets them, else from its own layout group, else from what it
// shows (a text's extent); an element that offers nothing keeps its current size.
class LayoutUtility {
public:
    static float minSize(RectTransform& rect, int axis);
    static float preferredSize(RectTransform& rect, int axis);
    static float flexibleSize(RectTransform& rect, int axis);
    static bool ignored(RectTransform& rect);
};

}  // namespace engine
