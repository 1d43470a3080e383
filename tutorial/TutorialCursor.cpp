/*
 * Plays the tutorial board from key presses, working on the same box and tile lists as the scene
 * manager's finger drag. Each frame update checks that the board may be played, then polls the
 * keys, and only then moves, picks up, drops or puts back. box_id is the cell under the cursor and
 * carried_tile_id the tile in hand, 0 meaning none. While a tile is carried only its scene object
 * moves; its data keeps the old cell until the manager's exchange commits the drop, which is what
 * lets putBack undo the carry.
 */
#include "tutorial/TutorialCursor.h"

#include <algorithm>
#include <initializer_list>

#include "audio/AudioService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/FocusNavigator.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "puzzle/BoxData.h"
#include "puzzle/GameBoardLogic.h"
#include "puzzle/GestureManager.h"
#include "tutorial/ActionableState.h"
#include "tutorial/TutorialSceneManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::TutorialCursor, "TutorialCursor")

namespace Quillory {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Ref;

namespace {
// Polls without taking the keys, so update can still decide that a press is not for the cursor and
// leave it alone.
bool tutorialKeyDown(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (Input::getKeyDown(k)) return true;
    return false;
}
void tutorialTakeKeys(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Input::takeKeyDown(k);
}
}  // namespace

Ref<TutorialCursor> TutorialCursor::create(Ref<TutorialSceneManager> manager) {
    auto object = GameObject::create("CURSOR_OBJECT");
    auto renderer = object->addComponent<engine::SpriteRenderer>();
    renderer->sprite = SpriteFinder::getSprite("Sprites/Parts/puzzle_cursor");
    renderer->sortingOrder = ORDER;
    auto cursor = object->addComponent<TutorialCursor>();
    // place returns at once without a manager, so this comes first. The manager's boxDataList must
    // be filled by now too, or the cursor finds no cell to stand on.
    cursor->manager_ = manager;
    cursor->place();
    cursor->show(false);
    return cursor;
}

bool TutorialCursor::isShown() const {
    auto renderer = getComponent<engine::SpriteRenderer>();
    return renderer && renderer->enabled();
}

void TutorialCursor::show(bool on) {
    // Only the renderer is switched. The component keeps updating while hidden, so it can notice
    // the key that shows it again.
    if (auto renderer = getComponent<engine::SpriteRenderer>()) renderer->setEnabled(on);
}

void TutorialCursor::place() {
    if (!manager_) return;
    for (const auto& box : manager_->boxDataList)
        if (box->box_id == box_id) {
            auto p = GameBoardLogic::toWorldPosition(box->x, box->y);
            transform().setPosition({p.x, p.y, 0});
            // The held tile follows with an offset of LIFT on both axes: over a cell at (2, 1) it
            // sits at (2.1, 1.1). Its box_id is left as it was.
            for (auto& tile : manager_->tileParamList)
                if (tile.tileData->tile_id == carried_tile_id && tile.tileObject)
                    tile.tileObject->transform().setPosition({p.x + LIFT, p.y + LIFT, 0});
        }
}

bool TutorialCursor::focusReachable() const {
    // With no state set yet the cast yields null, so the board counts as unreachable then as well.
    if (!manager_ || !dynamic_cast<ActionableState*>(manager_->state.get()) || manager_->isClear()) return false;
    auto camera = engine::Camera::main();
    return camera && !GestureManager::isUiHit(camera->worldToScreenPoint(transform().position()));
}

engine::Rect TutorialCursor::focusScreenRect() const {
    auto camera = engine::Camera::main();
    if (!camera || !manager_ || manager_->boxDataList.empty()) return {};
    // The bounds start inverted so that the first box sets all four. They join cell centres, not
    // outer edges: centres from x 100 to 340 give a width of 240, and a single column gives the
    // minimum of 1.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& box : manager_->boxDataList) {
        auto p = GameBoardLogic::toWorldPosition(box->x, box->y);
        engine::Vec3 s = camera->worldToScreenPoint({p.x, p.y, 0});
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, std::max(1.f, x1 - x0), std::max(1.f, y1 - y0)};
}

void TutorialCursor::putBack() {
    // The data still names the cell the tile came from, so putting it into its own box_id just
    // returns the object there. Needs manager_ to be set.
    for (auto& tile : manager_->tileParamList)
        if (tile.tileData->tile_id == carried_tile_id) manager_->putTile(carried_tile_id, tile.tileData->box_id);
    carried_tile_id = 0;
}

void TutorialCursor::update() {
    auto* nav = engine::FocusNavigator::current();
    if (!manager_ || !focusReachable()) {
        // The state can move on, or UI can cover the cell, with a tile still in hand; it must not
        // stay hanging over the board.
        if (carried_tile_id && manager_) putBack();
        show(false);
        return;
    }
    if (isShown() && (!nav->ringShown() || nav->focused().get() != this)) {
        show(false);
        // The pointer took over: a tile held by key goes home.
        if (carried_tile_id) putBack();
    }
    const auto moveKeys = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow,
                           KeyCode::PadLeft,   KeyCode::PadRight,   KeyCode::PadUp,   KeyCode::PadDown};
    const auto pickKeys = {KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter, KeyCode::PadA};
    const auto backKeys = {KeyCode::Escape, KeyCode::PadB};
    int dx = 0, dy = 0;
    // One direction per frame, tested in this order: left and up pressed together give only left.
    // Up lowers y.
    if (tutorialKeyDown({KeyCode::LeftArrow, KeyCode::PadLeft})) dx = -1;
    else if (tutorialKeyDown({KeyCode::RightArrow, KeyCode::PadRight})) dx = 1;
    else if (tutorialKeyDown({KeyCode::UpArrow, KeyCode::PadUp})) dy = -1;
    else if (tutorialKeyDown({KeyCode::DownArrow, KeyCode::PadDown})) dy = 1;
    bool pick = tutorialKeyDown(pickKeys), back = tutorialKeyDown(backKeys);
    if (!dx && !dy && !pick && !back) return;
    if (!nav->hasFocus(this)) return;
    if (back) {
        // With nothing in hand the back keys are not taken, so Escape stays available to other
        // readers.
        if (!carried_tile_id) return;
        tutorialTakeKeys(backKeys);
        putBack();
        return;
    }
    // Read before show(true) changes the answer. A first arrow key only reveals the cursor on its
    // old cell, while a first pick key reveals it and picks up as well.
    bool wasShown = isShown();
    nav->reveal();
    show(true);
    if (dx || dy) {
        tutorialTakeKeys(moveKeys);
        if (!wasShown) return;
        const BoxData* at = nullptr;
        // at stays on the starting cell while box_id changes, so the search below moves one step
        // at most. Going right from (2, 3) looks for (3, 3); at the board's edge nothing matches
        // and the cursor stays.
        for (const auto& box : manager_->boxDataList)
            if (box->box_id == box_id) at = box.get();
        if (!at) return;
        for (const auto& box : manager_->boxDataList)
            if (box->x == at->x + dx && box->y == at->y + dy) box_id = box->box_id;
        place();
        return;
    }
    tutorialTakeKeys(pickKeys);
    if (carried_tile_id) {
        // Sets the cells in the data and snaps the objects to them, which also removes the LIFT
        // offset.
        manager_->exchange(carried_tile_id, box_id);
        carried_tile_id = 0;
        AudioService::Instance()->PlaySe("tambourine", 1, 1);
        VibrationWrapper::action();
        return;
    }
    for (auto& tile : manager_->tileParamList)
        if (tile.tileData->box_id == box_id && !tile.tileData->is_fixed) {
            carried_tile_id = tile.tileData->tile_id;
            AudioService::Instance()->PlaySe("snap", 1, 1);
            VibrationWrapper::action();
            place();
        }
}

}  // namespace Quillory
