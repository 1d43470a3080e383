/*
 * Makes the object for one cell and sets it on the cell's world centre once, in init; a later
 * change to the shared BoxData does not move it.
 */
#include "puzzle/GameBox.h"

#include "engine/core/ComponentRegistry.h"
#include "puzzle/GameBoardLogic.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameBox, "GameBox")

namespace Quillory {

engine::Ref<engine::GameObject> GameBox::createBoxObject(const std::shared_ptr<BoxData>& boxData, engine::Ref<engine::GameObject> parent) {
    auto object = engine::GameObject::create("BOX_OBJECT", parent);
    object->addComponent<GameBox>()->init(boxData);
    return object;
}

void GameBox::init(const std::shared_ptr<BoxData>& data) {
    boxData = data;
    // Null data is kept as it is and the object's position stays untouched.
    if (!boxData) return;
    engine::Vec2 p = GameBoardLogic::toWorldPosition(boxData->x, boxData->y);
    transform().setPosition({p.x, p.y, 0});
}

}  // namespace Quillory
