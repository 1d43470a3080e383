/*
 * Builds one board piece as a small tree of objects and switches it between a resting and a
 * carried look. init hangs the picture under the tile's own object, and the shadow and outline
 * under the picture, so position changes act on the root while scaling and fading act below it. A
 * gesture naming this tile's object asks the board manager to select it. The move and put methods
 * go through setOrder, which changes draw order, scale and shadow together, and the picture's draw
 * order doubles as the record of whether the piece is lifted.
 */
#include "puzzle/GameTile.h"

#include "audio/AudioService.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NotificationCenter.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/Notifications.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "puzzle/GameBoardLogic.h"
#include "puzzle/GameBoardManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameTile, "GameTile")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;

namespace {
constexpr const char* STROKE_SPRITE = "Sprites/Parts/puzzle_selTex_x4";
constexpr const char* SHADOW_SPRITE = "Sprites/Parts/puzzle_tileShadow";
}

Ref<GameObject> GameTile::createTileObject(const std::shared_ptr<TileData>& tileData, Ref<GameObject> parent) {
    auto object = GameObject::create("TILE_OBJECT", parent);
    object->addComponent<GameTile>()->init(tileData);
    return object;
}

void GameTile::init(const std::shared_ptr<TileData>& data) {
    tileData = data;
    // Without data the tile stays bare, with no renderers, collider or observer, so the other
    // methods test their renderers before use.
    if (!tileData) return;
    int w = GameBoardManager::getInstance()->width();
    // box_id counts from 1, row by row: with w = 4, box 6 gives column 5 % 4 = 1 and row 5 / 4 =
    // 1.
    engine::Vec2 p = GameBoardLogic::toWorldPosition((tileData->box_id - 1) % w, (tileData->box_id - 1) / w);
    transform().setPosition({p.x, p.y, 0});

    Ref<GameObject> self(&gameObject());
    auto render = GameObject::create("RENDER_OBJECT", self);
    renderer_ = render->addComponent<SpriteRenderer>();
    renderer_->sprite = tileData->sprite;
    renderer_->sortingOrder = ORDER_REST;
    render->transform().setLocalScale({REST_SCALE, REST_SCALE, 1});

    // A soft shadow that only shows while the piece is lifted off the board.
    auto shadow = GameObject::create("SHADOW_OBJECT", render);
    shadow->transform().setLocalPosition({SHADOW_OFFSET.x, SHADOW_OFFSET.y, 0});
    shadowRenderer_ = shadow->addComponent<SpriteRenderer>();
    shadowRenderer_->sprite = SpriteFinder::getSprite(SHADOW_SPRITE);
    // At 109 the shadow lies under its own carried picture (110) but over resting pieces and their
    // outlines (100 and 101).
    shadowRenderer_->sortingOrder = ORDER_CARRIED - 1;
    shadowRenderer_->setEnabled(false);

    auto stroke = GameObject::create("STROKE_OBJECT", render);
    strokeRenderer = stroke->addComponent<SpriteRenderer>();
    if (!tileData->is_fixed) strokeRenderer->sprite = SpriteFinder::getSprite(STROKE_SPRITE);
    strokeRenderer->color = {1, 1, 1, 0};
    strokeRenderer->sortingOrder = ORDER_REST + 1;

    // The collider sits on the root because a gesture names the object owning the touched
    // collider, and the handler below compares that with this tile's object.
    gameObject().addComponent<engine::BoxCollider2D>()->size = {COLLIDER_SIZE, COLLIDER_SIZE};

    on(Notifications::ON_GESTURE, [this](const engine::Message& m) {
        auto touched = m.data.get<Ref<GameObject>>("gameObject");
        // An empty tap carries a null object, so it matches no tile.
        if (touched.get() != &gameObject() || !tileData || tileData->is_fixed) return;
        GameBoardManager::getInstance()->selectTile(tileData->tile_id);
        AudioService::Instance()->PlaySe("snap", 1, 1);
        VibrationWrapper::action();
    });
    engine::NotificationCenter::defaultCenter().addObserver(Ref<engine::Component>(this), Notifications::ON_GESTURE);
}

void GameTile::showStroke(int type) {
    if (!strokeRenderer) return;
    // Type 1 puts alpha back to 0.8 on each call before the fade towards 1 starts; type 2 already
    // begins at 1.
    if (type == 2) strokeRenderer->color = {1, 0, 0, 1};
    else if (type == 1) strokeRenderer->color = {1, 1, 1, 0.8f};
    // Issued every frame while outlines show: the newest fade replaces the last one.
    engine::Tween::kill(Ref<GameObject>(&strokeRenderer->gameObject()));
    engine::Tween::fade(Ref<engine::Component>(strokeRenderer.get()), 1.f, STROKE_FADE);
}

void GameTile::hideStroke() {
    if (!strokeRenderer) return;
    engine::Tween::kill(Ref<GameObject>(&strokeRenderer->gameObject()));
    engine::Tween::fade(Ref<engine::Component>(strokeRenderer.get()), 0.f, STROKE_FADE);
}

void GameTile::setOrder(int order, float scale) {
    if (renderer_) {
        renderer_->sortingOrder = order;
        renderer_->gameObject().transform().setLocalScale({scale, scale, 1});
    }
    // The outline stays one step above its picture, 101 at rest and 111 when carried.
    if (strokeRenderer) strokeRenderer->sortingOrder = order + 1;
    if (shadowRenderer_) shadowRenderer_->setEnabled(order == ORDER_CARRIED);
}

void GameTile::closeUp() {
    if (!renderer_) return;
    auto render = Ref<GameObject>(&renderer_->gameObject());
    engine::Tween::kill(render);
    engine::Tween::scale(render, 1.f, CLOSE_UP_TIME).setEase(engine::Ease::OutCubic);
}

bool GameTile::isLifted() const { return renderer_ && renderer_->sortingOrder == ORDER_CARRIED; }

void GameTile::moveTo(float x, float y) {
    // A slide begun by putToTween may still be running and would overwrite the position set below.
    engine::Tween::kill(Ref<GameObject>(&gameObject()));
    setOrder(ORDER_CARRIED, LIFT_SCALE);
    transform().setPosition({x, y, 0});
}

void GameTile::putTo(float x, float y) {
    engine::Tween::kill(Ref<GameObject>(&gameObject()));
    setOrder(ORDER_REST, REST_SCALE);
    transform().setPosition({x, y, 0});
}

void GameTile::putToTween(float x, float y) {
    engine::Tween::kill(Ref<GameObject>(&gameObject()));
    // Order and scale drop to rest before the slide starts, so isLifted is already false while the
    // piece travels.
    setOrder(ORDER_REST, REST_SCALE);
    engine::Tween::move(Ref<GameObject>(&gameObject()), {x, y, 0}, PUT_TWEEN).setEase(engine::Ease::Linear);
}

}  // namespace Quillory
