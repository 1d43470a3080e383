/*
 * Shows the finished picture where the hidden board was and answers the three buttons beside it.
 * Rendering picks the panel that matches the art's orientation, fits it over the grid's place as
 * the main camera sees it, then fills in picture, text and rank frame. The rank is judged afresh
 * from the play's time, which stops growing at the clear, so it agrees with the score GameManager
 * keeps. The buttons stay hidden until GameManager has handled the result dialog's answer.
 */
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameClearCanvas.h"

#include "audio/AudioService.h"
#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/ScreenLookup.h"
#include "master/MasterLogic.h"
#include "puzzle/ArtLogic.h"
#include "puzzle/GameBoardLogic.h"
#include "puzzle/GameData.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameSceneManager.h"
#include "puzzle/ScoreLogic.h"
#include "services/ScreenShot.h"
#include "services/ShareLogic.h"
#include "screenkit/HandOffNotice.h"
#include "services/ShareWrapper.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameClearCanvas, "GameClearCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

void GameClearCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        // A message whose sender is not a GameObject is dropped, since the handler tells the
        // buttons apart by object name.
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void GameClearCanvas::init() {
    auto w = wrapper();
    ScreenLookup::setActive(w, "Horizontal", false);
    ScreenLookup::setActive(w, "Vertical", false);
    hidebuttons();
}

// Walks to the first child of the first child, the node under which the panels and buttons are
// looked up. Gives an empty Ref when either level has no children, so callers must allow for that.
Ref<GameObject> GameClearCanvas::wrapper() const {
    if (gameObject().childCount() == 0) return {};
    auto first = gameObject().child(0);
    return first->childCount() > 0 ? first->child(0) : Ref<GameObject>();
}

// Rank 2 on an upright art gives "Sprites/Parts/Game_artFrame_2_port"; the sprite names must keep
// this pattern.
std::string GameClearCanvas::getFramePath(int32_t art_id, int32_t rank) {
    return "Sprites/Parts/Game_artFrame_" + std::to_string(rank) + (GameBoardLogic::isVerticalMode(art_id) ? "_port" : "_land");
}

std::shared_ptr<engine::Sprite> GameClearCanvas::getFrameSprite(int32_t art_id, int32_t rank) {
    return SpriteFinder::getSprite(getFramePath(art_id, rank));
}

void GameClearCanvas::placeOverBoard(const Ref<GameObject>& panel, bool vertical) {
    auto rect = panel ? panel->getComponent<engine::RectTransform>() : Ref<engine::RectTransform>();
    auto camera = engine::Camera::main();
    auto* parent = rect ? rect->parentRect() : nullptr;
    if (!rect || !camera || !parent) return;
    // The grid's outer edges: 6 x 4 cells about the origin, or 4 x 6 about (-1, -1).
    Vec3 low = vertical ? Vec3{-3, -4, 0} : Vec3{-3, -2, 0};
    Vec3 high = vertical ? Vec3{1, 2, 0} : Vec3{3, 2, 0};
    // Two opposite corners are enough, as the grid is an upright rectangle. Each goes from world
    // to screen to the parent's local space, and if either fails the panel keeps its present
    // layout.
    Vec3 s0 = camera->worldToScreenPoint(low), s1 = camera->worldToScreenPoint(high);
    Vec2 l0, l1;
    if (!parent->screenPointToLocal({s0.x, s0.y}, camera.get(), l0) || !parent->screenPointToLocal({s1.x, s1.y}, camera.get(), l1)) return;
    engine::Rect area = parent->rect();
    // Anchors and pivot go to the middle first, because the position and size below are worked out
    // for a centred rectangle.
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setPivot({0.5f, 0.5f});
    // The local points count from the parent's own origin, so the middle of its rect is
    // subtracted. With corners at (-300, -200) and (300, 200) and a rect centred on the origin,
    // the centre is (0, 0) and the size 600 x 400.
    Vec2 centre{(l0.x + l1.x) / 2 - (area.x + area.width / 2), (l0.y + l1.y) / 2 - (area.y + area.height / 2)};
    Vec2 size{l1.x - l0.x, l1.y - l0.y};
    if (vertical) {
        // A portrait board fills the play area: the picture is set a little smaller and higher,
        // so that its description has room below it instead of covering it.
        centre.y += size.y * GameBoardManager::CLEAR_PORTRAIT_LIFT;
        size = size * GameBoardManager::CLEAR_PORTRAIT_SCALE;
    }
    rect->setAnchoredPosition(centre);
    rect->setSizeDelta(size);
}

void GameClearCanvas::render(int32_t art_id) {
    auto w = wrapper();
    // Both sides go off first, so a panel left from an earlier render of the other orientation
    // cannot stay on screen.
    ScreenLookup::setActive(w, "Horizontal", false);
    ScreenLookup::setActive(w, "Vertical", false);
    bool vertical = GameBoardLogic::isVerticalMode(art_id);
    auto panel = ScreenLookup::object(w, vertical ? "Vertical" : "Horizontal");
    if (!panel) return;
    panel->setActive(true);
    placeOverBoard(panel, vertical);
    if (auto picture = ScreenLookup::image(panel, "Picture")) picture->setSprite(ArtLogic::getArtSprite(art_id));
    std::string description = ArtLogic::getDescription(art_id);
    // The blank line belongs to the description: without one, the label holds the title alone.
    ScreenLookup::setText(panel, "DescriptionArea/Label",
                          "<size=20>" + ArtLogic::getTitle(art_id) + "</size>" + (description.empty() ? "" : "\n\n" + description));
    auto game = GameManager::getInstance();
    // With no play record the time counts as 0 seconds.
    int32_t rank = ScoreLogic::judgeScore(game->gameData ? game->gameData->t : 0.f);
    if (auto frame = ScreenLookup::image(panel, "Frame")) {
        frame->setSprite(getFrameSprite(art_id, rank));
        // Starts fully transparent so that the tween has something to fade in from.
        frame->color.a = 0;
        engine::Tween::fade(Ref<engine::Component>(frame.get()), 1.f, FRAME_FADE);
    }
    ScreenLookup::setActive(panel, "DescriptionArea", true);
}

void GameClearCanvas::hidebuttons() { ScreenLookup::setActive(wrapper(), "Buttons", false); }

void GameClearCanvas::showButtons() { ScreenLookup::setActive(wrapper(), "Buttons", true); }

void GameClearCanvas::onClickButton(Ref<GameObject> button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "CameraButton") {
        AudioService::Instance()->PlaySe("camera_1", 1, 1);
        VibrationWrapper::button();
        ScreenShot::Instance()->Take([](std::string path) {
            // Runs when the screenshot is ready, with its path; a share that reports failure shows
            // the player a notice.
            if (!ShareWrapper::share(ShareLogic::getShareMessage(), path)) HandOffNotice::cannotOpen(HandOffNotice::Tool::Share);
        });
    } else if (name == "NextButton") {
        // Saved before the scene change is asked for.
        DatabaseManager::i()->saveAll();
        GameSceneManager::toLobbySceneNext();
        VibrationWrapper::button();
    } else if (name == "InfoButton") {
        auto w = wrapper();
        // Toggles the description on the side now showing; the inactive panel is skipped.
        for (const char* side : {"Horizontal", "Vertical"}) {
            auto panel = w ? w->find(side) : Ref<GameObject>();
            if (!panel || !panel->activeSelf()) continue;
            auto area = ScreenLookup::object(panel, "DescriptionArea");
            if (!area) continue;
            // Read before the switch, because it decides both the new state and which sound plays:
            // negative for hiding, positive for showing.
            bool wasShown = area->activeSelf();
            area->setActive(!wasShown);
            AudioService::Instance()->PlaySe(wasShown ? "percussion_negative_1" : "percussion_positive_1", 1, 1);
        }
    }
}

}  // namespace Quillory
