/*
 * Keeps three displays in step with the player's data. Tickets are polled: update() calls
 * renderTicket() about once a second, which also heals and saves. Coins are pushed: a notification
 * sets toCoin, and update() moves currentCoin and its label towards it frame by frame. Bonus stars
 * are copied from a template on first use and change when renderBonus() or animateBonus() is
 * called.
 */
#include "screenkit/StatusHeaderCanvas.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerTicketDataLogic.h"
#include "data/StatsService.h"
#include "data/UnitLogic.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Notifications.h"
#include "foundation/VibrationWrapper.h"
#include "screenkit/DialogManager.h"
#include "screenkit/ScreenLookup.h"
#include "master/StringManager.h"
#include "screenkit/DummyRewardScript.h"

ENGINE_REGISTER_COMPONENT(Quillory::StatusHeaderCanvas, "StatusHeaderCanvas")

namespace Quillory {

using engine::GameObject;
using engine::Message;
using engine::Ref;

namespace {

constexpr int BONUS_STAR_COUNT = 3;

std::string twoDigits(int32_t n) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", int(n));
    return buffer;
}

}  // namespace

void StatusHeaderCanvas::awake() {
    on("onClickButton", [this](const Message& m) {
        if (auto object = m.sender.as<GameObject>()) onClickButton(object);
    });
    on(Notifications::ON_CHANGE_COIN_DATA, [this](const Message& m) { onChangeCoinData(m); });
    on(Notifications::ON_FAILED_REWARD, [this](const Message& m) { onFailedReward(m); });
    auto& center = engine::NotificationCenter::defaultCenter();
    center.addObserver(Ref<engine::Component>(this), Notifications::ON_CHANGE_COIN_DATA);
    center.addObserver(Ref<engine::Component>(this), Notifications::ON_FAILED_REWARD);
}

Ref<GameObject> StatusHeaderCanvas::header() const {
    return ScreenLookup::object(Ref<GameObject>(&gameObject()), "Window/Header");
}

void StatusHeaderCanvas::show() {
    renderTicket();
    renderCoin(PlayerCoinDataLogic::getAmount());
}

void StatusHeaderCanvas::renderTicket() {
    auto head = header();
    // Emptied first, so that no old countdown remains at the maximum; centreTicketCount() reads
    // this text to choose the position.
    ScreenLookup::setText(head, "TicketContainer/TimeLabel", "");
    if (PlayerTicketDataLogic::getAmount() <= PlayerTicketDataLogic::getMax() - 1) {
        // Healing comes before the count is read below, so a ticket healed now is already in the
        // label. The save is written when heal() returns true, not at each refresh.
        if (PlayerTicketDataLogic::heal()) DatabaseManager::i()->saveAll();
        ScreenLookup::setText(head, "TicketContainer/TimeLabel",
                              DatetimeLogic::toCountDownStr(PlayerTicketDataLogic::getHealRestSeconds()));
    }
    ScreenLookup::setText(head, "TicketContainer/Label", "x " + twoDigits(PlayerTicketDataLogic::getAmount()));
    centreTicketCount(head);
}

void StatusHeaderCanvas::centreTicketCount(const Ref<GameObject>& head) {
    // The count sits above the countdown while there is one, in the middle of the pill otherwise.
    auto label = head ? head->find("TicketContainer/Label") : Ref<GameObject>();
    auto time = head ? head->find("TicketContainer/TimeLabel") : Ref<GameObject>();
    auto rect = label ? label->getComponent<engine::RectTransform>() : Ref<engine::RectTransform>();
    auto timeText = time ? time->getComponent<engine::Text>() : Ref<engine::Text>();
    if (!rect || !timeText) return;
    // Remembers the layout's own height on the first pass, before this method has moved the label;
    // read later, it could be the 0 set below.
    if (!ticketLabelY_) ticketLabelY_ = rect->anchoredPosition().y;
    engine::Vec2 p = rect->anchoredPosition();
    rect->setAnchoredPosition({p.x, timeText->text().empty() ? 0.f : *ticketLabelY_});
}

// Sets label and currentCoin together, so the count-up goes on from the number on screen. A direct
// call, as in show(), jumps without counting.
void StatusHeaderCanvas::renderCoin(double amount) {
    ScreenLookup::setText(header(), "CoinContainer/Label", UnitLogic::toUnit(amount));
    currentCoin = amount;
}

void StatusHeaderCanvas::update() {
    t += engine::Time::deltaTime();
    if (t > 1.f) {
        t = 0;
        renderTicket();
    }
    // The countdown ticks on a still screen too.
    engine::Time::wakeWithin(1.f - t);
    if (toCoin >= 0 && toCoin != currentCoin) {
        // The small-gap case is needed because of the floor: from 95 to 100, floor(95.5) is 95 and
        // the count would stand still. With whole balances and a gap of 10 or more, a step moves
        // by at least one: 0 to 100 goes 10, 19, 27 and so on.
        double gap = toCoin - currentCoin;
        // A tenth of the remaining gap each frame; the last few coins land exactly.
        if (std::abs(gap) < 10) renderCoin(toCoin);
        else renderCoin(std::floor(currentCoin + gap * 0.1));
    }
}

// Reacts to the ticket pill alone, and just when no ticket is left; other clicks return before the
// dialog and the vibration.
void StatusHeaderCanvas::onClickButton(Ref<GameObject> button) {
    if (!button || button->name() != "TicketContainer") return;
    if (PlayerTicketDataLogic::getAmount() > 0) return;
    Ref<StatusHeaderCanvas> self(this);
    DialogManager::getInsntace()->add({
        .body = StringManager::get("TICKET_HEAL_NOTICE"),
        .buttons = {StringManager::get("OK"), StringManager::get("BUTTON_REWARD")},
        .callback = [self](int index) {
            if (index != 1) return;
            DummyRewardScript::getInstance()->show([self] {
                // Refill before save, so that the new tickets are in what is written. Neither step
                // needs this bar; the redraw does, hence the check of self.
                PlayerTicketDataLogic::healMax();
                DatabaseManager::i()->saveAll();
                StatsService::getInstance()->attachRewardTicketCount();
                // Shown at once rather than at the next second's refresh.
                if (self) self->renderTicket();
            });
        },
        .cancel_button = 0,  // OK only closes it
        .main_button = 1,    // the way on
    });
    VibrationWrapper::button();
}

void StatusHeaderCanvas::onChangeCoinData(const Message&) { toCoin = PlayerCoinDataLogic::getAmount(); }

void StatusHeaderCanvas::onFailedReward(const Message& notification) {
    std::string error = notification.data.get<std::string>("error");
    // The sender may have stored the message as a C string, so that type is tried when the
    // std::string comes back empty.
    if (error.empty()) {
        if (const char* text = notification.data.get<const char*>("error", nullptr)) error = text;
    }
    DialogManager::getInsntace()->add({.title = "ERROR", .body = error});
}

void StatusHeaderCanvas::buildBonusStars() {
    // Built once. While the list is still empty, for example because the element was missing, the
    // next call tries again.
    if (!bonusStarList.empty()) return;
    auto stars = ScreenLookup::object(header(), "BonusContainer/Stars");
    if (!stars || stars->childCount() == 0) return;
    auto starTemplate = stars->child(0);
    starTemplate->setActive(false);
    for (int i = 0; i < BONUS_STAR_COUNT; ++i) {
        auto star = engine::LayoutBuilder::instantiate(starTemplate, stars);
        if (!star) continue;
        star->setActive(true);
        bonusStarList.push_back(star);
    }
}

// With an amount of 2, the stars at 0 and 1 show their body and the one at 2 hides it; an amount
// above the number of stars shows them all.
void StatusHeaderCanvas::renderBonus() {
    buildBonusStars();
    int amount = PlayerBonusTicketDataLogic::getAmount();
    for (size_t i = 0; i < bonusStarList.size(); ++i)
        ScreenLookup::setActive(bonusStarList[i], "Body", int(i) < amount);
}

// With from 1 and to 3, star 0 is shown as it is, star 1 grows at once and star 2 half a second
// later. When to is below from, the stars between are hidden, as the second test overrides the
// first.
void StatusHeaderCanvas::animateBonus(int from, int to) {
    buildBonusStars();
    int n = 0;
    for (size_t index = 0; index < bonusStarList.size(); ++index) {
        int i = int(index);
        auto body = ScreenLookup::object(bonusStarList[index], "Body");
        if (!body) continue;
        if (i < from) body->setActive(true);
        if (i >= to) body->setActive(false);
        if (i >= from && i < to) {
            body->setActive(true);
            // A tween left from an earlier call would go on changing the scale, so it is stopped
            // before the scale is set to zero.
            engine::Tween::kill(body);
            body->transform().setLocalScale({0, 0, 1});
            engine::Tween::scale(body, 1.f, 1.f).setEase(engine::Ease::OutBack).setDelay(float(n) * 0.5f);
            ++n;
        }
    }
}

}  // namespace Quillory
