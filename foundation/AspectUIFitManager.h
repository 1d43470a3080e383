#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Quillory {

// Fits a screen's interface to a safe area taller than the design shape: elements pinned to
// the top and bottom edges move apart by the extra height, and the growing elements take it.
// On other screens everything keeps its layout. Fits at start and whenever the main camera's
// aspect changes.
class AspectUIFitManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> topDirection, bottomDirection, height;
    std::vector<engine::Vec2> topDefault, bottomDefault, sizeDefault;
    engine::Vec2 aspect{640, 1136};
    float aspectRate = 0;
    engine::Ref<engine::Camera> _camera;
    float cameraAspect = 0;

    void fit();

    void loadProperties(const nlohmann::json& props, const engine::LoadContext& context) override;

protected:
    void start() override;
    void update() override;
};

}  // namespace Quillory
