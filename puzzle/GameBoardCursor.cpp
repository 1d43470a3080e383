/*
 * Moves a marker over the cells and turns key presses into calls on GameBoardManager, which holds
 * the tiles, the carry and the lines. The cursor itself keeps just the number of its cell and asks
 * the board what is being carried. When a key is pressed, update first checks that the board can
 * be reached and has the focus, then tries line switch, direction, back and pick in that order, so
 * one frame leads to one action at most. Keys are taken only once the cursor has decided to use
 * them.
 */
#include "puzzle/GameBoardCursor.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "foundation/SpriteFinder.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameControllerCanvas.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameTile.h"
#include "puzzle/GestureManager.h"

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
            // A tile's id is also the number of its home cell, so this is the first cell not held
            // by a fixed tile, wherever that tile lies after the shuffle. With no free tile the
            // cursor stays on cell 1.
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
    // Repeated calls with the same state end here, so a key press does not restart the breathing
    // of a cursor already shown.
    if (!renderer || renderer->enabled() == on) return;
    renderer->setEnabled(on);
    Ref<GameObject> self(&gameObject());
    engine::Tween::kill(self);
    // A killed tween can leave the scale in mid-breath, so it goes back to 1 before the next one
    // starts.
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
    // Cells count from 1, row by row, so one is taken off before dividing. With w = 6, cell 8 is x
    // 1, y 1; a step right gives x 2 and cell 1 * 6 + 2 + 1 = 9.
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

bool GameBoardCursor::focusReachable() const {
    auto game = GameManager::getInstance();
    if (!isActiveAndEnabled() || (game->gameData && game->gameData->status == 1)) return false;
    return keysReachBoard();
}

engine::Rect GameBoardCursor::focusScreenRect() const {
    auto board = GameBoardManager::getInstance();
    auto camera = engine::Camera::main();
    if (!camera) return {};
    // Cell centres sit one unit apart, so half a unit more on either side takes in the outer cells
    // whole.
    engine::Vec2 first = board->cellPosition(1), last = board->cellPosition(board->width() * board->height());
    engine::Vec3 a = camera->worldToScreenPoint({std::min(first.x, last.x) - 0.5f, std::min(first.y, last.y) - 0.5f, 0});
    engine::Vec3 b = camera->worldToScreenPoint({std::max(first.x, last.x) + 0.5f, std::max(first.y, last.y) + 0.5f, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

namespace {
bool anyDown(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys)
        if (Input::getKeyDown(k)) return true;
    return false;
}
void takeAll(std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) Input::takeKeyDown(k);
}
}  // namespace

void GameBoardCursor::update() {
    auto board = GameBoardManager::getInstance();
    auto game = GameManager::getInstance();
    if (game->gameData && game->gameData->status == 1) {
        show(false);
        return;
    }
    auto* nav = engine::FocusNavigator::current();
    // The cursor is the board's focus ring: it goes when the pointer moves or the focus leaves.
    if (isShown() && (!nav->ringShown() || nav->focused().get() != this)) show(false);

    const auto left = {KeyCode::LeftArrow, KeyCode::PadLeft}, right = {KeyCode::RightArrow, KeyCode::PadRight};
    const auto up = {KeyCode::UpArrow, KeyCode::PadUp}, down = {KeyCode::DownArrow, KeyCode::PadDown};
    const auto pickKeys = {KeyCode::Space, KeyCode::Return, KeyCode::KeypadEnter, KeyCode::PadA};
    const auto backKeys = {KeyCode::Escape, KeyCode::PadB};
    int dx = 0, dy = 0;
    // One direction counts per frame, left before right, up and down, so two keys at once make no
    // diagonal step.
    if (anyDown(left)) dx = -1;
    else if (anyDown(right)) dx = 1;
    else if (anyDown(up)) dy = -1;
    else if (anyDown(down)) dy = 1;
    bool pick = anyDown(pickKeys);
    bool back = anyDown(backKeys);
    bool line = Input::getKeyDown(KeyCode::PadX);
    if (!dx && !dy && !pick && !back && !line) return;
    if (!keysReachBoard() || !nav->hasFocus(this)) return;
    // A tile carried by the pointer stays the pointer's.
    bool pointerCarry = (board->selected_tile_id > 0 && !board->isKeyboardCarry()) || board->selected_line_id > 0;

    if (line) {
        Input::takeKeyDown(KeyCode::PadX);
        if (auto controls = GameControllerCanvas::getInstance())
            if (auto button = controls->gameObject().find("Canvas/GameButtons/LineButton"))
                if (auto b = button->getComponent<engine::Button>()) b->press();
        return;
    }
    bool slide = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift) || Input::getKey(KeyCode::PadLeftShoulder) ||
                 Input::getKey(KeyCode::PadRightShoulder);
    if (dx || dy) {
        int w = board->width(), h = board->height();
        int x = (box_id - 1) % w, y = (box_id - 1) / w;
        bool inside = x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h;
        // Past the edge the focus moves on to the buttons, unless a tile is being carried.
        if (!inside && !board->isKeyboardCarry() && isShown()) return;
        takeAll(left);
        takeAll(right);
        takeAll(up);
        takeAll(down);
        // Read before show(true), because the test below asks how things stood when the key came.
        bool wasShown = isShown();
        nav->reveal();
        show(true);
        // A first arrow that points off the board just brings the cursor out; one that points
        // inwards shows it and moves it at once.
        if (!wasShown && !inside) return;
        if (slide && board->is_line_mode()) {
            if (pointerCarry) return;
            int line = dx ? GameBoardManager::columnLineId(x + 1) : GameBoardManager::rowLineId(y + 1, board->vertical());
            board->shiftLine(line, dx, dy);
            moveBy(dx, dy);
            return;
        }
        moveBy(dx, dy);
        return;
    }
    if (back) {
        // Only a carried tile is the board's to put back; otherwise Escape is the back button's.
        if (!board->isKeyboardCarry() || pointerCarry) return;
        takeAll(backKeys);
        // box_id has not changed during the carry, so this drops the tile on its own cell and no
        // move is counted.
        if (auto tile = board->tileById(board->selected_tile_id)) board->dropTile(tile->tileData->box_id);
        return;
    }
    takeAll(pickKeys);
    nav->reveal();
    show(true);
    // The keys are already taken here, so in line mode or during a pointer carry a pick only shows
    // the cursor.
    if (pointerCarry || board->is_line_mode()) return;
    if (board->isKeyboardCarry()) {
        board->dropTile(box_id);
    } else if (auto tile = board->tileAt(box_id)) {
        // A fixed tile is turned down; on success place lifts the tile off its cell at once,
        // before the cursor moves.
        if (board->carryByKey(tile->tileData->tile_id)) place();
    }
}

}  // namespace Quillory
