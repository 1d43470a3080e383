/*
 * Checks two lists of saved records: a queue of waiting entries, and the boards of a card game.
 * Entries in both are first marked as finished and leave the list only in a separate removal call,
 * and ids start again at 1 once a list is empty. Card faces are dealt from the global random
 * generator, so the tests seed it to get the same deals on every run.
 */
#include <algorithm>
#include <map>

#include "DataTest.h"
#include "data/BonusDataLogic.h"
#include "data/QueueDataLogic.h"
#include "engine/core/Random.h"

using namespace Quillory;

using QueueBonusLogic = DataTest;

TEST_F(QueueBonusLogic, QueueIdsFollowTheLargestIdAndRestartWhenEmpty) {
    startScene();
    QueueDataLogic::addQueueData("ATTACH_BONUSTICKET", 1);
    EXPECT_EQ(QueueDataLogic::getData(1)->status, QueueDataLogic::STATUS_YET);
    QueueDataLogic::addQueueData("ATTACH_BONUSTICKET", 1);
    QueueDataLogic::addQueueData("WORLD_CLEAR", 3);
    // updateStatusDone only changes a status, so all three entries are still listed after this
    // loop. The removal call then empties the list, which is why REVIEW gets id 1.
    for (int id : QueueDataLogic::getYetIds()) QueueDataLogic::updateStatusDone(id);
    QueueDataLogic::removeListStatusDone();
    EXPECT_TRUE(h.logged("REMOVE QUEUE"));
    EXPECT_TRUE(DatabaseManager::i()->queueDataList.empty());
    QueueDataLogic::addQueueData("REVIEW", 3);
    EXPECT_EQ(QueueDataLogic::getIdYet("REVIEW"), 1);

    // With 4 done and 5 waiting, the next is 6; removing done ones never reuses a higher id.
    auto& queue = DatabaseManager::i()->queueDataList;
    queue.clear();
    // Filled by hand, because addQueueData picks the id itself and could not start the list at 4.
    for (int id : {4, 5}) {
        auto q = std::make_shared<QueueData>();
        q->id = id;
        q->type = "ATTACH_BONUSTICKET";
        q->value = 1;
        q->status = id == 4 ? QueueDataLogic::STATUS_DONE : QueueDataLogic::STATUS_YET;
        queue.push_back(q);
    }
    QueueDataLogic::addQueueData("WORLD_CLEAR", 2);
    EXPECT_EQ(queue.back()->id, 6);
    // Dropping 4 leaves 5 and 6, so the next id is 6 + 1 = 7. An id taken from the list length
    // would be 3 here and could later collide with a waiting entry.
    QueueDataLogic::removeListStatusDone();
    QueueDataLogic::addQueueData("WORLD_CLEAR", 3);
    EXPECT_EQ(queue.back()->id, 7);
}

TEST_F(QueueBonusLogic, WaitingIdsKeepTheAddingOrderAndSkipDoneOnes) {
    startScene();
    QueueDataLogic::addQueueData("ATTACH_BONUSTICKET", 1);
    QueueDataLogic::addQueueData("ATTACH_BONUSTICKET", 1);
    QueueDataLogic::addQueueData("WORLD_CLEAR", 2);
    QueueDataLogic::addQueueData("WORLD_CLEAR", 3);
    QueueDataLogic::updateStatusDone(1);
    EXPECT_EQ(QueueDataLogic::getYetIds(), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(QueueDataLogic::getIdYet("ATTACH_BONUSTICKET"), 2);
    // Ids 3 and 4 share this type, and the value picks between them. 0 means no waiting match; it
    // cannot be mistaken for an entry, as numbering starts at 1.
    EXPECT_EQ(QueueDataLogic::getIdYet("WORLD_CLEAR", 3), 4);
    EXPECT_EQ(QueueDataLogic::getIdYet("WORLD_CLEAR", 5), 0);
    QueueDataLogic::updateStatusDone(4);
    EXPECT_EQ(QueueDataLogic::getIdYet("WORLD_CLEAR", 3), 0);
    EXPECT_EQ(QueueDataLogic::getIdYet("REVIEW"), 0);
    EXPECT_FALSE(QueueDataLogic::getData(9));
    // Counted before the call, so warnings from the setup do not disturb the check.
    size_t warnings = h.warnings().size();
    QueueDataLogic::updateStatusDone(9);  // missing: a warning, no crash
    EXPECT_EQ(h.warnings().size(), warnings + 1);
}

TEST_F(QueueBonusLogic, ADealOfSixteenHoldsTwoMainFourLotAndTenFewCoinCards) {
    startScene();
    // Seeded once, outside the loop, so the five deals follow on from each other in one repeatable
    // random sequence.
    engine::Random::initState(5);
    std::vector<std::vector<int32_t>> deals;
    for (int n = 0; n < 5; ++n) {
        auto ids = BonusDataLogic::makeCardIds(7, 16);
        ASSERT_EQ(ids.size(), 16u);
        std::map<int32_t, int> count;
        for (int32_t id : ids) ++count[id];
        EXPECT_EQ(count[7], 2);
        EXPECT_EQ(count[1001], 4);
        EXPECT_EQ(count[1000], 10);
        // The lookups above insert a missing face with count 0, so this line is here to rule out a
        // fourth face; the counts themselves prove the three.
        EXPECT_EQ(count.size(), 3u);
        deals.push_back(ids);
    }
    // std::unique only finds equal neighbours, so the deals must be sorted first. Getting the end
    // back means that no two of the five are equal.
    std::sort(deals.begin(), deals.end());
    EXPECT_EQ(std::unique(deals.begin(), deals.end()), deals.end()) << "the order changes from deal to deal";
    EXPECT_EQ(BonusDataLogic::makeCardIds(1002, 4).size(), 4u);
    EXPECT_TRUE(BonusDataLogic::makeCardIds(7, 0).empty());

    // The same generator state deals the same board.
    engine::Random::initState(9);
    auto a = BonusDataLogic::makeCardIds(7, 16);
    engine::Random::initState(9);
    EXPECT_EQ(BonusDataLogic::makeCardIds(7, 16), a);
}

TEST_F(QueueBonusLogic, TheDealCanPutAnyCardInAnyPlace) {
    // Over many deals every place holds the main face sometimes and another face sometimes,
    // the first two places (where the main faces start) and the last one included.
    std::vector<int> mainAt(16, 0);
    const int deals = 200;
    for (int n = 0; n < deals; ++n) {
        engine::Random::initState(n);
        auto ids = BonusDataLogic::makeCardIds(7, 16);
        // The comparison adds 1 when the place holds face 7. Two of 16 cards have it, so an even
        // shuffle gives each place about 200 * 2 / 16 = 25 hits, far from both limits below.
        for (size_t p = 0; p < ids.size(); ++p) mainAt[p] += ids[p] == 7;
    }
    for (size_t p = 0; p < mainAt.size(); ++p) {
        EXPECT_GT(mainAt[p], 0) << "place " << p;
        EXPECT_LT(mainAt[p], deals) << "place " << p;
    }
}

TEST_F(QueueBonusLogic, BoardsGetIdsAndKeepTheirStatesListItself) {
    startScene();
    EXPECT_EQ(BonusDataLogic::getCurrentBonusId(), 0);
    // The states come as a shared list and the faces as a plain vector. Since the board keeps the
    // states list it is given, two boards added with the same list would change together.
    auto states = BonusDataLogic::makeCardStatuse(16);
    EXPECT_EQ(*states, std::vector<int32_t>(16, BonusDataLogic::CARD_STATUS_CLOSED));
    std::vector<int32_t> cards = BonusDataLogic::makeCardIds(7, 16);
    BonusDataLogic::addBonusData(cards, states);
    EXPECT_EQ(BonusDataLogic::getCurrentBonusId(), 1);
    auto board = BonusDataLogic::getBonusData(1);
    (*states)[0] = BonusDataLogic::CARD_STATUS_PAIRED;
    cards[0] = 42;
    EXPECT_EQ((*board->cardStatuses)[0], BonusDataLogic::CARD_STATUS_PAIRED) << "the states list itself";
    EXPECT_NE((*board->cardIds)[0], 42) << "a copy of the faces";

    // Unlike addBonusData, an update copies the values, so the caller may go on using its own
    // vector.
    std::vector<int32_t> update(16, BonusDataLogic::CARD_STATUS_PRECLOSED);
    BonusDataLogic::updateCardStatuses(1, update);
    update[1] = 0;
    EXPECT_EQ((*board->cardStatuses)[1], BonusDataLogic::CARD_STATUS_PRECLOSED) << "updates store a copy";

    BonusDataLogic::updateStatusCleared(1);
    // The cleared board is still in the list at this point, so the search for the current one has
    // to skip it by status.
    EXPECT_EQ(BonusDataLogic::getCurrentBonusId(), 0) << "only cleared boards";
    BonusDataLogic::removeListStatusCleared();
    EXPECT_TRUE(h.logged("REMOVE BONUS"));
    EXPECT_TRUE(BonusDataLogic::getBonusDataList().empty());
    BonusDataLogic::addBonusData(cards, BonusDataLogic::makeCardStatuse(16));
    // An id kept from before the removal would now name a different board.
    EXPECT_EQ(BonusDataLogic::getCurrentBonusId(), 1) << "ids restart once the list is empty";
    EXPECT_FALSE(BonusDataLogic::getBonusData(5));
}
