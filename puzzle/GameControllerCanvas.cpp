/*
 * Runs the two controls of a play: leaving for the lobby and switching line mode. The buttons
 * start hidden, appear once GameManager has built the board, and are hidden again at the clear.
 * Line mode itself is kept by GameBoardManager; here it is flipped and mirrored in the button's
 * opacity.
 */
#include "puzzle/GameControllerCanvas.h"

#include "audio/AudioService.h"
#include "data/DatabaseManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/DialogManager.h"
#include "screenkit/ScreenLookup.h"
#include "master/StringManager.h"
#include "puzzle/GameBoardManager.h"
#include "puzzle/GameSceneManager.h"

ENGINE_REGISTER_COMPONENT(Quillory::GameControllerCanvas, "GameControllerCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

void GameControllerCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void GameControllerCanvas::init() {
    ScreenLookup::setActive(Ref<GameObject>(&gameObject()), "Canvas/GameButtons", false);
}

void GameControllerCanvas::showGameButtons() {
    auto buttons = ScreenLookup::object(Ref<GameObject>(&gameObject()), "Canvas/GameButtons");
    if (!buttons) return;
    buttons->setActive(true);
    // Placed in the world, just below the board's bottom-left corner, for either orientation.
    buttons->transform().setPosition({-2.65f, -5.f, 0});
}

void GameControllerCanvas::hideGameButtons() { ScreenLookup::setActive(Ref<GameObject>(&gameObject()), "Canvas/GameButtons", false); }

void GameControllerCanvas::onClickButton(Ref<GameObject> button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "BackButton") {
        // Progress is saved before the question is asked, so it is kept whichever answer the
        // player gives.
        DatabaseManager::i()->saveAll();
        DialogManager::Param param;
        param.body = StringManager::get("PUZZLE_EXIT_NOTICE_BODY");
        param.buttons = {StringManager::get("OK"), StringManager::get("CANCEL")};
        // The index follows the order of param.buttons: 0 is OK and leaves for the lobby, while
        // any other answer leaves the play as it was.
        param.callback = [](int index) {
            if (index == 0) GameSceneManager::toLobbyScene();
        };
        DialogManager::getInsntace()->add(std::move(param));
        VibrationWrapper::button();
    } else if (name == "LineButton") {
        auto board = GameBoardManager::getInstance();
        board->setIsLineMode(!board->is_line_mode());
        // The board is asked again after the switch, so the button shows the state really in
        // force: full opacity when on, 0.3 when off. The mode changes even if the image is not
        // found.
        if (auto image = ScreenLookup::image(Ref<GameObject>(&gameObject()), "Canvas/GameButtons/LineButton"))
            image->color = {1, 1, 1, board->is_line_mode() ? 1.f : OFF_ALPHA};
        AudioService::Instance()->PlaySe("yes", 1, 1);
        VibrationWrapper::button();
    }
}

}  // namespace Quillory
