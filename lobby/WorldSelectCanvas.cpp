/*
 * Lists the worlds of one page as rows of doors and lets the player enter an open world or buy a
 * closed one. Opening stores the page, the marked world and the callback, and render rebuilds the
 * rows from the saved data. A press on an open world goes straight to the door effect; a closed
 * one first passes a price question, and a purchase then takes the same way in. When the effect
 * calls back, the chosen id goes to the stored callback and the window hides. The player's own
 * pictures form one extra row that is never bought.
 */
#include "lobby/WorldSelectCanvas.h"

#include "audio/AudioService.h"
#include "data/ArtDataLogic.h"
#include "data/DatabaseManager.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/UnitLogic.h"
#include "data/UserPictureDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Camera.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "foundation/Notifications.h"
#include "foundation/SpriteFinder.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/DialogManager.h"
#include "screenkit/EffectCanvas.h"
#include "lobby/LobbyHeaderCanvas.h"
#include "screenkit/ScreenLookup.h"
#include "master/MasterLogic.h"
#include "master/StringManager.h"
#include "puzzle/ArtLogic.h"

ENGINE_REGISTER_COMPONENT(Quillory::WorldSelectCanvas, "WorldSelectCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

namespace {

// The plain door also serves the entering effect, even for a cleared world.
constexpr const char* DOOR = "Sprites/Parts/doors/open_door00";
constexpr const char* DOOR_CLEAR = "Sprites/Parts/doors/open_door00_clear2";
// The price plate of a world the player cannot afford yet.
constexpr engine::Color PRICE_GREY{0.5625f, 0.5625f, 0.5625f, 1};


// The picture behind a world's doors: its first art, or for the player's own world the first
// picture, with the add icon while there is none. A game world without arts gives null.
std::shared_ptr<engine::Sprite> firstArtSprite(int32_t world_id) {
    if (world_id == UserPictureDataLogic::WORLD_ID) {
        const auto own = UserPictureDataLogic::getList();
        return own.empty() ? SpriteFinder::getSprite("Sprites/UI/icon_add_picture") : ArtLogic::getArtSprite(own.front()->picture_id);
    }
    const auto arts = MasterLogic::getArtMasterList(world_id);
    return arts.empty() || !arts.front() ? nullptr : ArtLogic::getArtSprite(arts.front()->art_id);
}

// Accepts a missing object or one without a Button and then does nothing.
void setPressable(const Ref<GameObject>& object, bool pressable) {
    if (auto button = object ? object->getComponent<engine::Button>() : Ref<engine::Button>()) button->interactable = pressable;
}

}  // namespace

void WorldSelectCanvas::awake() {
    on("onClickButton", [this](const engine::Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
}

void WorldSelectCanvas::init() {
    // The window is the first child. Without children the reference stays empty, which is why show
    // and hide test it.
    window = gameObject().childCount() > 0 ? gameObject().child(0) : Ref<GameObject>();
    if (window) window->setActive(false);
}

// Opens on page 1 with 0 as the marked world, which stands for no mark.
void WorldSelectCanvas::show(std::function<void(int32_t)> cb) { show(1, 0, std::move(cb)); }

void WorldSelectCanvas::show(int32_t page, int32_t marked, std::function<void(int32_t)> cb) {
    // Set before render, which reads the page and the mark to choose and underline rows.
    page_id = page;
    world_id = marked;
    callback = std::move(cb);
    if (window) window->setActive(true);
    render();
}

void WorldSelectCanvas::hide() {
    if (window) window->setActive(false);
}

int32_t WorldSelectCanvas::pageCount() {
    const auto n = int32_t(WorldDataLogic::getWorldDataList().size());
    // Division rounded up: if a page held 10, then 10 worlds would make one page, 11 two and none
    // zero. The row of own pictures is not counted.
    return (n + PAGE_SIZE - 1) / PAGE_SIZE;
}

void WorldSelectCanvas::onClickButton(Ref<GameObject> button) {
    if (!button) return;
    const std::string& name = button->name();
    if (name == "CloseButton") {
        AudioService::Instance()->PlaySe("percussion_negative_1");
        hide();
        VibrationWrapper::button();
        // Only closing by this button brings the lobby's header back from here; entering a world
        // hides the window without it.
        LobbyHeaderCanvas::getInstance()->show();
    } else if (name == "NextPageButton") {
        AudioService::Instance()->PlaySe("percussion_positive_1");
        ++page_id;
        if (page_id > int32_t(WorldDataLogic::getWorldDataList().size()) / PAGE_SIZE + 1) page_id = 1;
        render();
    } else if (name == "PrevPageButton") {
        AudioService::Instance()->PlaySe("percussion_positive_1");
        // Going back stops at page 1 rather than wrapping round.
        page_id = std::max(1, page_id - 1);
        render();
    }
}

void WorldSelectCanvas::render() {
    std::vector<std::shared_ptr<WorldData>> worlds;
    for (const auto& world : WorldDataLogic::getWorldDataList()) {
        // A world's page comes from its master data, not from its place in the list. Null entries
        // and worlds without a master are left out.
        auto master = world ? MasterLogic::getWorldMaster(world->world_id) : nullptr;
        if (master && master->page_id == page_id) worlds.push_back(world);
    }
    // Has to run before the row of own pictures is added, because it destroys all earlier rows and
    // empties nodeList. The test below also holds with no worlds at all, where page 1 is past a
    // count of 0.
    renderWorldList(worlds);
    // The player's own pictures come after the game's worlds.
    if (page_id >= pageCount()) renderOwnPicturesRow();

    auto pager = ScreenLookup::object(window, "FixedWrapper/Frame/Pager");
    const int32_t pages = pageCount();
    setPressable(ScreenLookup::object(pager, "NextPageButton"), page_id < pages);
    setPressable(ScreenLookup::object(pager, "PrevPageButton"), page_id > 1);
    ScreenLookup::setText(window, "FixedWrapper/Frame/Header/PageLabel",
                          std::to_string(page_id) + " / " + std::to_string(std::max(pages, 1)));
    // With one page there is nowhere to turn to: no arrows and no "1 / 1", and the doors take
    // the pager's room.
    const bool paged = pages > 1;
    // The arrows were set above from the page number; hiding their parent covers both at once.
    if (pager) pager->setActive(paged);
    ScreenLookup::setActive(window, "FixedWrapper/Frame/Header/PageLabel", paged);
    if (auto scroll = ScreenLookup::object(window, "FixedWrapper/Frame/ScrollContainer"))
        if (auto rect = scroll->getComponent<engine::RectTransform>())
            rect->setOffsetMin({rect->offsetMin().x, paged ? PAGED_BOTTOM : UNPAGED_BOTTOM});
}

void WorldSelectCanvas::renderWorldList(const std::vector<std::shared_ptr<WorldData>>& worlds) {
    // Only rows built earlier are destroyed. The template is not in nodeList and survives as the
    // content's first child.
    for (auto& row : nodeList) GameObject::destroy(row);
    nodeList.clear();
    auto content = ScreenLookup::object(window, "FixedWrapper/Frame/ScrollContainer/ScrollView/Viewport/Content");
    if (!content || content->childCount() == 0) return;
    // The first child serves as the pattern for each row. It stays inactive itself, so each copy
    // has to be switched on.
    auto rowTemplate = content->child(0);
    rowTemplate->setActive(false);

    const double coins = PlayerCoinDataLogic::getAmount();
    for (const auto& world : worlds) {
        const int32_t id = world->world_id;
        const double price = WorldDataLogic::makeWorldPrice(id);
        // The total comes from the master data while the counts below come from the player's data,
        // so arts the player has no record of still count towards the total.
        const auto total = int32_t(MasterLogic::getArtMasterList(id).size());
        int32_t cleared = 0, gold = 0;
        for (const auto& art : ArtDataLogic::getArtDataList(id)) {
            if (!art) continue;
            if (art->status == ArtDataLogic::STATUS_CLEARED) ++cleared;
            // Only a high score of exactly 3 counts towards the badge.
            if (art->high_score == 3) ++gold;
        }
        auto row = engine::LayoutBuilder::instantiate(rowTemplate, content);
        if (!row) continue;
        row->setActive(true);
        auto master = MasterLogic::getWorldMaster(id);
        ScreenLookup::setText(row, "TitleLabel", master ? master->world_name : "");
        ScreenLookup::setActive(row, "TitleLabelUnder", id == world_id);
        ScreenLookup::setText(row, "PriceContainer/PriceLabel", UnitLogic::toUnit(price));
        // A price equal to the coins stays white, in step with selectWorld, which accepts a price
        // up to and including the balance.
        if (auto plate = ScreenLookup::image(row, "PriceContainer")) plate->color = price > coins ? PRICE_GREY : engine::Color::white();
        if (auto picture = ScreenLookup::image(row, "Doors/Mask/Picture")) picture->setSprite(firstArtSprite(id));
        if (auto door = ScreenLookup::image(row, "Doors/Door")) door->setSpritePath(world->is_clear ? DOOR_CLEAR : DOOR);
        // The test for a total above 0 keeps a world without arts from earning a badge through 0
        // >= 0.
        ScreenLookup::setActive(row, "Badge", total > 0 && gold >= total);

        // Fixed for this row when it is built, and captured by its press handler below. A world
        // that is opened later needs a new render before its row enters directly.
        const bool opened = world->status == WorldDataLogic::STATUS_OPENED;
        ScreenLookup::setActive(row, "MeterContainer", opened);
        if (opened) {
            // With 5 of 20 arts cleared the meter fills to 0.25; a world without arts shows 0
            // instead of dividing by zero.
            if (auto value = ScreenLookup::image(row, "MeterContainer/Frame/Value"))
                value->setFillAmount(total > 0 ? float(cleared) / float(total) : 0.f);
            ScreenLookup::setText(row, "MeterContainer/Label", std::to_string(cleared) + " / " + std::to_string(total));
        }
        ScreenLookup::setActive(row, "MeterContainer/Star", world->is_clear);
        ScreenLookup::setActive(row, "PriceContainer", !opened);

        // Each row joins nodeList only at the end of its pass, so the list is empty just for the
        // first row built, and that row takes the focus when no world is marked.
        if (auto button = row->getComponent<engine::Button>()) {
            // The keyboard's focus opens on the world the player came from, else the first.
            button->focusFirst = world_id > 0 ? id == world_id : nodeList.empty();
            Ref<WorldSelectCanvas> self(this);
            button->onClick.addListener([self, id, opened] {
                // The reference is tested because the handler belongs to the row's button and may
                // run when this canvas no longer exists.
                if (!self) return;
                if (opened)
                    self->enterWorld(id);
                else
                    self->selectWorld(id);
                VibrationWrapper::button();
            });
        }
        nodeList.push_back(row);
    }
}

// Adds the player's own pictures from the same template, after the game's worlds. The row shows no
// price, badge or star, keeps the plain door and can be entered even with no pictures. It joins
// nodeList, so the next render destroys it with the others.
void WorldSelectCanvas::renderOwnPicturesRow() {
    auto content = ScreenLookup::object(window, "FixedWrapper/Frame/ScrollContainer/ScrollView/Viewport/Content");
    if (!content || content->childCount() == 0) return;
    auto row = engine::LayoutBuilder::instantiate(content->child(0), content);
    if (!row) return;
    row->setActive(true);
    const int32_t id = UserPictureDataLogic::WORLD_ID;
    const auto pictures = UserPictureDataLogic::getList();
    int32_t cleared = 0;
    // The comparison adds 1 for a cleared picture and 0 for any other.
    for (const auto& p : pictures) cleared += p->status == ArtDataLogic::STATUS_CLEARED;
    ScreenLookup::setText(row, "TitleLabel", StringManager::get("MY_PICTURES_WORLD"));
    ScreenLookup::setActive(row, "TitleLabelUnder", id == world_id);
    ScreenLookup::setActive(row, "PriceContainer", false);
    ScreenLookup::setActive(row, "Badge", false);
    if (auto picture = ScreenLookup::image(row, "Doors/Mask/Picture")) picture->setSprite(firstArtSprite(id));
    if (auto door = ScreenLookup::image(row, "Doors/Door")) door->setSpritePath(DOOR);
    ScreenLookup::setActive(row, "MeterContainer", true);
    if (auto value = ScreenLookup::image(row, "MeterContainer/Frame/Value"))
        value->setFillAmount(pictures.empty() ? 0.f : float(cleared) / float(pictures.size()));
    ScreenLookup::setText(row, "MeterContainer/Label", std::to_string(cleared) + " / " + std::to_string(pictures.size()));
    ScreenLookup::setActive(row, "MeterContainer/Star", false);
    if (auto button = row->getComponent<engine::Button>()) {
        Ref<WorldSelectCanvas> self(this);
        button->onClick.addListener([self, id] {
            if (!self) return;
            self->enterWorld(id);
            VibrationWrapper::button();
        });
    }
    nodeList.push_back(row);
}

// Offers a closed world for sale, or refuses at once when the coins fall short. Nothing is spent
// here; the purchase happens in the dialog's callback, which keeps the price and balance as they
// were when the question was asked.
void WorldSelectCanvas::selectWorld(int32_t id) {
    const double coins = PlayerCoinDataLogic::getAmount();
    const double price = WorldDataLogic::makeWorldPrice(id);
    if (price <= coins) {
        DialogManager::Param dialog;
        dialog.body = StringManager::get("BUY_WORLD_DIALOG", std::vector<std::string>{UnitLogic::toUnit(price)});
        dialog.buttons = {StringManager::get("OK"), StringManager::get("CANCEL")};
        Ref<WorldSelectCanvas> self(this);
        dialog.callback = [self, id, coins, price](int index) {
            // Index 1 is Cancel, by the order of the buttons above, so reordering them would swap
            // the meaning of the answers.
            if (index == 1) {
                AudioService::Instance()->PlaySe("no");
                return;
            }
            // Tested before any coin is spent: if the canvas is gone, there is no purchase.
            if (!self) return;
            // The coins read when the dialog opened must still cover the price.
            if (price <= coins && price <= PlayerCoinDataLogic::getAmount()) {
                // The notification follows the deduction, so whoever listens can read the reduced
                // balance. The save comes after the world, the coins and the art data have
                // changed, so one save covers them all, and the world is entered only then. With a
                // price of 500, 800 coins at the question and 300 now, this branch is skipped.
                WorldDataLogic::toStatusOpened(id);
                PlayerCoinDataLogic::detach(price);
                engine::NotificationCenter::defaultCenter().post({}, Notifications::ON_CHANGE_COIN_DATA);
                ArtDataLogic::initializeWorldArtData();
                DatabaseManager::i()->saveAll();
                AudioService::Instance()->PlaySe("string_positive_1");
                self->enterWorld(id);
            } else {
                // Coins spent while the question was open: say so rather than do nothing.
                showNoCoins();
            }
            // Reached after a purchase and after a late refusal. The rebuilt rows take up the new
            // status in their press handlers and grey the prices that have become too high.
            self->render();
        };
        DialogManager::getInsntace()->add(std::move(dialog));
        return;
    }
    showNoCoins();
}

// The purchase callback calls this without capturing the canvas, so it has to stay static.
void WorldSelectCanvas::showNoCoins() {
    DialogManager::Param refusal;
    refusal.body = StringManager::get("BUY_WORLD_NOCOIN");
    refusal.buttons = {StringManager::get("OK")};
    // The refusal sound plays when the dialog is answered, not when it opens.
    refusal.callback = [](int) { AudioService::Instance()->PlaySe("no"); };
    DialogManager::getInsntace()->add(std::move(refusal));
}

// Starts the door effect with the world's first picture behind it; the rest happens when the
// effect calls back, by which time the canvas may be gone.
void WorldSelectCanvas::enterWorld(int32_t id) {
    Ref<WorldSelectCanvas> self(this);
    EffectCanvas::getInsntace()->showDoor(SpriteFinder::getSprite(DOOR), firstArtSprite(id), [self, id] {
        if (!self) return;
        // Works on a copy, so the running function stays intact even if the call replaces the
        // stored one. An empty callback is skipped and the window still hides.
        auto cb = self->callback;
        if (cb) cb(id);
        self->hide();
    });
}

}  // namespace Quillory
