#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "puzzle/TileData.h"

namespace engine {
class SpriteRenderer;
}

namespace Quillory {

// One picture piece on the board: its picture, its outline and the collider a touch finds.
// Picks itself up when a gesture names it.
class GameTile : public engine::Component {
public:
    static constexpr int ORDER_REST = 100;
    static constexpr int ORDER_CARRIED = 110;
    static constexpr float COLLIDER_SIZE = 0.85f;
    static constexpr float STROKE_FADE = 0.2f;
    static constexpr float PUT_TWEEN = 0.5f;
    // A carried piece is drawn a little larger, as if lifted off the board.
    static constexpr float LIFT_SCALE = 1.06f;
    // Resting pieces leave a hairline of the board between them, so the cuts read.
    static constexpr float REST_SCALE = 0.98f;
    static constexpr float CLOSE_UP_TIME = 0.2f;
    static constexpr engine::Vec2 SHADOW_OFFSET{0.07f, -0.11f};

    std::shared_ptr<TileData> tileData;
    engine::Ref<engine::SpriteRenderer> strokeRenderer;

    // A new "TILE_OBJECT" set up by init.
    static engine::Ref<engine::GameObject> createTileObject(const std::shared_ptr<TileData>& tileData,
                                                            engine::Ref<engine::GameObject> parent = {});
    void init(const std::shared_ptr<TileData>& data);

    // 2: opaque red (line mode), 1: white at 0.8 (a carry); other types keep the colour.
    void showStroke(int type = 1);
    void hideStroke();
    // Carried: drawn above the resting pieces.
    void moveTo(float x, float y);
    void putTo(float x, float y);
    void putToTween(float x, float y);

    engine::Ref<engine::SpriteRenderer> renderer() const { return renderer_; }
    // Whether the piece is drawn as carried.
    // At the clear the pieces grow to fill their cells, so no seams cross the finished picture.
    void closeUp();
    bool isLifted() const;

private:
    void setOrder(int order, float scale);
    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::Ref<engine::SpriteRenderer> shadowRenderer_;
};

}  // namespace Quillory
