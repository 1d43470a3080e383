#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Quillory {

// Decides what a touch hit and tells the game on the channel "onGesture": an object under
// the finger (through its 2-D collider), reported one frame after the touch, or empty space,
// reported at once. Touches that land on the interface are ignored, except on elements
// tagged "NoUI".
class GestureManager : public engine::Component {
public:
    enum TYPE { SINGLE = 0, DOUBLE = 1, HOLD = 2 };

    // Seconds a touched object waits before it is reported (a scene layout may change it).
    float DOUBLE_CHECK_TIME = 0.01f;
    int tap_count = 0;
    float tap_sec = 0;
    engine::Ref<engine::GameObject> tapObject;

    // Whether the interface, apart from elements tagged "NoUI", lies under a screen point.
    static bool isUiHit(engine::Vec3 screen);

    void _notify(engine::Ref<engine::GameObject> object, TYPE type);
    void _emptyTap(engine::Vec3 world);

    void loadProperties(const nlohmann::json& props, const engine::LoadContext& context) override;

protected:
    void update() override;

private:
    void reset();
};

}  // namespace Quillory
