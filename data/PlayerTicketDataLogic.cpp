/*
 * Keeps play tickets that refill with time. The amount and healedAt work together: detach starts
 * the wait when it takes from a full set, heal turns waited intervals into tickets, and
 * getHealRestSeconds tells what is left of the current one.
 */
#include "data/PlayerTicketDataLogic.h"

#include <algorithm>
#include <string>

#include "data/DatabaseManager.h"
#include "data/DatetimeLogic.h"

namespace Quillory {

namespace {
PlayerTicketData& ticket() { return *DatabaseManager::i()->getPlayerTicketData(); }
}  // namespace

int32_t PlayerTicketDataLogic::getMax() { return 3; }

int32_t PlayerTicketDataLogic::getAmount() { return ticket().amount; }

void PlayerTicketDataLogic::attach(int32_t n) {
    PlayerTicketData& t = ticket();
    t.amount += n;
    t._cheat_ = std::to_string(t.amount);
}

void PlayerTicketDataLogic::detach(int32_t n) {
    PlayerTicketData& t = ticket();
    int32_t before = t.amount;
    t.amount = std::max(0, before - n);
    // Only leaving exactly 3 starts the wait; going from 2 to 1 keeps the progress already made.
    if (before == getMax()) t.healedAt = DatetimeLogic::getNow();
}

void PlayerTicketDataLogic::healMax() {
    PlayerTicketData& t = ticket();
    t.amount = getMax();
    t.healedAt = DatetimeLogic::getNow();
}

bool PlayerTicketDataLogic::heal() {
    PlayerTicketData& t = ticket();
    bool healed = false;
    // Three rounds can fill an empty set. From 0 tickets after 2.5 intervals, two rounds add one
    // each and the third finds only half an interval.
    for (int i = 0; i < 3; ++i) {
        if (t.amount > 2) break;
        if (DatetimeLogic::getNow().secondsSince(t.healedAt) > HEAL_TIME) {
            t.amount += 1;
            // Advancing by exactly one interval carries the surplus over to the next ticket.
            t.healedAt = t.healedAt.addSeconds(HEAL_TIME);
            healed = true;
        }
    }
    return healed;
}

double PlayerTicketDataLogic::getHealRestSeconds() {
    double rest = HEAL_TIME - DatetimeLogic::getNow().secondsSince(ticket().healedAt);
    return rest < 0 ? 0 : rest;
}

}  // namespace Quillory
