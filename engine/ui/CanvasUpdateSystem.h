#pragma once
#include "engine/core/System.h"

namespace engine {

// Lays out every canvas once a frame after the updates, also in frames that are not drawn
// (headless tests), so rectangles and world positions are current for late updates.
class CanvasUpdateSystem : public System {
public:
    // Joins the frame loop on first use.
    static void ensure();
    void afterUpdate() override;
};

}  // namespace engine
