#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Quillory {

// Eases the camera toward a target size and position, at most 3 units a second each, landing
// exactly on them. A target of 0 (size) or (0, 0) (position) means none.
class AspectCameraMover : public engine::Component {
public:
    float _toSize = 0;
    engine::Vec2 _toPos{0, 0};

    void animateSize(float to) { _toSize = to; }
    void animatePos(engine::Vec2 to) { _toPos = to; }

protected:
    void update() override;
};

}  // namespace Quillory
