/*
 * Draws the lobby for one world and turns presses on it into actions. show() stores the world and
 * calls render(), which settles the selection, fills the main panel and brings the list's rows
 * into line with that world's ids; pressing an art's row changes the selection and renders again.
 * Starting an art goes through enterArt(), which checks or spends tickets, and ends in
 * LobbySceneManager::toGameScene(). The player's own pictures take the same path under their own
 * world id, with small helpers that pick the data source by art id. Callbacks that come back from
 * other screens hold a Ref to the canvas and test it first.
 */
#include "lobby/LobbyMainCanvas.h"

#include <algorithm>

#include "audio/AudioService.h"
#include "data/ArtDataLogic.h"
#include "data/ArtTicketDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/StatsService.h"
#include "data/UnitLogic.h"
#include "data/UserPictureDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/ui/Button.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/FileChooser.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "lobby/ConfigCanvas.h"
#include "screenkit/DialogManager.h"
#include "screenkit/EffectCanvas.h"
#include "lobby/LobbySceneManager.h"
#include "lobby/PictureAddCanvas.h"
#include "screenkit/ScreenLookup.h"
#include "screenkit/StatusHeaderCanvas.h"
#include "lobby/WorldSelectCanvas.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "puzzle/ArtLogic.h"
#include "puzzle/GameBoardLogic.h"
#include "puzzle/SpriteLogic.h"
#include "services/ADService.h"
#include "screenkit/DummyRewardScript.h"

ENGINE_REGISTER_COMPONENT(Quillory::LobbyMainCanvas, "LobbyMainCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

namespace {


// enterArt() adds this record when it spends a play ticket, so an art that has one starts again
// without spending another.
bool hasArtTicket(int32_t art_id) { return ArtTicketDataLogic::getTicketData(art_id) != nullptr; }

// The id alone tells the two kinds of picture apart, so the helpers below need not know which
// world is shown.
bool isOwn(int32_t art_id) { return UserPictureDataLogic::isUserPictureId(art_id); }

// An own picture whose record is gone scores 0, the same as one without a rank.
int32_t highScoreOf(int32_t art_id) {
    if (!isOwn(art_id)) return ArtDataLogic::getHighScore(art_id);
    auto own = UserPictureDataLogic::find(art_id);
    return own ? own->high_score : 0;
}

bool clearedArt(int32_t art_id) {
    if (!isOwn(art_id)) return ArtDataLogic::getArtStatus(art_id) == ArtDataLogic::STATUS_CLEARED;
    auto own = UserPictureDataLogic::find(art_id);
    return own && own->status == ArtDataLogic::STATUS_CLEARED;
}

// Lets only 1 to 3 through: a score of 2 gives 2, while 0 or 4 gives 0, which getFrameSprite()
// draws as the plain frame.
int32_t rankOf(int32_t art_id) {
    const int32_t score = highScoreOf(art_id);
    return score >= 1 && score <= 3 ? score : 0;
}

// A picture's own mosaic key: ids of removed pictures come back after a reset, their files do not.
std::string mosaicKey(int32_t art_id) {
    // isOwn() guards the lookup, so a world's art never asks the own-picture store. It gets the
    // plain key below, "12_NORMAL" for art 12, and so does an own id without a record.
    if (auto own = isOwn(art_id) ? UserPictureDataLogic::find(art_id) : nullptr)
        return own->file_name + "_" + own->createdAt.toString() + "_NORMAL";
    return std::to_string(art_id) + "_NORMAL";
}

// "Best time 42.4 sec", or that it is not solved yet.
std::string ownPictureState(int32_t art_id) {
    auto own = UserPictureDataLogic::find(art_id);
    // A stored time of zero or less counts as no time, so a cleared picture without one reads as
    // not solved instead of showing 0.0.
    if (!own || own->status != ArtDataLogic::STATUS_CLEARED || own->best_time <= 0)
        return StringManager::get("PICTURE_NOT_CLEARED");
    char seconds[32];
    // Rounds to one decimal: 42.36 becomes "42.4". snprintf cuts off at the buffer's size instead
    // of writing past it.
    std::snprintf(seconds, sizeof seconds, "%.1f", double(own->best_time));
    return StringManager::get("PICTURE_BEST_TIME", std::string(seconds) + StringManager::get("RESULT_SECONDS_UNIT"));
}

// The sprite numbers run against the score: 3 takes rank00, 2 takes rank01 and 1 takes rank02. A
// score of 0 would also end in rank02, so buildRow() asks only when the score is above 0.
const char* badgeSprite(int32_t rank) {
    switch (rank) {
        case 3: return "Sprites/Parts/UI_com_icon_rank00";
        case 2: return "Sprites/Parts/UI_com_icon_rank01";
        default: return "Sprites/Parts/UI_com_icon_rank02";
    }
}

// Takes the result of a lookup that may have found no image, which spares callers the check.
void setSprite(const Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite) {
    if (image) image->setSprite(std::move(sprite));
}

// Breaks are removed, not turned into spaces: "a\nb" becomes "ab".
std::string withoutLineBreaks(std::string text) {
    std::erase(text, '\n');
    std::erase(text, '\r');
    return text;
}

}  // namespace

// Buttons send this message with themselves as the sender. A sender that is not a GameObject is
// dropped here, as onClickButton() works from the object's name.
void LobbyMainCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

// Takes the root's first child, or a null Ref when there is none, and hides it so that nothing
// shows until show() is given a world.
void LobbyMainCanvas::init() {
    window = gameObject().childCount() > 0 ? gameObject().child(0) : Ref<GameObject>();
    if (window) window->setActive(false);
}

// With an id of 0 or less the choice goes to world select, and the world entered there comes back
// through a second call. Until then world_id, the selection and the window stay as they were.
void LobbyMainCanvas::show(int32_t id) {
    if (id <= 0) {
        WorldSelectCanvas::getInstance()->show([self = Ref<LobbyMainCanvas>(this)](int32_t entered) {
            if (self) self->show(entered);
        });
    } else {
        world_id = id;
        // An art of the previous world must not stay selected; clearing it lets render() pick one
        // from the new world.
        selected_art_id = 0;
        if (window) window->setActive(true);
        render();
    }
    // Both work on rows that render() builds, so they follow it. The reset comes first, or it
    // would undo the scroll to the selected row.
    resetScroll();
    revealSelected();
}

// Does nothing when the selection has no row, as with 0 in a world without arts.
void LobbyMainCanvas::revealSelected() {
    auto scroll = ScreenLookup::object(window, "ScrollContainer/ScrollView");
    auto rect = scroll ? scroll->getComponent<engine::ScrollRect>() : Ref<engine::ScrollRect>();
    if (!rect) return;
    for (const auto& node : nodeList)
        if (node.art_id == selected_art_id && node.sceneObject)
            if (auto row = node.sceneObject->getComponent<engine::RectTransform>()) rect->scrollToShow(*row);
}

// Sets only the horizontal position back to 0; the vertical one is read and written back
// unchanged.
void LobbyMainCanvas::resetScroll() {
    auto scroll = ScreenLookup::object(window, "ScrollContainer/ScrollView");
    if (auto rect = scroll ? scroll->getComponent<engine::ScrollRect>() : Ref<engine::ScrollRect>())
        rect->setNormalizedPosition({0, rect->normalizedPosition().y});
}

// Unlike the call in show(), this one names the page to open and the world to mark on it. The
// world entered comes back through show().
void LobbyMainCanvas::openWorldSelect(int32_t page_id, int32_t marked_world_id) {
    WorldSelectCanvas::getInstance()->show(page_id, marked_world_id, [self = Ref<LobbyMainCanvas>(this)](int32_t entered) {
        if (self) self->show(entered);
    });
}

// Dispatches on the object's name, so a button renamed in the layout stops working until its name
// is changed here too. The action button and the list's rows are not handled here: they get their
// own listeners when they are drawn.
void LobbyMainCanvas::onClickButton(Ref<GameObject> button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "WorldContainer" || name == "FixedWorldSelectNode" || name == "FixedWorldSelectNodeEnd") {
        AudioService::Instance()->PlaySe("no");
        // A world without a master leads to the last page, with 1 as the floor should pageCount()
        // give 0.
        auto master = MasterLogic::getWorldMaster(world_id);
        // The player's own pictures are on the last page.
        openWorldSelect(master ? master->page_id : std::max(1, WorldSelectCanvas::pageCount()), world_id);
        VibrationWrapper::button();
    } else if (name == "InfoButton") {
        AudioService::Instance()->PlaySe("percussion_positive_1");
        auto description = ScreenLookup::object(window, "FixedWrapper/MainContainer/DescriptionContainer");
        if (description) {
            const bool wasVisible = description->activeSelf();
            AudioService::Instance()->PlaySe(wasVisible ? "percussion_negative_1" : "percussion_positive_1");
            description->setActive(!wasVisible);
        }
        VibrationWrapper::button();
    } else if (name == "RemoveButton") {
        AudioService::Instance()->PlaySe("percussion_positive_1");
        // This only asks. The picture goes once the dialog is confirmed, and an id without a
        // record opens no dialog.
        confirmRemove(selected_art_id);
        VibrationWrapper::button();
    } else if (name == "ConfigButton") {
        AudioService::Instance()->PlaySe("yes");
        ConfigCanvas::getInstance()->show();
        VibrationWrapper::button();
    }
}

// Looks at dropped files, then the open chooser, then the controller's Start. The Start part
// returns early in most frames, so the other two have to stay above it.
void LobbyMainCanvas::update() {
    if (auto* input = engine::InputSystem::current(); input && !input->droppedFiles().empty()) {
        // One picture at a time: the first file of a drop of several.
        addOwnPicture(input->droppedFiles().front());
    }
    if (chooser_)
        if (auto chosen = chooser_->poll()) {
            // A result ends this chooser even when it is an empty path. Nothing is added then, and
            // the next request makes a new chooser.
            chooser_.reset();
            if (!chosen->empty()) addOwnPicture(*chosen);
        }
    if (!engine::Input::getKeyDown(engine::KeyCode::PadStart)) return;
    // This path starts at the canvas's root, hence the leading "Window"; other lookups start at
    // the window itself.
    auto config = ScreenLookup::object(Ref<GameObject>(&gameObject()), "Window/FixedWrapper/MainContainer/ConfigButton");
    auto button = config ? config->getComponent<engine::Button>() : Ref<engine::Button>();
    // Returning before takeKeyDown() leaves the key press for other readers when the settings
    // button cannot be pressed.
    if (!button || !engine::FocusNavigator::current()->canPress(button.get())) return;
    // Taken before the press, so the same key-down is not left over for the screen that the press
    // opens.
    engine::Input::takeKeyDown(engine::KeyCode::PadStart);
    button->press();
}

// Settles selected_art_id before drawing, since both halves read it. An own picture is checked
// against its record on each render, and a missing one is replaced by the first in the list, or by
// 0 when there are none. In other worlds only a selection of 0 is replaced.
void LobbyMainCanvas::render() {
    if (showsOwnPictures()) {
        if (!UserPictureDataLogic::find(selected_art_id)) {
            const auto own = UserPictureDataLogic::getList();
            selected_art_id = own.empty() ? 0 : own.front()->picture_id;
        }
    } else if (selected_art_id == 0) {
        const auto arts = ArtDataLogic::getArtDataList(world_id);
        // With arts that are cleared, cleared and opened, the third is selected. With all of them
        // cleared it is the first, and a world without arts leaves the selection at 0.
        auto opened = std::find_if(arts.begin(), arts.end(),
                                   [](const auto& a) { return a && a->status == ArtDataLogic::STATUS_OPENED; });
        if (opened != arts.end())
            selected_art_id = (*opened)->art_id;
        else if (!arts.empty() && arts.front())
            selected_art_id = arts.front()->art_id;
    }
    renderMainContainer();
    renderScrollContainer();
}

// Rank 2 on an upright art gives "Sprites/Parts/Game_artFrame_2_port". The plain frame for rank 0
// is the same for both orientations.
std::shared_ptr<engine::Sprite> LobbyMainCanvas::getFrameSprite(int32_t art_id, int32_t rank) {
    if (rank <= 0) return SpriteFinder::getSprite("Sprites/Parts/UI_menu_artFlame");
    return SpriteFinder::getSprite("Sprites/Parts/Game_artFrame_" + std::to_string(rank) +
                                   (GameBoardLogic::isVerticalMode(art_id) ? "_port" : "_land"));
}

// Fills two places: the panel of the selected art, then the name and progress of the whole world
// in the list's header. A missing main container skips both.
void LobbyMainCanvas::renderMainContainer() {
    auto main = ScreenLookup::object(window, "FixedWrapper/MainContainer");
    if (!main) return;
    // Copied so that the button's listener below starts the art that was drawn, whatever is
    // selected later.
    const int32_t art_id = selected_art_id;
    const bool vertical = GameBoardLogic::isVerticalMode(art_id);
    const bool cleared = clearedArt(art_id);
    const bool own = showsOwnPictures();
    // The world of the player's pictures before the first one: its button adds one.
    const bool nothingYet = own && art_id == 0;

    // Both are switched off first, or going from an upright art to a wide one would leave the old
    // picture showing beside the new.
    ScreenLookup::setActive(main, "Picture/PictureVertical", false);
    ScreenLookup::setActive(main, "Picture/PictureHorizontal", false);
    auto picture = ScreenLookup::object(main, vertical ? "Picture/PictureVertical" : "Picture/PictureHorizontal");
    if (picture) {
        picture->setActive(true);
        auto sprite = ArtLogic::getArtSprite(art_id);
        // An uncleared art is shown as a mosaic, taken from the cache when its key is already
        // there. If no mosaic comes back, the plain sprite stays.
        if (sprite && !cleared)
            if (auto mosaic = SpriteLogic::findCacheOrCreateMosaicTexture(mosaicKey(art_id), sprite->texture()))
                sprite = SpriteLogic::textureToSprite(mosaic);
        setSprite(picture->getComponent<engine::Image>(), sprite);
        setSprite(ScreenLookup::image(picture, "FlameImg"), getFrameSprite(art_id, rankOf(art_id)));
    }

    ScreenLookup::setText(main, "LabelImg/Text", nothingYet ? StringManager::get("PICTURE_EMPTY") : ArtLogic::getTitle(art_id));

    // The player's own pictures need no ticket.
    const bool ticket = own || hasArtTicket(art_id);
    if (auto action = ScreenLookup::object(main, "ActionButton")) {
        if (auto label = ScreenLookup::firstText(action))
            label->setText(nothingYet ? StringManager::get("PICTURE_ADD_TITLE")
                                      : StringManager::get(ticket ? "PUZZLE_PLAY" : "USE_PUZZLE_TICKET"));
        if (auto button = action->getComponent<engine::Button>()) {
            // The button stays from one render to the next. Without this each render would add
            // another listener, and one press would start the art several times.
            button->onClick.removeAllListeners();
            Ref<LobbyMainCanvas> self(this);
            button->onClick.addListener([self, art_id, nothingYet] {
                if (!self) return;
                AudioService::Instance()->PlaySe("yes");
                VibrationWrapper::button();
                if (nothingYet)
                    self->chooseOwnPicture();
                else
                    self->enterArt(art_id);
            });
        }
    }
    ScreenLookup::setActive(main, "RemoveButton", own && !nothingYet);
    // No ticket is spent on them, so the ticket's place on the button is not shown and the label
    // takes the middle (its left inset, the layout's, makes room for the ticket otherwise).
    ScreenLookup::setActive(main, "ActionButton/Frame", !own);
    if (auto label = ScreenLookup::rect(main, "ActionButton/Text")) {
        // The layout's inset is read once, before the next line first changes it; reading it later
        // could pick up the centred value. -1 marks it as not read yet, so the layout's own inset
        // has to be 0 or more.
        if (actionTextLeft_ < 0) actionTextLeft_ = label->offsetMin().x;
        // Mirrors the right inset to the left: an offsetMax x of -20 gives an offsetMin x of 20,
        // which centres the label.
        label->setOffsetMin({own ? -label->offsetMax().x : actionTextLeft_, label->offsetMin().y});
    }

    const std::string description =
        own ? "<size=50>" + ArtLogic::getTitle(art_id) + "</size>\n\n" + (nothingYet ? StringManager::get("PICTURE_ADD_HINT") : ownPictureState(art_id))
        : cleared ? "<size=50>" + MasterLogic::getArtName(art_id) + "</size>\n\n" + MasterLogic::getArtDescription(art_id)
                  : "<size=50>?\?\?</size>\n\n?\?\?";
    // Writes the text only into the half that is shown; the other keeps its old text while hidden.
    ScreenLookup::setActive(main, "DescriptionContainer/Vertical", vertical);
    ScreenLookup::setActive(main, "DescriptionContainer/Horizontal", !vertical);
    ScreenLookup::setText(main, vertical ? "DescriptionContainer/Vertical/Label" : "DescriptionContainer/Horizontal/Label",
                          description);

    // Hidden through its alpha, so the object itself stays as it is: ticketEffect() hands it over
    // as the ticket's target while the art's ticket is not yet drawn.
    if (auto icon = ScreenLookup::image(main, "ActionButton/Frame/TicketIcon"))
        icon->color = engine::Color(1, 1, 1, ticket && !own ? 1.f : 0.f);

    auto info = ScreenLookup::object(window, "ScrollContainer/HeaderImg/WorldInfoContainer");
    if (!info) return;
    auto master = MasterLogic::getWorldMaster(world_id);
    ScreenLookup::setText(info, "Label", own ? StringManager::get("MY_PICTURES_WORLD") : master ? master->world_name : "");
    // From here on the numbers are about the world, not the selected art. For own pictures each
    // true from clearedArt() adds 1.
    int32_t clearedCount = 0, total = 0;
    if (own) {
        for (const auto& picture : UserPictureDataLogic::getList()) clearedCount += clearedArt(picture->picture_id);
        total = int32_t(UserPictureDataLogic::getList().size());
    } else {
        for (const auto& art : ArtDataLogic::getArtDataList(world_id))
            if (art && art->status == ArtDataLogic::STATUS_CLEARED) ++clearedCount;
        // The total comes from the master, not from the player's records, so arts without a record
        // count too: 3 cleared of 10 reads "3 / 10".
        total = int32_t(MasterLogic::getArtMasterList(world_id).size());
    }
    ScreenLookup::setText(info, "MeterContainer/Label", std::to_string(clearedCount) + " / " + std::to_string(total));
    // 3 of 10 fills the bar to 0.3. A world without arts gets an empty bar instead of a division
    // by zero.
    if (auto value = ScreenLookup::image(info, "MeterContainer/Frame/Value"))
        value->setFillAmount(total > 0 ? float(clearedCount) / float(total) : 0.f);
    // The star follows the stored flag that LobbySceneManager::checkWorldClear() sets, not the
    // count above. A world without a record has no star.
    auto world = WorldDataLogic::getWorldData(world_id);
    ScreenLookup::setActive(info, "MeterContainer/Star", world && world->is_clear);
}

// Clones the content's first child, the template that renderScrollContainer() keeps hidden, and
// switches the copy on. Texts, picture and badge are written only here: later renders keep the row
// and change just its highlight.
void LobbyMainCanvas::buildRow(int32_t art_id) {
    auto content = ScreenLookup::object(window, "ScrollContainer/ScrollView/Viewport/Content");
    if (!content || content->childCount() == 0) return;
    auto row = engine::LayoutBuilder::instantiate(content->child(0), content);
    if (!row) return;
    row->setActive(true);
    const bool cleared = clearedArt(art_id);

    if (auto sprite = ArtLogic::getArtSprite(art_id))
        if (auto square = SpriteLogic::createSquareTexture(sprite->texture()))
            setSprite(ScreenLookup::image(row, "Picture"), SpriteLogic::textureToSprite(square));
    if (isOwn(art_id)) {
        // The player knows their own picture: its name shows before it is solved.
        ScreenLookup::setText(row, "TitleLabel", ArtLogic::getTitle(art_id));
        ScreenLookup::setText(row, "DescriptionLabel", ownPictureState(art_id));
    } else {
        ScreenLookup::setText(row, "TitleLabel", cleared ? MasterLogic::getArtName(art_id) : "???");
        // The breaks go before the cut, so that the limit of 50 is spent on the text itself.
        ScreenLookup::setText(row, "DescriptionLabel",
                              cleared ? UnitLogic::substring(withoutLineBreaks(MasterLogic::getArtDescription(art_id)), 50) : "...");
    }
    ScreenLookup::setActive(row, "Stars", false);
    // Any score above 0 shows a badge, unlike the frame in the main panel, which rankOf() limits
    // to 1 to 3.
    const int32_t score = highScoreOf(art_id);
    auto badge = ScreenLookup::object(row, "Badge");
    if (badge) {
        badge->setActive(score > 0);
        if (score > 0) setSprite(badge->getComponent<engine::Image>(), SpriteFinder::getSprite(badgeSprite(score)));
    }
    // Own pictures never get this cover, in line with their title showing before they are solved.
    ScreenLookup::setActive(row, "NoClearedContainer", !cleared && !isOwn(art_id));
    if (auto button = row->getComponent<engine::Button>()) {
        Ref<LobbyMainCanvas> self(this);
        // Renders without scrolling, since the row was just pressed and is in view. selectArt() is
        // the way for a selection that may lie outside it.
        button->onClick.addListener([self, art_id] {
            if (!self) return;
            self->selected_art_id = art_id;
            self->render();
            AudioService::Instance()->PlaySe("yes");
            VibrationWrapper::button();
        });
    }
    // The entry keeps later renders from building this row again. The early returns above add
    // none, so a row that failed is tried again on the next render.
    nodeList.push_back({art_id, row});
}

// Adjusts the rows instead of rebuilding them. With rows for arts 1, 2 and 3 and the ids 2, 3 and
// 4, row 1 is destroyed, row 4 is built, and rows 2 and 3 stay.
void LobbyMainCanvas::renderScrollContainer() {
    auto content = ScreenLookup::object(window, "ScrollContainer/ScrollView/Viewport/Content");
    if (!content || content->childCount() == 0) return;
    auto end = ScreenLookup::object(content, "FixedWorldSelectNodeEnd");
    if (end) end->setActive(false);
    // This child is the template for each row and has to stay first, because buildRow() and
    // buildAddRow() both clone child(0).
    content->child(0)->setActive(false);

    const auto ids = listedIds();
    auto listed = [&](int32_t art_id) { return std::find(ids.begin(), ids.end(), art_id) != ids.end(); };
    // The scene object and its entry go together; an entry left behind would stop the row from
    // being built if its id came back.
    std::erase_if(nodeList, [&](const Node& node) {
        if (listed(node.art_id)) return false;
        GameObject::destroy(node.sceneObject);
        return true;
    });
    for (int32_t id : ids) {
        if (std::any_of(nodeList.begin(), nodeList.end(), [&](const Node& n) { return n.art_id == id; })) continue;
        if (id == ADD_ROW)
            buildAddRow();
        else
            buildRow(id);
    }
    // Runs over kept and new rows alike, as the selection can move without any change to the ids.
    for (const auto& node : nodeList)
        if (auto bg = ScreenLookup::image(node.sceneObject, "BG"))
            bg->color = engine::Color(1, 1, 1, node.art_id == selected_art_id ? 0.5f : 0.f);
    // New rows may have been placed behind this node, so it is moved to a high index to close the
    // list again.
    if (end) {
        end->setActive(true);
        end->setSiblingIndex(999);
    }
}

// Own pictures skip the tickets and go straight to the interstitial check. Looking up the record
// first stops a start for a picture removed since the button was drawn.
void LobbyMainCanvas::enterArt(int32_t art_id) {
    if (isOwn(art_id)) {
        if (!UserPictureDataLogic::find(art_id)) return;
        interstitial([art_id] {
            if (auto lobby = LobbySceneManager::current()) lobby->toGameScene(art_id, Difficulty::NORMAL);
        });
        return;
    }
    // Either ticket is enough. An art that already has its own starts even with 0 play tickets;
    // otherwise the overload below spends one.
    if (hasArtTicket(art_id) || PlayerTicketDataLogic::getAmount() >= 1) {
        enterArt(art_id, Difficulty::NORMAL);
        AudioService::Instance()->PlaySe("yes");
        return;
    }
    DialogManager::Param dialog;
    dialog.body = StringManager::get("PUZZLE_PLAY_NOTICKET") + "\n" + StringManager::get("TICKET_HEAL_NOTICE");
    dialog.buttons = {StringManager::get("OK"), StringManager::get("BUTTON_REWARD")};
    dialog.cancel_button = 0;  // OK only closes it
    dialog.main_button = 1;    // the way on
    // The index is that of the pressed button, so 1 is the reward. It refills the play tickets and
    // saves but does not start the art: the player presses the action button again for that.
    dialog.callback = [](int index) {
        if (index != 1) return;
        DummyRewardScript::getInstance()->show([] {
            PlayerTicketDataLogic::healMax();
            StatsService::getInstance()->attachRewardTicketCount();
            DatabaseManager::i()->saveAll();
        });
    };
    DialogManager::getInsntace()->add(std::move(dialog));
}

void LobbyMainCanvas::enterArt(int32_t art_id, Difficulty difficulty) {
    // Captures only values, not the canvas, and looks up the scene manager when it runs, so it
    // does nothing if the lobby is gone by then.
    auto start = [art_id, difficulty] {
        if (auto lobby = LobbySceneManager::current()) lobby->toGameScene(art_id, difficulty);
    };
    if (hasArtTicket(art_id)) {
        interstitial(start);
        return;
    }
    // This overload can be called directly, so it checks the amount itself before detaching a
    // ticket.
    if (PlayerTicketDataLogic::getAmount() < 1) return;
    // The ticket is spent, the art's ticket added and both saved before the effect starts. If the
    // game is closed during the effect, the art is already paid for and its next start is free.
    PlayerTicketDataLogic::detach(1);
    ArtTicketDataLogic::addTicketData(art_id);
    DatabaseManager::i()->saveAll();
    EffectCanvas::getInsntace()->showOverlay();
    Ref<LobbyMainCanvas> self(this);
    ticketEffect([self, start] {
        if (self) self->interstitial(start);
    });
}

// Shows a ticket going from the status header to the action button, then plays the sound and goes
// on with the callback. Without a header the starting object is a null Ref.
void LobbyMainCanvas::ticketEffect(std::function<void()> callback) {
    auto header = StatusHeaderCanvas::getInstance();
    auto from = header ? ScreenLookup::object(Ref<GameObject>(&header->gameObject()), "Window/Header/TicketContainer/Image")
                       : Ref<GameObject>();
    auto to = ScreenLookup::object(window, "FixedWrapper/MainContainer/ActionButton/Frame/TicketIcon");
    EffectCanvas::getInsntace()->showTicket(from, to, [callback = std::move(callback)] {
        AudioService::Instance()->PlaySe("tambourine");
        if (callback) callback();
    });
}

// The callback goes down one path only: it is moved into the ad call, or run here at once. The
// return after the ad keeps the moved-from callback from being used below.
void LobbyMainCanvas::interstitial(std::function<void()> callback) {
    auto ads = ADService::getInstance();
    if (ads->isTimeForInterstitial() && ads->canShowInterstitial()) {
        ads->showInterstitial(std::move(callback));
        StatsService::getInstance()->attachInterstitialCount();
        return;
    }
    if (callback) callback();
}

// Defined here because the header only declares FileChooser, and destroying the unique_ptr to it
// needs the full type.
LobbyMainCanvas::~LobbyMainCanvas() = default;

bool LobbyMainCanvas::showsOwnPictures() const { return world_id == UserPictureDataLogic::WORLD_ID; }

// Gives the rows the list should have, in order. Own pictures start with ADD_ROW, so with two of
// them the list has three ids, and with none it still has the row that adds one.
std::vector<int32_t> LobbyMainCanvas::listedIds() const {
    std::vector<int32_t> ids;
    if (showsOwnPictures()) {
        ids.push_back(ADD_ROW);
        for (const auto& picture : UserPictureDataLogic::getList()) ids.push_back(picture->picture_id);
        return ids;
    }
    for (const auto& art : ArtDataLogic::getArtDataList(world_id))
        if (art) ids.push_back(art->art_id);
    return ids;
}

// Uses the same template as an art's row but has no art behind it, so the badge and the cover are
// switched off. Pressing it opens the chooser and leaves the selection alone.
void LobbyMainCanvas::buildAddRow() {
    auto content = ScreenLookup::object(window, "ScrollContainer/ScrollView/Viewport/Content");
    if (!content || content->childCount() == 0) return;
    auto row = engine::LayoutBuilder::instantiate(content->child(0), content);
    if (!row) return;
    row->setActive(true);
    // Index 0 is the hidden template, so 1 is the first visible place.
    row->setSiblingIndex(1);
    setSprite(ScreenLookup::image(row, "Picture"), SpriteFinder::getSprite("Sprites/UI/icon_add_picture"));
    ScreenLookup::setText(row, "TitleLabel", StringManager::get("PICTURE_ADD_TITLE"));
    ScreenLookup::setText(row, "DescriptionLabel", StringManager::get("PICTURE_ADD_HINT"));
    ScreenLookup::setActive(row, "Stars", false);
    ScreenLookup::setActive(row, "Badge", false);
    ScreenLookup::setActive(row, "NoClearedContainer", false);
    if (auto button = row->getComponent<engine::Button>()) {
        Ref<LobbyMainCanvas> self(this);
        button->onClick.addListener([self] {
            if (!self) return;
            AudioService::Instance()->PlaySe("yes");
            VibrationWrapper::button();
            self->chooseOwnPicture();
        });
    }
    nodeList.push_back({ADD_ROW, row});
}

void LobbyMainCanvas::chooseOwnPicture() {
    if (UserPictureDataLogic::isFull()) {
        // The add screen says so before anything is opened.
        addOwnPicture({});
        return;
    }
    // A chooser already open stays the one (the desktop's); a page's picker opens again, since
    // some browsers never say that it was closed.
    if (!chooser_) chooser_ = std::make_unique<engine::FileChooser>();
    // True means the chooser is open, and its result arrives later through poll() in update(). The
    // patterns in capitals are for choosers that tell upper and lower case apart.
    if (chooser_->open(StringManager::get("PICTURE_ADD_TITLE"),
                       {"*.png", "*.jpg", "*.jpeg", "*.webp", "*.bmp", "*.svg", "*.PNG", "*.JPG", "*.JPEG"}))
        return;
    // Without a chooser there is nothing for update() to poll, so it is dropped and the player is
    // told to drop a file instead.
    chooser_.reset();
    DialogManager::Param dialog;
    dialog.title = StringManager::get("PICTURE_ADD_TITLE");
    dialog.body = StringManager::get("PICTURE_DROP_HINT");
    dialog.buttons = {StringManager::get("OK")};
    DialogManager::getInsntace()->add(std::move(dialog));
}

// The path may be empty: chooseOwnPicture() passes one when the list is full, just to have the add
// screen say so.
void LobbyMainCanvas::addOwnPicture(const std::filesystem::path& file) {
    Ref<LobbyMainCanvas> self(this);
    PictureAddCanvas::getInstance()->show(file, [self](int32_t picture_id) {
        if (!self) return;
        // A file can be dropped while world select is open, so it is hidden to bring the new
        // picture into view. selectArt() has to follow show(), which clears the selection.
        WorldSelectCanvas::getInstance()->hide();
        self->show(UserPictureDataLogic::WORLD_ID);
        self->selectArt(picture_id);
    });
}

// The record gives the name for the question; without one nothing is asked.
void LobbyMainCanvas::confirmRemove(int32_t picture_id) {
    auto picture = UserPictureDataLogic::find(picture_id);
    if (!picture) return;
    DialogManager::Param dialog;
    dialog.body = StringManager::get("PICTURE_REMOVE_CONFIRM", picture->name);
    dialog.buttons = {StringManager::get("PICTURE_REMOVE"), StringManager::get("CANCEL")};
    dialog.destructive_button = 0;
    // No button has the index -1, so none is marked as the main one beside the destructive one.
    dialog.main_button = -1;
    Ref<LobbyMainCanvas> self(this);
    dialog.callback = [self, picture_id](int index) {
        if (index != 0) {
            AudioService::Instance()->PlaySe("no");
            return;
        }
        // Removing and saving come before the test of the canvas, so they happen even if it has
        // gone in the meantime. Only the redraw needs it.
        UserPictureDataLogic::remove(picture_id);
        DatabaseManager::i()->saveAll();
        AudioService::Instance()->PlaySe("percussion_negative_1");
        if (!self) return;
        // Makes render() select the first picture left, and its list pass drops the removed one's
        // row.
        self->selected_art_id = 0;
        self->render();
    };
    DialogManager::getInsntace()->add(std::move(dialog));
}

// Renders before scrolling, because the row of a picture just added does not exist until then.
void LobbyMainCanvas::selectArt(int32_t art_id) {
    selected_art_id = art_id;
    render();
    revealSelected();
}

}  // namespace Quillory
