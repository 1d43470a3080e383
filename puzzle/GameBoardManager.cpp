/*
 * Keeps the running state of a board and turns pointer and key input into exchanges of tiles. A
 * tile's box_id stays unchanged while it is dragged; only the object's position follows the
 * finger, and the drop writes the new cell. selected_tile_id and selected_line_id hold the
 * selection, 0 meaning none, and keyboardCarry_ tells a key's tile from the pointer's. update
 * moves or releases the pointer's selection, and dropTile and releaseLine both go through exchange
 * to finishMove. init has to run first, as the lookups go through the lists it fills.
 */
#include "puzzle/GameBoardManager.h"

#include <cmath>

#include "audio/AudioService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "foundation/Singletons.h"
#include "foundation/SpriteFinder.h"
#include "foundation/TemplateFinder.h"
#include "foundation/VibrationWrapper.h"
#include "puzzle/GameBoardCursor.h"
#include "puzzle/GameBox.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameTile.h"
#include "puzzle/TapWrapper.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameBoardManager, "GameBoardManager")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;

Ref<GameBoardManager> GameBoardManager::getInstance() {
    return Plover::namedInstance<GameBoardManager>(instance_, "GAME_BOARD_MANAGER", false);
}

void GameBoardManager::init(GameBoardLogic::BoxList boxes, GameBoardLogic::TileList tiles) {
    boxDataList = std::move(boxes);
    tileDataList = std::move(tiles);
    vertical_ = false;
    // Rows count from 0, so a y above 3 exists on a six-row board only.
    for (const auto& box : boxDataList)
        if (box->y > 3) vertical_ = true;
    Ref<GameObject> self(&gameObject());
    for (const auto& box : boxDataList) boxObjectList.push_back(GameBox::createBoxObject(box, self));
    for (const auto& tile : tileDataList) tileObjectList.push_back(GameTile::createTileObject(tile, self));
    // Comes after the lists are stored: the cursor picks its first cell from tileDataList and
    // finds its place through boxDataList.
    cursor_ = GameBoardCursor::create(self);

    if (auto tmpl = TemplateFinder::getTemplate("Prefabs/GameBackground")) backgroundObject = tmpl->instantiate();
    if (backgroundObject && vertical_) {
        backgroundObject->transform().setPosition({-1, -1, 0});
        backgroundObject->transform().setLocalEulerAngles({0, 0, 90});
    }
}

void GameBoardManager::setIsLineMode(bool on) {
    // A keyboard carry has no finger to follow in line mode; it goes home rather than float.
    if (keyboardCarry_ && selected_tile_id > 0) {
        // putTile instead of dropTile, because changing the mode is no move: nothing is counted or
        // sounded, and the clear is not tested.
        if (auto tile = tileById(selected_tile_id)) putTile(selected_tile_id, tile->tileData->box_id);
        selected_tile_id = 0;
        keyboardCarry_ = false;
    }
    _is_line_mode = on;
    hideStrokeTileList();
}

void GameBoardManager::selectTile(int tile_id) {
    selected_tile_id = tile_id;
    keyboardCarry_ = false;
    // Kept so that update can measure in line mode how far and which way the finger has gone since
    // the press.
    mouseInitPosition = finger();
}

bool GameBoardManager::carryByKey(int tile_id) {
    auto tile = tileById(tile_id);
    if (!tile || tile->tileData->is_fixed || selected_tile_id != 0 || selected_line_id != 0) return false;
    selected_tile_id = tile_id;
    keyboardCarry_ = true;
    AudioService::Instance()->PlaySe("snap", 1, 1);
    VibrationWrapper::action();
    return true;
}

// A tile is home when its cell number equals its id. putTile writes through the tile object while
// this reads tileDataList, so both must share the same TileData.
bool GameBoardManager::isClear() const {
    for (const auto& tile : tileDataList)
        if (tile->box_id != tile->tile_id) return false;
    return true;
}

Vec2 GameBoardManager::cellPosition(int box_id) const {
    for (const auto& box : boxDataList)
        if (box->box_id == box_id) return GameBoardLogic::toWorldPosition(box->x, box->y);
    return {};
}

// Goes by the recorded cell, not the position on screen: a tile under the finger still counts as
// lying in the cell it was taken from.
Ref<GameTile> GameBoardManager::tileAt(int box_id) const {
    for (const auto& object : tileObjectList)
        if (auto tile = object ? object->getComponent<GameTile>() : Ref<GameTile>(); tile && tile->tileData->box_id == box_id) return tile;
    return {};
}

Ref<GameTile> GameBoardManager::tileById(int tile_id) const {
    for (const auto& object : tileObjectList)
        if (auto tile = object ? object->getComponent<GameTile>() : Ref<GameTile>(); tile && tile->tileData->tile_id == tile_id) return tile;
    return {};
}

void GameBoardManager::putTile(int tile_id, int to_box_id) {
    auto tile = tileById(tile_id);
    if (!tile) return;
    tile->tileData->box_id = to_box_id;
    Vec2 p = cellPosition(to_box_id);
    tile->putTo(p.x, p.y);
}

void GameBoardManager::putTileTween(int tile_id, int to_box_id) {
    auto tile = tileById(tile_id);
    if (!tile) return;
    tile->tileData->box_id = to_box_id;
    Vec2 p = cellPosition(to_box_id);
    tile->putToTween(p.x, p.y);
}

// Tile 5 in cell 2 sent to cell 9, where tile 3 lies: 5 gets cell 9 and 3 gets cell 2. Sent to its
// own cell, a tile finds itself as the occupant and is just set back in place.
void GameBoardManager::exchange(int from_tile_id, int to_box_id) {
    auto moving = tileById(from_tile_id);
    if (!moving) return;
    int from_box_id = moving->tileData->box_id;
    // Looked up before anything moves; after the first putTile two tiles would share to_box_id and
    // tileAt could return the wrong one.
    auto occupant = tileAt(to_box_id);
    if (!occupant) Log::warning("Board: no tile lies in cell " + std::to_string(to_box_id));
    putTile(from_tile_id, to_box_id);
    if (occupant && occupant->tileData->tile_id != from_tile_id) putTile(occupant->tileData->tile_id, from_box_id);
}

void GameBoardManager::showStrokeTileList(int type) {
    for (const auto& object : tileObjectList)
        if (auto tile = object ? object->getComponent<GameTile>() : Ref<GameTile>()) tile->showStroke(type);
}

void GameBoardManager::closeUpTiles() {
    hideStrokeTileList();
    for (const auto& object : tileObjectList)
        if (auto tile = object ? object->getComponent<GameTile>() : Ref<GameTile>()) tile->closeUp();
}

void GameBoardManager::hideStrokeTileList() {
    for (const auto& object : tileObjectList)
        if (auto tile = object ? object->getComponent<GameTile>() : Ref<GameTile>()) tile->hideStroke();
}

void GameBoardManager::hideBoard() {
    for (const auto& object : boxObjectList)
        if (object) object->setActive(false);
    for (const auto& object : tileObjectList)
        if (object) object->setActive(false);
    if (backgroundObject && backgroundObject->childCount() > 1) backgroundObject->child(1)->setActive(false);
    if (cursor_) cursor_->gameObject().setActive(false);
}

void GameBoardManager::showFrame(std::function<void()> callback) {
    hideStrokeTileList();
    auto frame = GameObject::create("FRAME_OBJECT");
    if (vertical_) {
        // The portrait board is 6 units high, so the lift is 6 * 0.12 = 0.72 and the frame's
        // centre goes from y -1 to -0.28.
        frame->transform().setPosition({-1, -1 + 6 * CLEAR_PORTRAIT_LIFT, 0});
        frame->transform().setLocalEulerAngles({0, 0, 90});
        frame->transform().setLocalScale({CLEAR_PORTRAIT_SCALE, CLEAR_PORTRAIT_SCALE, 1});
    }
    auto renderer = frame->addComponent<engine::SpriteRenderer>();
    renderer->sprite = SpriteFinder::getSprite("Sprites/Parts/artFrame_01");
    renderer->sortingOrder = FRAME_ORDER;
    renderer->color = {1, 1, 1, 0};
    engine::Tween::fade(Ref<engine::Component>(renderer.get()), 1.f, FRAME_FADE).onComplete([callback] {
        if (callback) callback();
    });
}

void GameBoardManager::shuffleTileList() {
    std::vector<std::shared_ptr<TileData>> free;
    for (const auto& tile : tileDataList)
        if (!tile->is_fixed) free.push_back(tile);
    int n = int(free.size());
    for (int i = 0; i < n; ++i) {
        auto& a = free[size_t(engine::Random::range(0, n))];
        auto& b = free[size_t(engine::Random::range(0, n))];
        // The first putTileTween overwrites a's box_id, so the old cell is kept for b. If both
        // picks are the same tile, it ends in the cell it had.
        int remembered = a->box_id;
        putTileTween(a->tile_id, b->box_id);
        putTileTween(b->tile_id, remembered);
    }
}

int GameBoardManager::makeLineId(int box_id, Vec2 direction, bool vertical) {
    const int w = GameBoardLogic::columns(vertical);
    const int column = (box_id - 1) % w + 1;
    const int row = (box_id - 1) / w + 1;
    // A drag up or down takes the cell's whole row with it, one across its whole column.
    if (std::fabs(direction.y) > AXIS_COS) return rowLineId(row, vertical);
    if (std::fabs(direction.x) > AXIS_COS) return columnLineId(column);
    return 0;
}

int GameBoardManager::toVLineId(int line_id, bool vertical) {
    return line_id >= 1 && line_id <= GameBoardLogic::columns(vertical) ? line_id : 0;
}

int GameBoardManager::toHLineId(int line_id, bool vertical) {
    const int row = line_id - GameBoardLogic::columns(vertical);
    return row >= 1 && row <= GameBoardLogic::rows(vertical) ? row : 0;
}

std::vector<Ref<GameTile>> GameBoardManager::selectTileObjectListFromLine(int v_line_id, int h_line_id, bool vertical) const {
    const int w = GameBoardLogic::columns(vertical);
    std::vector<Ref<GameTile>> out;
    for (const auto& object : tileObjectList) {
        auto tile = object ? object->getComponent<GameTile>() : Ref<GameTile>();
        if (!tile) continue;
        int box = tile->tileData->box_id;
        // A 0 puts no limit on its axis, so 0 for both would return all the tiles.
        if (v_line_id > 0 && (box - 1) % w + 1 != v_line_id) continue;
        if (h_line_id > 0 && (box - 1) / w + 1 != h_line_id) continue;
        out.push_back(tile);
    }
    return out;
}

Vec2 GameBoardManager::finger() const {
    auto camera = engine::Camera::main();
    if (!camera) return {};
    return camera->screenToWorldPoint(TapWrapper::getMousePosition()).xy();
}

int GameBoardManager::boxNear(Vec2 point) const {
    for (const auto& box : boxDataList) {
        Vec2 c = GameBoardLogic::toWorldPosition(box->x, box->y);
        float dx = c.x - point.x, dy = c.y - point.y;
        // Centres are one unit apart and a squared distance of 0.2 is a radius of about 0.45, so
        // the circles do not overlap and the first hit is the sole one. A point near a corner
        // where four cells meet gives 0.
        if (dx * dx + dy * dy < DROP_SQR_DISTANCE) return box->box_id;
    }
    return 0;
}

void GameBoardManager::finishMove(bool changed) {
    auto game = GameManager::getInstance();
    // Counted before the clear test, so the last move is included; a tile put back still sounds
    // but adds nothing.
    if (changed && game->gameData) game->gameData->hand_count += 1;
    AudioService::Instance()->PlaySe("tambourine", 1, 1);
    VibrationWrapper::action();
    hideStrokeTileList();
    if (isClear()) game->clear();
}

void GameBoardManager::dropTile(int target_box_id) {
    auto carried = tileById(selected_tile_id);
    selected_tile_id = 0;
    keyboardCarry_ = false;
    if (!carried) return;
    int own = carried->tileData->box_id;
    int target = own;
    if (target_box_id > 0) {
        auto occupant = tileAt(target_box_id);
        if (!occupant || !occupant->tileData->is_fixed) target = target_box_id;
    }
    // Runs for the tile's own cell too, as that sets the object back from where it was let go.
    exchange(carried->tileData->tile_id, target);
    finishMove(target != own);
}

void GameBoardManager::releaseLine() {
    // Taken once, before the exchanges change the cells that decide which tiles belong to the
    // line.
    auto line = selectTileObjectListFromLine(toVLineId(selected_line_id, vertical_), toHLineId(selected_line_id, vertical_), vertical_);
    bool changed = false;
    for (const auto& tile : line) {
        if (!tile || tile->tileData->is_fixed) continue;
        int own = tile->tileData->box_id;
        int target = own;
        // Nearness goes by the tile, not the finger. Column 2 dragged over column 3 on a landscape
        // board swaps cell 8 with 9 and 14 with 15; a tile whose new cell holds a fixed one goes
        // home alone.
        int near = boxNear(tile->transform().position().xy());
        if (near > 0) {
            auto occupant = tileAt(near);
            if (!occupant || !occupant->tileData->is_fixed) target = near;
        }
        if (target != own) changed = true;
        exchange(tile->tileData->tile_id, target);
    }
    selected_line_id = 0;
    // One call for the whole line, so six tiles moved together add one to hand_count.
    finishMove(changed);
}

void GameBoardManager::shiftLine(int line_id, int dx, int dy) {
    if (selected_tile_id != 0 || selected_line_id != 0 || line_id <= 0) return;
    int v = toVLineId(line_id, vertical_), h = toHLineId(line_id, vertical_);
    for (const auto& tile : selectTileObjectListFromLine(v, h, vertical_)) {
        if (tile->tileData->is_fixed) continue;
        Vec2 p = cellPosition(tile->tileData->box_id);
        // World y runs up while rows count down, so dy is subtracted. Only the objects move here;
        // releaseLine reads the new cells from their positions, and a step off the grid is near no
        // cell and sends the tiles home.
        tile->moveTo(p.x + float(dx), p.y - float(dy));
    }
    selected_line_id = line_id;
    releaseLine();
}

void GameBoardManager::update() {
    auto game = GameManager::getInstance();
    if (game->gameData && game->gameData->status == 1) {
        selected_tile_id = 0;
        selected_line_id = 0;
        keyboardCarry_ = false;
    }
    bool held = TapWrapper::getMouseButton();
    // A press of the mouse or a finger ends a keyboard carry, the tile going home.
    if (keyboardCarry_ && selected_tile_id > 0 && TapWrapper::getMouseButtonDown()) {
        auto tile = tileById(selected_tile_id);
        dropTile(tile ? tile->tileData->box_id : 0);
    }
    Vec2 f = finger();

    if (_is_line_mode) {
        if (selected_line_id > 0 && held) {
            int v = toVLineId(selected_line_id, vertical_), h = toHLineId(selected_line_id, vertical_);
            for (const auto& tile : selectTileObjectListFromLine(v, h, vertical_)) {
                if (tile->tileData->is_fixed) continue;
                Vec2 own = cellPosition(tile->tileData->box_id);
                // A column follows the finger sideways only and a row up and down only; the other
                // coordinate comes from the tile's own cell.
                tile->moveTo(v > 0 ? f.x : own.x, h > 0 ? f.y : own.y);
            }
        } else if (selected_line_id > 0) {
            releaseLine();
        }
        if (selected_tile_id > 0 && held) {
            Vec2 d{f.x - mouseInitPosition.x, f.y - mouseInitPosition.y};
            float sqr = d.x * d.x + d.y * d.y;
            // In line mode a pressed tile is just a starting point: past 0.1 units (0.01 squared)
            // the direction picks the line. A slanted drag gives 0 and is tried again next frame
            // from the same press point.
            if (sqr > LINE_START_SQR_DISTANCE) {
                float length = std::sqrt(sqr);
                Vec2 unit = length > 1e-5f ? Vec2{d.x / length, d.y / length} : Vec2{};
                auto tile = tileById(selected_tile_id);
                int line = tile ? makeLineId(tile->tileData->box_id, unit, vertical_) : 0;
                if (line > 0) {
                    selected_tile_id = 0;
                    selected_line_id = line;
                }
            }
        } else if (selected_tile_id > 0) {
            // Let go before a line was chosen: the press lapses with no exchange and no count.
            selected_tile_id = 0;
            hideStrokeTileList();
        }
        // finishMove hides the strokes, so line mode puts them back on the next frame until the
        // picture is whole.
        if (!isClear()) showStrokeTileList(2);
        return;
    }

    // Without the carry test a tile held by key would be dropped here on the next frame, as no
    // pointer is down.
    if (selected_tile_id > 0 && !keyboardCarry_) {
        if (held) {
            if (auto tile = tileById(selected_tile_id)) tile->moveTo(f.x, f.y);
        } else {
            // The finger's point decides the cell, not the tile's position; between cells boxNear
            // gives 0 and the tile goes home.
            dropTile(boxNear(f));
        }
    }
    // dropTile has already set the id to 0, so the strokes it hid stay hidden; a key carry shows
    // them too.
    if (selected_tile_id > 0) showStrokeTileList(1);
}

}  // namespace Quillory
