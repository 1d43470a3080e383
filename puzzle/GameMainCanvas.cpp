/*
 * Keeps the title and music caption in step with the board during play, and times the passage from
 * the whole board to the clear screen. Texts are set once per render, while positions are worked
 * out again after each frame's updates by projecting world points through the main camera into the
 * parent's space. The clear sequence runs as a coroutine: it raises and lowers the veil, swaps the
 * board for the clear screen, then hands the caller's callback to the board's frame animation.
 */
#include "puzzle/GameMainCanvas.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/ScreenLookup.h"
#include "master/MasterLogic.h"
#include "master/SoundMaster.h"
#include "puzzle/ArtLogic.h"
#include "puzzle/ConfettiManager.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameClearCanvas.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameMainCanvas, "GameMainCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

void GameMainCanvas::init() { hide(); }

// GameManager calls this after the art and track are stored in the play record, because render
// reads both.
void GameMainCanvas::show() {
    ScreenSingleton::show();
    render();
}

void GameMainCanvas::render() {
    auto w = window();
    auto game = GameManager::getInstance();
    // Without a play record the texts stay as they are.
    if (!w || !game->gameData) return;
    ScreenLookup::setText(w, "FixedWrapper/Header/TitleLabel", ArtLogic::getTitle(game->gameData->art_id));
    // Without a track the caption stays empty: a placeholder word is no text for a player.
    std::string sound;
    if (auto master = MasterLogic::getSoundMaster(game->gameData->sound_id)) sound = "♪" + master->sound_name;
    ScreenLookup::setText(w, "FixedWrapper/Footer/SoundContainer/SoundLabel", sound);
    ScreenLookup::setActive(w, "FixedWrapper/ClearContainer", false);
    placeTitle();
}

void GameMainCanvas::lateUpdate() {
    auto w = window();
    // Nothing is placed while the window is hidden.
    if (!w || !w->activeSelf()) return;
    placeTitle();
    placeCaption();
}

// Needs a main camera, which placeCaption checks beforehand. The parent's rect().y is its bottom
// edge: a local y of -250 in a rect starting at -400 gives 150. A point that cannot be projected
// gives 0.
float GameMainCanvas::fromBottom(engine::RectTransform& parent, engine::Vec2 world) const {
    auto camera = engine::Camera::main();
    engine::Vec3 screen = camera->worldToScreenPoint({world.x, world.y, 0});
    engine::Vec2 local;
    if (!parent.screenPointToLocal({screen.x, screen.y}, camera.get(), local)) return 0;
    return local.y - parent.rect().y;
}

void GameMainCanvas::placeCaption() {
    auto footer = ScreenLookup::rect(window(), "FixedWrapper/Footer");
    auto* parent = footer ? footer->parentRect() : nullptr;
    if (!footer || !parent || !engine::Camera::main()) return;
    // Under the board's card like a museum label, where the game buttons leave room; at the
    // bottom of the screen otherwise.
    auto board = GameBoardManager::getInstance();
    // An upright board is centred on (-1, -1), so its card ends at y -4.45; a landscape one is
    // centred on the origin and ends at -2.45.
    float cardBottom = fromBottom(*parent, board->vertical() ? engine::Vec2{-1, -1 - BOARD_HALF_LONG} : engine::Vec2{0, -BOARD_HALF_SHORT});
    float buttonsTop = fromBottom(*parent, {0, BUTTONS_Y}) + BUTTON_HALF;
    // The footer's height comes off as well, since the result is where its lower edge goes. With
    // the card's bottom at 300 and a footer 40 high, wanted is 240. Buttons reaching up to 180
    // need 200, so it fits; buttons reaching 230 need 250, and the caption drops to
    // CAPTION_BOTTOM.
    float wanted = cardBottom - TITLE_GAP - footer->sizeDelta().y;
    float y = wanted >= buttonsTop + TITLE_GAP ? wanted : CAPTION_BOTTOM;
    footer->setAnchoredPosition({footer->anchoredPosition().x, y});
}

void GameMainCanvas::placeTitle() {
    auto header = ScreenLookup::rect(window(), "FixedWrapper/Header");
    auto camera = engine::Camera::main();
    auto* parent = header ? header->parentRect() : nullptr;
    if (!header || !camera || !parent) return;
    // Just above the board's card, whichever way the picture stands, but never under the
    // status header.
    auto board = GameBoardManager::getInstance();
    engine::Vec2 top = board->vertical() ? engine::Vec2{-1, BOARD_TOP} : engine::Vec2{0, BOARD_TOP};
    engine::Vec3 screen = camera->worldToScreenPoint({top.x, top.y, 0});
    engine::Vec2 local;
    if (!parent->screenPointToLocal({screen.x, screen.y}, camera.get(), local)) return;
    engine::Rect area = parent->rect();
    // Measured from the parent's top edge, so points below it are negative: a local y of 300 under
    // a top edge at 640 gives -340.
    float fromTop = local.y - (area.y + area.height);
    float wanted = fromTop + TITLE_GAP;
    // The lower of the two places wins. For a header 60 high the limit is -176: a wanted -320 is
    // kept, but a wanted -130 is pushed down to -176.
    float y = std::min(wanted, -(HEADER_CLEARANCE + header->sizeDelta().y));
    header->setAnchoredPosition({header->anchoredPosition().x, y});
    // Squeezed against the status header, the underline would cross the board's card.
    if (auto rule = header->gameObject().find("Rule")) rule->setActive(y >= wanted - 1);
}

void GameMainCanvas::hideClears() {
    auto w = window();
    for (const char* path : {"FixedWrapper/ClearContainer/PictureContainerHorizontal", "FixedWrapper/ClearContainer/PictureContainerVertical",
                             "FixedWrapper/ClearContainer/MenuContainer"})
        ScreenLookup::setActive(w, path, false);
}

void GameMainCanvas::showClear(std::function<void()> callback) { startRoutine(clearSequence(std::move(callback))); }

// The callback is taken by value so that it lives in the coroutine's frame across the waits.
engine::Routine GameMainCanvas::clearSequence(std::function<void()> callback) {
    auto w = window();
    ScreenLookup::setActive(w, "FixedWrapper/ClearContainer", true);
    hideClears();
    auto veil = ScreenLookup::image(w, "WhiteOut");
    if (veil) {
        veil->gameObject().setActive(true);
        veil->color = {1, 1, 1, 0};
        // The delay and the fade together fill the one-second wait below, so the veil is at its
        // strongest when the confetti starts.
        engine::Tween::fade(Ref<engine::Component>(veil.get()), VEIL_ALPHA, 0.5f).setDelay(0.5f);
    }
    co_await engine::waitSeconds(1.0);
    ConfettiManager::getInstance()->show();
    // Fades for as long as the next wait, so the veil is switched off once it is invisible.
    if (veil) engine::Tween::fade(Ref<engine::Component>(veil.get()), 0.f, 1.0f);
    co_await engine::waitSeconds(1.0);
    if (veil) veil->gameObject().setActive(false);
    ScreenLookup::setActive(w, "FixedWrapper/Header", false);
    // The clear screen's description stands where the track's caption was; the footer's disc
    // still names the track.
    ScreenLookup::setActive(w, "FixedWrapper/Footer", false);
    VibrationWrapper::impact(3);
    auto game = GameManager::getInstance();
    auto clear = GameClearCanvas::getInstance();
    // The clear screen is filled before the board is hidden, with no wait between, so no empty
    // place shows. Its buttons stay off until the result dialog is answered.
    if (clear && game->gameData) {
        clear->render(game->gameData->art_id);
        clear->hidebuttons();
    }
    auto board = GameBoardManager::getInstance();
    board->hideBoard();
    board->showFrame(std::move(callback));
}

}  // namespace Quillory
