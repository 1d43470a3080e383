#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "puzzle/TileData.h"

namespace Quillory {

// A tutorial tile: its data and its scene object.
struct TileParam {
    std::shared_ptr<TileData> tileData;
    engine::Ref<engine::GameObject> tileObject;
};

}  // namespace Quillory
