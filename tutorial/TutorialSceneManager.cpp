/*
 * Runs the tutorial scene: it loads the player's data, builds the board and then lets a chain of
 * states decide what happens. Each state is entered once and updated every frame until it returns
 * its successor; the timed sequences report their end through a callback. Box and tile lists are
 * shared with the cursor, and a tile's box_id is the truth about where it lies, its scene object
 * being moved to match. Finger drags start in onGesture and are carried on by update, and a drop
 * goes through exchange, just as the cursor's does. The board is solved when each tile's box_id
 * equals its tile_id.
 */
#include "tutorial/TutorialSceneManager.h"

#include <cmath>
#include <numbers>

#include "screenkit/SaveFailureNotice.h"
#include "audio/AudioService.h"
#include "data/DatabaseManager.h"
#include "data/PlayerConfigDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/AspectCamera.h"
#include "foundation/Notifications.h"
#include "foundation/PloverUtil.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "master/LanguageLogic.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "puzzle/ArtLogic.h"
#include "puzzle/GameBoardBuilder.h"
#include "puzzle/GameBoardLogic.h"
#include "puzzle/GameBox.h"
#include "puzzle/TapWrapper.h"
#include "screenkit/SceneNames.h"
#include "services/AnalyticsLogic.h"
#include "services/SlackLogic.h"
#include "tutorial/ActionableState.h"
#include "tutorial/StartState.h"
#include "tutorial/TutorialCursor.h"

ENGINE_REGISTER_COMPONENT(Quillory::TutorialSceneManager, "TutorialSceneManager")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Vec3;

namespace {

// Idle tiles draw at 100, a dragged one at 110, and the cursor's own ORDER of 120 stays above
// both.
constexpr int32_t TILE_SORT = 100;
constexpr int32_t CARRIED_SORT = 110;
// Squared to spare a square root; the radius is about 0.45. A finger 0.3 off on both axes gives
// 0.18 and hits the cell, while 0.4 and 0.3 give 0.25 and miss.
constexpr float DROP_DISTANCE_SQUARED = 0.2f;
// The two tiles the auto-assembly leaves swapped for the player.
constexpr int32_t SWAPPED_A = 6;
constexpr int32_t SWAPPED_B = 18;
constexpr size_t MAX_ARTS = 15;

// Looks the child up by the name createTileObject gives it, so the two must agree. Gives an empty
// Ref if the object or the child is gone.
Ref<SpriteRenderer> rendererOf(const TileParam& tile) {
    if (!tile.tileObject) return {};
    auto render = tile.tileObject->find("RENDER_OBJECT");
    return render ? render->getComponent<SpriteRenderer>() : Ref<SpriteRenderer>();
}

}  // namespace

void TutorialSceneManager::awake() {
    SaveFailureNotice::getInstance();
    engine::Time::setTargetFrameRate(30);
    engine::Time::setVSync(false);

    auto database = DatabaseManager::i();
    database->loadAll();
    // Tested after loading but before initializeDataList, so that it judges what was stored and
    // not what initialising adds.
    const bool known = database->playerData && !database->playerData->uid.empty();
    database->initializeDataList();
    if (!known) {
        // Saved at once: a tutorial left half-way leads to the lobby next time.
        AnalyticsLogic::eventInstall();
        database->saveAll();
    }
    StringManager::Instance()->setLang(LanguageLogic::getLanguage(PlayerConfigDataLogic::getLanguage()));
    SlackLogic::info("TUTORIAL_START");
}

void TutorialSceneManager::start() {
    auto picture = SpriteFinder::getSprite("Sprites/Tutorial/tutorial_v2");
    auto board = picture ? GameBoardBuilder::build(picture, Difficulty::NORMAL) : std::nullopt;
    if (!board) {
        Log::error("The tutorial picture Sprites/Tutorial/tutorial_v2 is missing; going to the lobby");
        // No state has been set on this path, so update does nothing while the lobby is on its
        // way.
        finish();
        return;
    }
    // Must be filled before any tile object is made, since cellPosition looks cells up in this
    // member.
    boxDataList = board->boxDataList;
    for (const auto& box : boxDataList) boxObjectList.push_back(GameBox::createBoxObject(box));
    for (const auto& tile : board->tileDataList) {
        // Every tile starts loose; _auto later decides which ones are fixed.
        tile->is_fixed = false;
        tileParamList.push_back({tile, createTileObject(tile, boxDataList)});
    }

    if (auto camera = engine::Camera::main()) {
        camera->transform().setPosition({-1, -1, -10});
        if (auto aspect = camera->gameObject().getComponent<AspectCamera>()) {
            aspect->size = 6;
            aspect->updateScreenRate();
        }
    }

    TutorialCursor::create(Ref<TutorialSceneManager>(this));
    changeState(std::make_unique<StartState>());
    on(Notifications::ON_GESTURE, [this](const engine::Message& m) { onGesture(m); });
    engine::NotificationCenter::defaultCenter().addObserver(Ref<engine::Component>(this), Notifications::ON_GESTURE);
    AudioService::Instance()->PlayBgmCrossFade("tutorialambient");
}

void TutorialSceneManager::update() {
    // Runs before the state's update, so the state already sees a drop made in this frame.
    if (selected_tile_id > 0 && dynamic_cast<ActionableState*>(state.get())) dragSelected();
    if (!state) return;
    if (auto next = state->update(*this)) changeState(std::move(next));
}

void TutorialSceneManager::changeState(std::unique_ptr<IState> next) {
    // Destroys the old state before the new one is entered. A state should therefore return its
    // successor from update rather than call this on itself while it is still running.
    state = std::move(next);
    if (state) state->enter(*this);
}

Ref<engine::Text> TutorialSceneManager::getMessageLabel() const {
    auto o = gameObject().find("Canvas/MessageLabel");
    return o ? o->getComponent<engine::Text>() : Ref<engine::Text>();
}

Ref<engine::Text> TutorialSceneManager::getFooterLabel() const {
    auto o = gameObject().find("Canvas/FooterLabel");
    return o ? o->getComponent<engine::Text>() : Ref<engine::Text>();
}

Ref<SpriteRenderer> TutorialSceneManager::getWhiteRenderer() const {
    auto o = gameObject().find("WhiteOut");
    return o ? o->getComponent<SpriteRenderer>() : Ref<SpriteRenderer>();
}

Ref<SpriteRenderer> TutorialSceneManager::getWhiteRenderer02() const {
    auto o = gameObject().find("WhiteOut02");
    return o ? o->getComponent<SpriteRenderer>() : Ref<SpriteRenderer>();
}

Vec3 TutorialSceneManager::cellPosition(int32_t box_id) const {
    for (const auto& box : boxDataList)
        if (box->box_id == box_id) {
            auto p = GameBoardLogic::toWorldPosition(box->x, box->y);
            return {p.x, p.y, 0};
        }
    return {};
}

Ref<GameObject> TutorialSceneManager::createTileObject(const std::shared_ptr<TileData>& tileData,
                                                       const std::vector<std::shared_ptr<BoxData>>&) {
    auto tile = GameObject::create("TILE_OBJECT");
    tile->transform().setPosition(cellPosition(tileData->box_id));
    // The collider sits on the parent and the sprite on a child. onGesture compares the touched
    // object with the parent, while draw order is changed on the child.
    tile->addComponent<engine::BoxCollider2D>()->size = {0.85f, 0.85f};
    auto render = GameObject::create("RENDER_OBJECT", tile);
    auto renderer = render->addComponent<SpriteRenderer>();
    renderer->sprite = tileData->sprite;
    renderer->sortingOrder = TILE_SORT;
    return tile;
}

// The pointer leads into tileParamList, so it must not be kept across anything that adds or
// removes tiles.
TileParam* TutorialSceneManager::tileParam(int32_t tile_id) {
    for (auto& tile : tileParamList)
        if (tile.tileData->tile_id == tile_id) return &tile;
    return nullptr;
}

void TutorialSceneManager::onGesture(const engine::Message& message) {
    if (!dynamic_cast<ActionableState*>(state.get())) return;
    auto touched = message.data.get<Ref<GameObject>>("gameObject");
    if (!touched) return;
    for (auto& tile : tileParamList) {
        if (tile.tileObject.get() != touched.get()) continue;
        if (tile.tileData->is_fixed) return;
        // Only marks the tile. The movement happens in dragSelected, called from update for as
        // long as an id above 0 is set.
        selected_tile_id = tile.tileData->tile_id;
        AudioService::Instance()->PlaySe("snap", 1, 1);
        VibrationWrapper::action();
        return;
    }
}

void TutorialSceneManager::dragSelected() {
    TileParam* tile = tileParam(selected_tile_id);
    auto camera = engine::Camera::main();
    if (!tile || !tile->tileObject || !camera) return;
    auto renderer = rendererOf(*tile);
    Vec3 finger = camera->screenToWorldPoint(TapWrapper::getMousePosition());
    finger.z = 0;
    if (TapWrapper::getMouseButton()) {
        if (renderer) renderer->sortingOrder = CARRIED_SORT;
        tile->tileObject->transform().setPosition(finger);
        return;
    }
    if (renderer) renderer->sortingOrder = TILE_SORT;
    // The tile's own cell is the fallback. A release away from every cell, or over a fixed tile,
    // then becomes an exchange with itself that snaps the tile back.
    int32_t target = tile->tileData->box_id;
    for (const auto& box : boxDataList) {
        const auto centre = GameBoardLogic::toWorldPosition(box->x, box->y);
        const float dx = centre.x - finger.x, dy = centre.y - finger.y;
        if (dx * dx + dy * dy >= DROP_DISTANCE_SQUARED) continue;
        bool fixedOccupant = false;
        for (const auto& other : tileParamList)
            if (other.tileData->box_id == box->box_id && other.tileData->is_fixed) fixedOccupant = true;
        if (!fixedOccupant) target = box->box_id;
        // The first cell in range settles the drop, even when its occupant is fixed; no further
        // cell is tried.
        break;
    }
    exchange(selected_tile_id, target);
    AudioService::Instance()->PlaySe("tambourine", 1, 1);
    VibrationWrapper::action();
    selected_tile_id = 0;
}

void TutorialSceneManager::exchange(int32_t from_tile_id, int32_t to_box_id) {
    TileParam* moving = tileParam(from_tile_id);
    if (!moving) return;
    // Saved before anything moves, as the displaced tile needs it. With tile 6 in box 18 and tile
    // 18 in box 6, exchange(6, 6) sends tile 18 to box 18, then tile 6 to box 6. If the target is
    // the tile's own cell, no other tile is moved.
    const int32_t from_box_id = moving->tileData->box_id;
    for (auto& other : tileParamList)
        if (other.tileData->box_id == to_box_id && other.tileData->tile_id != from_tile_id)
            putTile(other.tileData->tile_id, from_box_id);
    putTile(from_tile_id, to_box_id);
}

void TutorialSceneManager::putTile(int32_t tile_id, int32_t to_box_id) {
    TileParam* tile = tileParam(tile_id);
    if (!tile) return;
    tile->tileData->box_id = to_box_id;
    if (tile->tileObject) tile->tileObject->transform().setPosition(cellPosition(to_box_id));
}

bool TutorialSceneManager::isClear() const {
    for (const auto& tile : tileParamList)
        if (tile.tileData->box_id != tile.tileData->tile_id) return false;
    // An empty board is not a solved one, so a scene without tiles never counts as clear.
    return !tileParamList.empty();
}

void TutorialSceneManager::autoAssemble(std::function<void()> callback) { startRoutine(_auto(std::move(callback))); }

// The callback is taken by value so that it lives in the routine's frame across the waits; a
// reference could dangle. The loops also hold references into tileParamList while suspended, so
// the list must not change size until the routine ends.
engine::Routine TutorialSceneManager::_auto(std::function<void()> callback) {
    for (auto& tile : tileParamList) {
        auto& data = *tile.tileData;
        // The data jumps to the final cell at once, while the object takes a second to fly there.
        // Tile 6 gets box 18, tile 18 gets box 6, and tile 7 gets box 7.
        data.box_id = data.tile_id == SWAPPED_A ? SWAPPED_B : data.tile_id == SWAPPED_B ? SWAPPED_A : data.tile_id;
        data.is_fixed = data.tile_id != SWAPPED_A && data.tile_id != SWAPPED_B;
        // Later tiles fly over the ones already home.
        if (auto renderer = rendererOf(tile)) renderer->sortingOrder = data.tile_id * 10 + TILE_SORT;
        engine::Tween::move(tile.tileObject, cellPosition(data.box_id), 1.f).onComplete([] {
            AudioService::Instance()->PlaySe("tambourine", 1, 1);
            VibrationWrapper::action();
        });
        co_await engine::waitSeconds(0.1);
    }
    for (auto& tile : tileParamList)
        if (auto renderer = rendererOf(tile)) renderer->sortingOrder = TILE_SORT;
    // The last tile set off 0.1 seconds ago and flies for 1 second, so this wait outlasts it
    // before the callback runs. With 20 tiles the whole sequence takes about 3 seconds.
    co_await engine::waitSeconds(1.0);
    if (callback) callback();
}

void TutorialSceneManager::artEffect(std::function<void()> callback) { startRoutine(_artEffect(std::move(callback))); }

engine::Routine TutorialSceneManager::_artEffect(std::function<void()> callback) {
    std::vector<int32_t> arts;
    // Takes the first matches in master order. If there are none, the loop below is skipped and
    // the white-out follows directly.
    for (const auto& art : MasterLogic::getArtMasterList())
        if (art && (art->world_id == 4 || art->world_id == 5) && arts.size() < MAX_ARTS) arts.push_back(art->art_id);
    const size_t n = arts.size();
    for (size_t i = 0; i < n; ++i) {
        auto object = GameObject::create("ART_OBJECT");
        auto renderer = object->addComponent<SpriteRenderer>();
        renderer->sprite = ArtLogic::getArtSprite(arts[i]);
        // With 15 arts the first draws at 1150 and the last at 1010, all of them above the board's
        // tiles.
        renderer->sortingOrder = int(n - i) * 10 + 1000;  // earlier arts on top
        // Steps of 45 degrees with odd arts turned to the opposite side: 0, 225, 90, 315, 180, 45,
        // 270, 135, then again from 0. Neighbours in time thus fly apart instead of sweeping round
        // in a circle.
        const double a = (double(i) * 45 + double(i % 2) * 180) * std::numbers::pi / 180;
        const float c = float(std::cos(a)), s = float(std::sin(a));
        object->transform().setPosition({c - 1, s - 1, 0});
        object->transform().setLocalScale({0.1f, 0.1f, 1});
        engine::Tween::fade(Ref<engine::Component>(renderer), 0.f, 1.f).setEase(engine::Ease::InCubic);
        // Starts 1 unit from (-1, -1), where start puts the camera, and ends 11 units from it on
        // the same line. The first art goes from (0, -1) to (10, -1).
        engine::Tween::move(object, {c - 1 + 10 * c, s - 1 + 10 * s, 0}, 1.f).setEase(engine::Ease::InCubic);
        // Fade, move and scale all last 1 second, so the object can be destroyed when this one
        // completes.
        engine::Tween::scale(object, 3.f, 1.f).setEase(engine::Ease::InCubic).onComplete([object] {
            GameObject::destroy(object);
        });
        co_await engine::waitSeconds(0.2);
    }
    // Without the renderer only the fade is dropped; the wait and the callback still follow, so
    // the tutorial can go on.
    if (auto white = getWhiteRenderer02()) engine::Tween::fade(Ref<engine::Component>(white), 1.f, 1.f);
    co_await engine::waitSeconds(1.0);
    if (callback) callback();
}

void TutorialSceneManager::finish() {
    SlackLogic::info("TUTORIAL_FINISH");
    // The scene is loaded from a delayed callback, so finish returns to its caller before the
    // scene is replaced.
    Plover::PloverUtil::wait(0.2f, [] { engine::SceneManager::loadScene(SceneNames::LOBBY); });
}

}  // namespace Quillory
