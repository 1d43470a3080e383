#include "puzzle/GameBoardCursor.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/SpriteFinder.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameTile.h"
#include "puzzle/GestureManager.h"
#include "puzzle/TapWrapper.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameBoardCursor, "GameBoardCursor")

namespace Quillory {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Ref;

Ref<GameBoardCursor> GameBoardCursor::create(Ref<GameObject> parent) {
    auto object = GameObject::create("CURSOR_OBJECT", parent);
    auto renderer = object->addComponent<engine::SpriteRenderer>();
    renderer->sprite = SpriteFinder::getSprite("Sprites/Parts/puzzle_cursor");
    renderer->sortingOrder = ORDER;
    auto cursor = object->addComponent<GameBoardCursor>();
    auto board = GameBoardManager::getInstance();
    for (const auto& tile : board->tileDataList)
        if (!tile->is_fixed) {
            cursor->box_id = tile->tile_id;
            break;
        }
    cursor->place();
    cursor->show(false);
    return cursor;
}

bool GameBoardCursor::isShown() const {
    auto renderer = getComponent<engine::SpriteRenderer>();
    return renderer && renderer->enabled();
}

void GameBoardCursor::show(bool on) {
    auto renderer = getComponent<engine::SpriteRenderer>();
    if (!renderer || renderer->enabled() == on) return;
    renderer->setEnabled(on);
    Ref<GameObject> self(&gameObject());
    engine::Tween::kill(self);
    transform().setLocalScale({1, 1, 1});
    // A slow breath, so the cursor reads as the thing the keys move.
    if (on) engine::Tween::scale(self, 1.05f, 0.6f).setEase(engine::Ease::InOutSine).setLoops(-1, engine::LoopType::Yoyo);
}

void GameBoardCursor::place() {
    auto board = GameBoardManager::getInstance();
    engine::Vec2 p = board->cellPosition(box_id);
    transform().setPosition({p.x, p.y, 0});
    if (board->isKeyboardCarry())
        if (auto tile = board->tileById(board->selected_tile_id)) tile->moveTo(p.x + LIFT, p.y + LIFT);
}

void GameBoardCursor::moveBy(int dx, int dy) {
    auto board = GameBoardManager::getInstance();
    int w = board->width(), h = board->height();
    int x = std::clamp((box_id - 1) % w + dx, 0, w - 1);
    int y = std::clamp((box_id - 1) / w + dy, 0, h - 1);
    box_id = y * w + x + 1;
    place();
}

// Keys act only where a touch on the cursor's cell would: a dialog over the board takes them.
bool GameBoardCursor::keysReachBoard() const {
    auto camera = engine::Camera::main();
    if (!camera) return false;
    return !GestureManager::isUiHit(camera->worldToScreenPoint(transform().position()));
}

void GameBoardCursor::update() {
    auto board = GameBoardManager::getInstance();
    auto game = GameManager::getInstance();
    if (game->gameData && game->gameData->status == 1) {
        show(false);
        return;
    }
    if (TapWrapper::getMouseButtonDown()) show(false);

    int dx = 0, dy = 0;
    if (Input::getKeyDown(KeyCode::LeftArrow)) dx = -1;
    else if (Input::getKeyDown(KeyCode::RightArrow)) dx = 1;
    else if (Input::getKeyDown(KeyCode::UpArrow)) dy = -1;
    else if (Input::getKeyDown(KeyCode::DownArrow)) dy = 1;
    bool pick = Input::getKeyDown(KeyCode::Space) || Input::getKeyDown(KeyCode::Return) || Input::getKeyDown(KeyCode::KeypadEnter);
    bool back = Input::getKeyDown(KeyCode::Escape);
    if (!dx && !dy && !pick && !back) return;
    if (!keysReachBoard()) return;
    // A tile carried by the pointer stays the pointer's.
    bool pointerCarry = (board->selected_tile_id > 0 && !board->isKeyboardCarry()) || board->selected_line_id > 0;
    show(true);

    bool shift = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);
    if ((dx || dy) && shift && board->is_line_mode()) {
        if (pointerCarry) return;
        int w = board->width();
        int line = dx ? GameBoardManager::columnLineId((box_id - 1) % w + 1)
                      : GameBoardManager::rowLineId((box_id - 1) / w + 1, board->vertical());
        board->shiftLine(line, dx, dy);
        moveBy(dx, dy);
        return;
    }
    if (dx || dy) {
        moveBy(dx, dy);
        return;
    }
    if (pointerCarry) return;
    if (back) {
        if (board->isKeyboardCarry())
            if (auto tile = board->tileById(board->selected_tile_id)) board->dropTile(tile->tileData->box_id);
        return;
    }
    if (board->is_line_mode()) return;
    if (board->isKeyboardCarry()) {
        board->dropTile(box_id);
    } else if (auto tile = board->tileAt(box_id)) {
        if (board->carryByKey(tile->tileData->tile_id)) place();
    }
}

}  // namespace Quillory
