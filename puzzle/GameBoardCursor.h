#pragma once
#include "engine/core/Component.h"

namespace Quillory {

// Keyboard play on the board: the arrow keys move a cursor over the cells, Space or Enter
// picks up the tile under it and drops it where the cursor has gone, Escape puts it back, and
// in line mode Shift with an arrow moves the cursor's column or row one cell over. The cursor
// shows from the first key on and hides when the pointer is pressed.
class GameBoardCursor : public engine::Component {
public:
    static constexpr int ORDER = 120;
    // A tile carried by key sits this far off its cell, so the tile below shows.
    static constexpr float LIFT = 0.1f;

    int box_id = 1;

    // A new "CURSOR_OBJECT" under the board, on the first free cell.
    static engine::Ref<GameBoardCursor> create(engine::Ref<engine::GameObject> parent);
    bool isShown() const;
    // Moves by whole cells, clamped to the grid; a carried tile follows.
    void moveBy(int dx, int dy);

protected:
    void update() override;

private:
    void place();
    void show(bool on);
    bool keysReachBoard() const;
};

}  // namespace Quillory
