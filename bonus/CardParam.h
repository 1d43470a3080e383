#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Quillory {

// One card of the concentration board, in position order (0 at the bottom left).
struct CardParam {
    int32_t position_id = 0;
    int32_t card_id = 0;
    int32_t cardStatus = 0;
    engine::Ref<engine::GameObject> sceneObject;
};

}  // namespace Quillory
