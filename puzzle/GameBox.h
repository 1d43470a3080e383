#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "puzzle/BoxData.h"

namespace Quillory {

// One cell of the board: no visual, only the centre a dropped tile is measured against.
class GameBox : public engine::Component {
public:
    std::shared_ptr<BoxData> boxData;

    // A new "BOX_OBJECT" at the cell's world position.
    static engine::Ref<engine::GameObject> createBoxObject(const std::shared_ptr<BoxData>& boxData,
                                                           engine::Ref<engine::GameObject> parent = {});
    void init(const std::shared_ptr<BoxData>& data);
};

}  // namespace Quillory
