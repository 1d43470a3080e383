#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class PointerHandler;

// Turns the primary pointer (the first touch, or the left mouse button) into presses,
// clicks, drags and wheel steps on interface elements. A press goes to the nearest element
// that takes presses above the topmost hit; once the pointer has moved past the drag
// threshold, the nearest element that takes drags (a scroll view) takes over and the press
// ends without a click.
class EventSystem : public Component {
public:
    // Pixels the pointer must move before a press becomes a drag.
    float dragThreshold = 10;

    ~EventSystem() override;
    static EventSystem* current();

    // Every element under a screen point, topmost first, with its object and tag.
    std::vector<RaycastResult> raycastAll(Vec2 screen) const { return raycastScreen(screen); }
    static std::vector<RaycastResult> raycastScreen(Vec2 screen);
    bool isPointerOverUI(Vec2 screen) const { return !raycastAll(screen).empty(); }
    bool isDragging() const { return dragging_; }
    Ref<GameObject> pressedObject() const;

    // One frame of the primary pointer; the update feeds it from the input each frame.
    void processPointer(Vec2 position, bool down, bool held, bool up);
    void processScroll(Vec2 position, Vec2 steps);

    void loadProperties(const nlohmann::json& props, const LoadContext& context) override;

protected:
    void awake() override;
    void onDestroy() override;
    void update() override;

private:
    void release(Vec2 position);
    PointerHandler* handlerOf(const Ref<Component>& c) const;
    bool pressing_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    PointerEvent event_;
    Ref<Component> press_, drag_;
};

}  // namespace engine
