#pragma once
#include "engine/core/Component.h"
#include "engine/ui/FocusTarget.h"

namespace Quillory {

class TutorialSceneManager;

// Keyboard and controller play of the tutorial's board, as on the puzzle's: the arrow keys
// (D-pad, stick) move a cursor over the cells, Space or Enter (A) picks up the tile under it
// and puts it down where the cursor has gone, trading places with the tile there, and Escape
// (B) puts it back. It acts while the tutorial waits for the player's move.
class TutorialCursor : public engine::Component, public engine::FocusTarget {
public:
    static constexpr int ORDER = 120;
    static constexpr float LIFT = 0.1f;

    int32_t box_id = 1;
    int32_t carried_tile_id = 0;

    // A new "CURSOR_OBJECT" beside the board, hidden until the first key.
    static engine::Ref<TutorialCursor> create(engine::Ref<TutorialSceneManager> manager);
    bool isShown() const;

    const engine::Component& focusComponent() const override { return *this; }
    bool focusReachable() const override;
    engine::Rect focusScreenRect() const override;
    bool drawsOwnFocus() const override { return true; }
    bool focusFirst() const override { return true; }

protected:
    void update() override;

private:
    void show(bool on);
    void place();
    void putBack();
    engine::Ref<TutorialSceneManager> manager_;
};

}  // namespace Quillory
