#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace Quillory {

// Fits the world seen by the main camera to the screen: `size` (half the visible height on a
// screen of the design shape) keeps the design's width in view. A screen wider than the
// design gets a centred viewport, and a second camera behind it paints the bars at the sides
// in `backgroundColor`; a taller screen shows more world above and below.
class AspectCamera : public engine::Component {
public:
    float size = 3;
    engine::Vec2 aspect{9, 16};
    engine::Color32 backgroundColor{0, 0, 0, 255};
    float aspectRate = 0;

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Camera> _backgroundCamera;

    // Viewport and half-height for the current screen; runs at start and every frame.
    void updateScreenRate();

    void loadProperties(const nlohmann::json& props, const engine::LoadContext& context) override;

protected:
    void start() override;
    void update() override;

private:
    void createBackgroundCamera();
};

}  // namespace Quillory
