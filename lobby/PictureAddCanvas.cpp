/*
 * Turns a picture file into a puzzle picture of the player's own, with a preview and a choice of
 * cut before anything is stored. Opening prepares the file once and keeps the result; each arrow
 * press only changes the shift and draws the board again from it. Adding cuts the board with that
 * same prepared picture and shift, so what is stored matches the last preview, then saves and
 * reports the new id. Refusals on opening leave the screen as it was, while a failed store leaves
 * the window open with its state intact.
 */
#include "lobby/PictureAddCanvas.h"

#include <algorithm>

#include "audio/AudioService.h"
#include "data/DatabaseManager.h"
#include "data/UserPictureDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "foundation/VibrationWrapper.h"
#include "master/StringManager.h"
#include "puzzle/SpriteLogic.h"
#include "screenkit/DialogManager.h"
#include "screenkit/ScreenLookup.h"

ENGINE_REGISTER_COMPONENT(Quillory::PictureAddCanvas, "PictureAddCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;
using Refusal = engine::PictureImport::Refusal;

namespace {

const char* FRAME = "Window/Frame/";

// Unreadable and None have no text of their own and fall through to the general message below the
// switch, so a refusal that came without a reason still tells the player something.
std::string refusalText(Refusal refusal) {
    switch (refusal) {
        case Refusal::NotAPicture: return StringManager::get("PICTURE_REFUSED_NOT_PICTURE");
        case Refusal::TooLarge: return StringManager::get("PICTURE_REFUSED_TOO_LARGE");
        case Refusal::TooSmall: return StringManager::get("PICTURE_REFUSED_TOO_SMALL");
        case Refusal::Damaged: return StringManager::get("PICTURE_REFUSED_DAMAGED");
        case Refusal::Unreadable:
        case Refusal::None: break;
    }
    return StringManager::get("PICTURE_REFUSED_UNREADABLE");
}

}  // namespace

void PictureAddCanvas::awake() {
    // Button presses arrive as messages; one whose sender is not a GameObject is dropped here.
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void PictureAddCanvas::init() {
    Ref<GameObject> root(&gameObject());
    ScreenLookup::setText(root, std::string(FRAME) + "Header/Label", StringManager::get("PICTURE_ADD_TITLE"));
    ScreenLookup::setText(root, std::string(FRAME) + "ShiftRow/Hint", StringManager::get("PICTURE_SHIFT_HINT"));
    ScreenLookup::setText(root, std::string(FRAME) + "AddButton/Label", StringManager::get("PICTURE_ADD_BUTTON"));
    ScreenLookup::setText(root, std::string(FRAME) + "CancelButton/Label", StringManager::get("CANCEL"));
    if (auto field = ScreenLookup::object(root, std::string(FRAME) + "NameField"))
        if (auto input = field->getComponent<engine::InputField>()) {
            input->placeholder = StringManager::get("PICTURE_NAME_PLACEHOLDER");
            input->setText(input->text());
        }
    hide();
}

// False as well when there is no window object at all.
bool PictureAddCanvas::isShowing() const {
    auto w = window();
    return w && w->activeSelf();
}

void PictureAddCanvas::tell(const std::string& body) {
    DialogManager::Param dialog;
    dialog.title = StringManager::get("PICTURE_ADD_TITLE");
    dialog.body = body;
    dialog.buttons = {StringManager::get("OK")};
    DialogManager::getInsntace()->add(std::move(dialog));
}

void PictureAddCanvas::show(const std::filesystem::path& file, std::function<void(int32_t)> added) {
    // Asked before the file is touched, so a full collection costs no preparation and gets its own
    // message.
    if (UserPictureDataLogic::isFull()) {
        AudioService::Instance()->PlaySe("no");
        tell(StringManager::get("PICTURE_FULL"));
        return;
    }
    std::string error;
    Refusal refusal = Refusal::None;
    auto fitting = UserPictureImporter::prepare(file, &error, &refusal);
    // An empty cover is the sign of failure. The log gets the path and the technical error, the
    // player only the text for the refusal.
    if (!fitting.cover) {
        Log::warning("The picture " + file.string() + " was not added: " + error);
        AudioService::Instance()->PlaySe("no");
        tell(refusalText(refusal));
        return;
    }
    // The members change only from here on, after both refusals. The shift returns to 0, the
    // middle of its range from -1 to 1, so no cut carries over from an earlier picture.
    file_ = file;
    fitting_ = std::move(fitting);
    shift_ = 0;
    added_ = std::move(added);
    Ref<GameObject> root(&gameObject());
    if (auto field = ScreenLookup::object(root, std::string(FRAME) + "NameField"))
        if (auto input = field->getComponent<engine::InputField>()) input->setText(UserPictureDataLogic::nameFromFile(file));
    // Qualified because this class's own show(file, added) hides the inherited one without
    // arguments.
    ScreenSingleton::show();
    render();
}

void PictureAddCanvas::render() {
    Ref<GameObject> root(&gameObject());
    // Cut anew at each call from the prepared picture, without reading the file again. A null
    // board clears the preview's sprite.
    auto board = UserPictureImporter::board(fitting_, shift_);
    if (auto picture = ScreenLookup::image(root, std::string(FRAME) + "Preview/Picture")) {
        // The two sizes below are 3:2 (504 by 336) and 2:3 (256 by 384); a square board takes the
        // wide one.
        picture->setSprite(board ? SpriteLogic::textureToSprite(board) : nullptr);
        // The board's own shape, as large as the preview allows.
        if (auto rect = ScreenLookup::rect(root, std::string(FRAME) + "Preview/Picture"))
            rect->setSizeDelta(fitting_.boardWidth >= fitting_.boardHeight ? engine::Vec2{504, 336} : engine::Vec2{256, 384});
    }
    // The arrows move the cut along the picture's longer side, up and down for a tall one.
    const bool vertical = fitting_.shiftsVertically();
    // The flag beside each name marks the arrow towards -1. Both arrows vanish when the picture
    // cannot shift; otherwise the one at its end stays visible but cannot be pressed. Comparing
    // with exactly -1 and 1 works because steps of 0.25 are exact in a float and the shift is
    // clamped to those ends.
    for (auto [name, first] : {std::pair{"PrevButton", true}, std::pair{"NextButton", false}}) {
        auto button = ScreenLookup::object(root, std::string(FRAME) + "ShiftRow/" + name);
        if (!button) continue;
        button->setActive(fitting_.canShift());
        if (auto b = button->getComponent<engine::Button>()) b->interactable = first ? shift_ > -1 : shift_ < 1;
        if (auto icon = ScreenLookup::image(button, "Icon"))
            icon->setSpritePath(vertical ? (first ? "Sprites/UI/icon_up" : "Sprites/UI/icon_down")
                                         : (first ? "Sprites/UI/icon_back" : "Sprites/UI/icon_next"));
    }
    ScreenLookup::setActive(root, std::string(FRAME) + "ShiftRow/Hint", fitting_.canShift());
}

void PictureAddCanvas::onClickButton(Ref<GameObject> button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "PrevButton" || name == "NextButton") {
        AudioService::Instance()->PlaySe("percussion_positive_1");
        // Four presses lead from the middle to an end, 0 to 0.25, 0.5, 0.75 and 1; one more would
        // give 1.25 and is held at 1.
        shift_ = std::clamp(shift_ + (name == "NextButton" ? SHIFT_STEP : -SHIFT_STEP), -1.f, 1.f);
        render();
    } else if (name == "AddButton") {
        add();
    } else if (name == "CancelButton") {
        AudioService::Instance()->PlaySe("percussion_negative_1");
        // Lets go of the prepared picture while the screen is hidden; the next opening prepares
        // its own.
        fitting_ = {};
        hide();
    }
    VibrationWrapper::button();
}

void PictureAddCanvas::add() {
    Ref<GameObject> root(&gameObject());
    std::string name;
    if (auto field = ScreenLookup::object(root, std::string(FRAME) + "NameField"))
        if (auto input = field->getComponent<engine::InputField>()) name = input->text();
    // A name field left empty falls back to the name derived from the file, the same one the field
    // was filled with on opening.
    if (name.empty()) name = UserPictureDataLogic::nameFromFile(file_);
    auto board = UserPictureImporter::board(fitting_, shift_);
    std::string error;
    auto picture = board ? UserPictureImporter::store(*board, name, &error) : nullptr;
    // The save is tried only once the picture has been stored. If the save fails, the picture is
    // taken out again, so the list does not keep an entry the player was told had failed.
    if (!picture || !DatabaseManager::i()->saveAll()) {
        if (picture) UserPictureDataLogic::remove(picture->picture_id);
        Log::error("The picture " + file_.string() + " could not be stored: " + (error.empty() ? "the save failed" : error));
        AudioService::Instance()->PlaySe("no");
        // Asked after the removal above, so the message reflects the list as it stands now.
        tell(UserPictureDataLogic::isFull() ? StringManager::get("PICTURE_FULL") : StringManager::get("PICTURE_STORE_FAILED"));
        return;
    }
    AudioService::Instance()->PlaySe("string_positive_1");
    fitting_ = {};
    hide();
    // Comes last, when the picture is saved and the window hidden. The callback may be empty.
    if (added_) added_(picture->picture_id);
}

}  // namespace Quillory
