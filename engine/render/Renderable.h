#pragma once
#include "engine/core/Component.h"

namespace engine {

class RenderContext;

// A component that draws into world space through the cameras. Within a camera, renderables
// draw by ascending sorting order; ties keep hierarchy order.
class Renderable : public Component {
public:
    using Family = Renderable;
    int sortingOrder = 0;
    virtual void draw(RenderContext& context) = 0;

protected:
    Renderable() { joinFamily(this); }
};

}  // namespace engine
