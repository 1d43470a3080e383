/*
 * Checks how the player's play tickets, per-art tickets, coins and bonus tickets are spent,
 * refilled and bounded. The logic classes are called statically and work on the records that
 * startScene() prepares, so a test can set a field through db and read the effect through a
 * getter. startScene() comes first in each test and leaves the clock at 12:00:00; setNow() then
 * moves it by hand, which makes every healing time exact.
 */
#include "DataTest.h"
#include "data/ArtTicketDataLogic.h"
#include "data/PlayerBonusTicketDataLogic.h"
#include "data/PlayerCoinDataLogic.h"
#include "data/PlayerTicketDataLogic.h"

using namespace Quillory;

using TicketLogic = DataTest;

TEST_F(TicketLogic, HealingNeedsMoreThan180SecondsAndCarriesTheRest) {
    startScene();
    PlayerTicketDataLogic::detach(1);  // from a full stock at 12:00:00: the heal clock starts
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 2);
    setNow(at(12, 3, 0));
    EXPECT_FALSE(PlayerTicketDataLogic::heal());
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 2);
    EXPECT_EQ(PlayerTicketDataLogic::getHealRestSeconds(), 0);
    // 181 seconds have passed, so one ticket heals. healedAt moves on by one whole interval to
    // 12:03:00, not to the current time, so the odd second counts towards the next ticket.
    setNow(at(12, 3, 1));
    EXPECT_TRUE(PlayerTicketDataLogic::heal());
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 3);
    EXPECT_EQ(DatabaseManager::i()->playerTicketData->healedAt, at(12, 3, 0));
    setNow(at(13, 0, 0));
    EXPECT_FALSE(PlayerTicketDataLogic::heal()) << "a full stock does not heal";
}

TEST_F(TicketLogic, OneHealCatchesUpAtMostThreeTickets) {
    auto& db = startScene();
    db.playerTicketData->amount = 0;
    // 600 seconds hold three intervals of 180. healedAt advances by 540 seconds to 11:59:00 and
    // the last 60 stay on the clock.
    db.playerTicketData->healedAt = at(11, 50, 0);
    EXPECT_TRUE(PlayerTicketDataLogic::heal());
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 3);
    EXPECT_EQ(db.playerTicketData->healedAt, at(11, 59, 0));

    db.playerTicketData->amount = 1;
    // 240 seconds give one ticket and leave 60 running, hence 120 seconds to the next.
    db.playerTicketData->healedAt = at(11, 56, 0);
    EXPECT_TRUE(PlayerTicketDataLogic::heal());
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 2);
    EXPECT_EQ(PlayerTicketDataLogic::getHealRestSeconds(), 120);

    // A never-set heal time (year 1) with an empty stock heals three at once.
    db.playerTicketData->amount = 0;
    db.playerTicketData->healedAt = engine::DateTime();
    EXPECT_TRUE(PlayerTicketDataLogic::heal());
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 3);
}

TEST_F(TicketLogic, SpendingBelowAFullStockLeavesTheRunningInterval) {
    auto& db = startScene();
    PlayerTicketDataLogic::detach(1);
    setNow(at(12, 1, 0));
    // The stock is already below full, so healedAt stays at 12:00:00. Restarting it here would
    // cost the player the minute already waited.
    PlayerTicketDataLogic::detach(1);
    EXPECT_EQ(db.playerTicketData->healedAt, at(12, 0, 0));
    EXPECT_EQ(PlayerTicketDataLogic::getHealRestSeconds(), 120);
    // Only one ticket is left; asking for five empties the stock instead of taking it below zero.
    PlayerTicketDataLogic::detach(5);
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 0);
    setNow(at(23, 0, 0));
    EXPECT_EQ(PlayerTicketDataLogic::getHealRestSeconds(), 0) << "never negative";
    PlayerTicketDataLogic::healMax();
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 3);
    EXPECT_EQ(db.playerTicketData->healedAt, at(23, 0, 0));
    PlayerTicketDataLogic::attach(2);
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 5) << "attach has no cap";
    // The text copy in _cheat_ has to follow the amount on every change.
    EXPECT_EQ(db.playerTicketData->_cheat_, std::optional<std::string>("5"));
    EXPECT_EQ(PlayerTicketDataLogic::getMax(), 3);
}

TEST_F(TicketLogic, AnArtTicketMakesRetriesFreeUntilTheClear) {
    startScene();
    // Entry costs a ticket only when the art has no record yet.
    auto enter = [](int art) {
        if (ArtTicketDataLogic::getTicketData(art)) return;
        PlayerTicketDataLogic::detach(1);
        ArtTicketDataLogic::addTicketData(art);
    };
    enter(110);
    enter(110);
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 2);
    EXPECT_EQ(ArtTicketDataLogic::getTicketData(110)->createdAt, at(12, 0, 0));
    // 99 hours of 3600 seconds, still whole because the clock has not moved since the record was
    // made.
    EXPECT_EQ(ArtTicketDataLogic::getRestSeconds(110), 356400.0);
    EXPECT_FALSE(ArtTicketDataLogic::isExpired(110));
    // 110 already has a record. The list size of 1 after the removal shows that adding it again
    // leaves no duplicate behind.
    ArtTicketDataLogic::addTicketData(110);
    ArtTicketDataLogic::addTicketData(111);
    ArtTicketDataLogic::removeTicketData(110);  // the clear
    EXPECT_FALSE(ArtTicketDataLogic::getTicketData(110));
    EXPECT_EQ(ArtTicketDataLogic::getTicketDataList().size(), 1u);
    enter(110);
    EXPECT_EQ(PlayerTicketDataLogic::getAmount(), 1);
}

TEST_F(TicketLogic, CoinsNeverGoBelowZeroAndStampsHaveNoBounds) {
    auto& db = startScene();
    PlayerCoinDataLogic::attach(120);
    EXPECT_EQ(PlayerCoinDataLogic::getAmount(), 120);
    EXPECT_EQ(db.playerCoinData->_cheat_, std::optional<std::string>("120"));
    PlayerCoinDataLogic::detach(60);
    EXPECT_EQ(PlayerCoinDataLogic::getAmount(), 60);
    // 60 minus 61 stops at 0.
    PlayerCoinDataLogic::detach(61);
    EXPECT_EQ(PlayerCoinDataLogic::getAmount(), 0);
    // Above the 32-bit signed limit of 2147483647; the text copy must still be plain digits, with
    // no exponent or decimals.
    PlayerCoinDataLogic::attach(3019898880.0);
    EXPECT_EQ(db.playerCoinData->_cheat_, std::optional<std::string>("3019898880"));

    PlayerBonusTicketDataLogic::attach(4);
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), 4);
    PlayerBonusTicketDataLogic::detach(3);
    // 4 - 3 - 3 gives -2: unlike coins, this count is not clamped, and getMax() does not cap
    // attach() either.
    PlayerBonusTicketDataLogic::detach(3);
    EXPECT_EQ(PlayerBonusTicketDataLogic::getAmount(), -2);
    EXPECT_EQ(PlayerBonusTicketDataLogic::getMax(), 3);
    EXPECT_FALSE(db.playerBonusTicketData->_cheat_);
}
