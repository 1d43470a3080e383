#pragma once
#include "engine/core/Component.h"
#include "engine/ui/FocusTarget.h"

namespace Quillory {

// Keyboard and controller play on the board: the arrow keys (D-pad, stick) move a cursor over
// the cells, Space or Enter (A) picks up the tile under it and drops it where the cursor has
// gone, Escape (B) puts it back, and in line mode Shift (a shoulder button) with a direction
// moves the cursor's column or row one cell over; the controller's X switches line mode. The
// board is where the focus starts in the puzzle; an arrow past its edge, or Tab, moves the
// focus on to the buttons. The cursor shows from the first key on and hides when the pointer moves.
class GameBoardCursor : public engine::Component, public engine::FocusTarget {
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

    const engine::Component& focusComponent() const override { return *this; }
    bool focusReachable() const override;
    engine::Rect focusScreenRect() const override;
    bool drawsOwnFocus() const override { return true; }
    bool focusFirst() const override { return true; }

protected:
    void update() override;

private:
    void place();
    void show(bool on);
    bool keysReachBoard() const;
};

}  // namespace Quillory
