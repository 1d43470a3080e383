#pragma once
#include "engine/core/System.h"

namespace engine {

// Lays out every canvas once a frame, in the layout phase after the updates and tweens, also
// in frames that are not drawn (headless tests), so rectangles and world positions are current
// for late updates; the drawing uses that same layout.
class CanvasUpdateSystem : public System {
public:
    // Joins the frame loop on first use.
    static void ensure();
    void layout() override;
};

}  // namespace engine
