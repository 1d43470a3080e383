#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "foundation/ScreenSingleton.h"
#include "engine/core/Math.h"

namespace Quillory {

// Paper confetti that rains over the board at a clear. Pieces are pooled: the pool only
// grows, and a piece that has fallen out of sight waits for the next shower.
// Built from "Prefabs/ConfettiManager", whose first child is the piece template.
class ConfettiManager : public Plover::ScreenSingleton<ConfettiManager> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/ConfettiManager";
    static constexpr int COUNT = 200;
    static constexpr float TURN_SPEED = 45.f;
    static constexpr float BOTTOM = -99.f;

    class Item {
    public:
        engine::Ref<engine::GameObject> sceneObject;
        bool is_active = false;
        engine::Vec2 velocity{};
    };
    std::vector<Item> itemList;

    void init();
    void show();
    void hide();
    int activeCount() const;

protected:
    void update() override;
};

}  // namespace Quillory
