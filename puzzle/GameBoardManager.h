#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "puzzle/GameBoardLogic.h"

namespace Quillory {

class GameBoardCursor;
class GameTile;

// The board of the current play: makes the cell and tile objects, moves them with the finger
// (one tile in tile mode, a whole row or column in line mode), counts the moves, and asks
// after every drop whether the picture is whole. A keyboard carry (see GameBoardCursor) is a
// selection of its own that a released pointer does not drop.
class GameBoardManager : public engine::Component {
public:
    static constexpr float DROP_SQR_DISTANCE = 0.2f;
    static constexpr float LINE_START_SQR_DISTANCE = 0.01f;
    static constexpr float AXIS_COS = 0.9f;
    static constexpr int FRAME_ORDER = 200;
    // At the clear a portrait picture is shown this much smaller and raised by this share of
    // its height, leaving room for its description below (the clear screen does the same).
    static constexpr float CLEAR_PORTRAIT_SCALE = 0.8f;
    static constexpr float CLEAR_PORTRAIT_LIFT = 0.12f;
    static constexpr float FRAME_FADE = 1.f;

    GameBoardLogic::BoxList boxDataList;
    GameBoardLogic::TileList tileDataList;
    std::vector<engine::Ref<engine::GameObject>> boxObjectList;
    std::vector<engine::Ref<engine::GameObject>> tileObjectList;
    engine::Ref<engine::GameObject> backgroundObject;
    int selected_tile_id = 0;
    int selected_line_id = 0;
    engine::Vec2 mouseInitPosition{};

    static engine::Ref<GameBoardManager> getInstance();

    void init(GameBoardLogic::BoxList boxes, GameBoardLogic::TileList tiles);
    bool is_line_mode() const { return _is_line_mode; }
    void setIsLineMode(bool on);
    void selectTile(int tile_id);
    bool isClear() const;

    void exchange(int from_tile_id, int to_box_id);
    void putTile(int tile_id, int to_box_id);
    void putTileTween(int tile_id, int to_box_id);
    void showStrokeTileList(int type);
    void hideStrokeTileList();
    // The picture is whole: every piece closes up to its neighbours.
    void closeUpTiles();
    void hideBoard();
    void showFrame(std::function<void()> callback);
    void shuffleTileList();

    // Line ids, one range over both kinds: columns 1..w left to right, then rows w+1..w+h top
    // to bottom (landscape 1-6 and 7-10, portrait 1-4 and 5-10). These are the one rule.
    static int columnLineId(int column) { return column; }
    static int rowLineId(int row, bool vertical) { return GameBoardLogic::columns(vertical) + row; }
    static int makeLineId(int box_id, engine::Vec2 direction, bool vertical);
    static int toVLineId(int line_id, bool vertical);
    static int toHLineId(int line_id, bool vertical);
    std::vector<engine::Ref<GameTile>> selectTileObjectListFromLine(int v_line_id, int h_line_id, bool vertical) const;

    // Drops the carried tile on a cell by the drop rule: a cell holding a fixed tile, or none
    // (0), sends it back to its own cell. Counts, sounds and checks for the clear.
    void dropTile(int target_box_id);
    // Releases the selected line where its tiles lie now.
    void releaseLine();

    // Keyboard play: picks up a free tile as a carry that only a key or a pointer press ends.
    bool carryByKey(int tile_id);
    bool isKeyboardCarry() const { return keyboardCarry_; }
    // Moves the line's free tiles one cell over (dx columns, dy rows down) and releases it
    // there, exactly as a line dragged by that much.
    void shiftLine(int line_id, int dx, int dy);

    bool vertical() const { return vertical_; }
    int width() const { return GameBoardLogic::columns(vertical_); }
    int height() const { return GameBoardLogic::rows(vertical_); }
    // The cell's centre in the world; the origin for an unknown cell.
    engine::Vec2 cellPosition(int box_id) const;
    engine::Ref<GameTile> tileAt(int box_id) const;
    engine::Ref<GameTile> tileById(int tile_id) const;
    engine::Ref<GameBoardCursor> cursor() const { return cursor_; }

protected:
    void update() override;

private:
    engine::Vec2 finger() const;
    // The first cell whose centre lies within the drop distance of `point`; 0 for none.
    int boxNear(engine::Vec2 point) const;
    void finishMove(bool changed);

    engine::Ref<GameBoardCursor> cursor_;
    bool _is_line_mode = false;
    bool vertical_ = false;
    bool keyboardCarry_ = false;
    static inline engine::Ref<GameBoardManager> instance_;
};

}  // namespace Quillory
