/*
 * Plays a sixteen-card pair-matching board through simulated taps and checks what its manager
 * reports. A Board builds the few scene objects the game needs, hands the manager card ids and
 * statuses, and dismisses the opening dialog; after that, turn() taps a card and waits out its
 * flip. What the visit won comes back through a callback into Board::results, while card statuses
 * and sprites are read from the manager's own card list. The prize text and the grid positions
 * come from static functions and are checked without a board.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "bonus/ConcentrationManager.h"
#include "data/BonusDataLogic.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/testing/Harness.h"
#include "screenkit/DialogManager.h"
#include "master/StringManager.h"
#include "tests/bonus/CardStatuses.h"

using namespace engine;
using Quillory::BonusDataLogic;
using Quillory::ConcentrationManager;
using Quillory::ResultParam;
using nlohmann::json;

namespace {

// The bonus board without its scene manager: a camera, the gesture input and one board.
struct Board {
    // Declared first, so it is built before the game reference and destroyed after it.
    Harness h;
    Ref<ConcentrationManager> game;
    // Gets one entry per callback, so its size also tells how often a visit has ended.
    std::vector<ResultParam> results;

    // The scene objects must exist before the manager is fetched and set up. The callback captures
    // this Board's address, so a Board must stay where it was built while the game can still
    // report.
    Board(std::vector<int32_t> ids, std::vector<int32_t> statuses) {
        json camera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"transform", {{"position", {0, 0, -10}}}},
                       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 4.7}, {"backgroundColor", "#F4EFE6"}},
                                                   {{"type", "AspectCamera"}, {"size", 4.7}}})}};
        json gestures = {{"name", "GestureManager"}, {"components", json::array({{{"type", "GestureManager"}}})}};
        json events = {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}};
        LayoutBuilder::buildAll(json::array({camera, gestures, events}), {});
        game = ConcentrationManager::getInstance();
        game->init(ids, statuses, [this](const ResultParam& r) { results.push_back(r); });
        h.step();
        closeIntro();
    }

    // A method of its own because a fatal gtest assertion returns from a void function, which a
    // constructor body cannot do.
    void closeIntro() {
        h.step();
        auto dialogs = Quillory::DialogManager::getInsntace();
        ASSERT_FALSE(dialogs->paramList.empty());
        auto intro = dialogs->paramList.front();
        dialogs->hide(intro);
        h.step();
    }

    // A tap through the gesture input, then the 0.4 s flip.
    void turn(int32_t position) {
        h.tapWorld(ConcentrationManager::toWorldPosition(position));
        h.stepSeconds(0.6);
    }

    int32_t status(int32_t position) const { return game->cardParamList[size_t(position)].cardStatus; }
    // Reads the sprite on the card object itself, not the prize picture on its CARD_CONTENT child.
    // A missing renderer or sprite gives an empty string, so a comparison fails instead of
    // crashing.
    std::string face(int32_t position) const {
        auto r = game->cardParamList[size_t(position)].sceneObject->getComponent<SpriteRenderer>();
        return r && r->sprite ? r->sprite->name() : "";
    }
};

// Pairs at positions (0, 1) of 1001 and (2, 3) of 1000; the rest 1000 and 1002.
std::vector<int32_t> knownIds() {
    // The counts decide the card fronts: 1002 appears twice, 1001 six times and 1000 eight times,
    // so they rank 1st, 2nd and 3rd. Changing an id here can change the sprite names expected
    // below.
    return {1001, 1001, 1000, 1000, 1002, 1002, 1001, 1001, 1001, 1001, 1000, 1000, 1000, 1000, 1000, 1000};
}

}  // namespace

TEST(ConcentrationManager, PrizeListNamesTheRarestPrizeFirst) {
    Harness h;
    // Sixteen cards split into 2 of prize 7, 4 of 1001 and 10 of 1000, which gives three clearly
    // different rarities.
    auto ids = BonusDataLogic::makeCardIds(7, 16);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 7), 2);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1001), 4);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 1000), 10);
    auto list = ConcentrationManager::makePrizeList(ids);
    auto music = list.find("1st. ");
    auto lot = list.find("2nd. ");
    auto few = list.find("3rd. ");
    // npos is the largest size value, so a missing "2nd. " would still pass the order checks
    // below; each label must be found first.
    ASSERT_NE(music, std::string::npos);
    ASSERT_NE(lot, std::string::npos);
    ASSERT_NE(few, std::string::npos);
    EXPECT_LT(music, lot);
    EXPECT_LT(lot, few);
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 3);
    EXPECT_NE(list.find(StringManager::get("BONUS_PRIZE_MUSIC")), std::string::npos);
}

// The whole text, not the dialog's body (which may gain a line): rarest first, ordinals for the
// first three only, ties in the order of first appearance, a line feed after every prize.
TEST(ConcentrationManager, PrizeListIsTheWholeTextRarestFirst) {
    Harness h;
    const std::string music = StringManager::get("BONUS_PRIZE_MUSIC"), few = StringManager::get("BONUS_PRIZE_FEW_COIN"),
                      lot = StringManager::get("BONUS_PRIZE_LOT_COIN"), large = StringManager::get("BONUS_PRIZE_LARGE_COIN");
    // If the strings came back equal, swapped prizes would give the same text and the cases below
    // would prove little.
    ASSERT_NE(music, few);
    struct Case {
        std::vector<int32_t> ids;
        std::string text;
    };
    // In the third case both ids appear twice, so 1000 leads because it comes first. In the fourth
    // the counts are 1, 2, 3 and 4 for 1002, 1001, 1000 and 5, so the music prize comes last and
    // without an ordinal.
    const std::vector<Case> cases = {
        {BonusDataLogic::makeCardIds(7, 16), "1st. " + music + "\n2nd. " + lot + "\n3rd. " + few + "\n"},
        {BonusDataLogic::makeCardIds(BonusDataLogic::LARGE_COIN, 16), "1st. " + large + "\n2nd. " + lot + "\n3rd. " + few + "\n"},
        {{1000, 1001, 1001, 1000}, "1st. " + few + "\n2nd. " + lot + "\n"},
        {{1000, 1000, 1000, 1001, 1001, 1002, 5, 5, 5, 5}, "1st. " + large + "\n2nd. " + lot + "\n3rd. " + few + "\n" + music + "\n"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConcentrationManager::makePrizeList(c.ids), c.text) << c.ids.size() << " cards";
}

// Four columns 1.2 apart and rows 1.8 apart, starting at (-1.8, -2.8). Position 5 is column 1, row
// 1: x = -1.8 + 1.2 = -0.6 and y = -2.8 + 1.8 = -1.0.
TEST(ConcentrationManager, CardsSitOnTheirGridFromTheBottomLeft) {
    struct Case {
        int32_t position;
        float x, y;
    };
    for (Case c : {Case{0, -1.8f, -2.8f}, Case{3, 1.8f, -2.8f}, Case{5, -0.6f, -1.0f}, Case{15, 1.8f, 2.6f}}) {
        auto p = ConcentrationManager::toWorldPosition(c.position);
        EXPECT_NEAR(p.x, c.x, 1e-5) << c.position;
        EXPECT_NEAR(p.y, c.y, 1e-5) << c.position;
    }
}

TEST(ConcentrationManager, AMatchPairsBothCardsAndTheSecondCardEndsTheVisit) {
    Board b(knownIds(), std::vector<int32_t>(16, CLOSED));
    b.turn(0);
    EXPECT_EQ(b.status(0), UP);
    EXPECT_EQ(b.face(0), "Game_CardFront_2nd");
    EXPECT_TRUE(b.results.empty());
    b.turn(1);
    EXPECT_EQ(b.status(0), PAIRED);
    EXPECT_EQ(b.status(1), PAIRED);
    ASSERT_EQ(b.results.size(), 1u);
    // The pair is reported as one id, not once per card.
    EXPECT_EQ(b.results[0].collectedCardIds, std::vector<int32_t>{1001});
    EXPECT_FALSE(b.results[0].is_clear);
    EXPECT_EQ(b.results[0].cardStatuses[0], PAIRED);
    EXPECT_EQ(b.results[0].cardStatuses[2], CLOSED);
    // The visit is over: further taps turn nothing.
    b.turn(2);
    EXPECT_EQ(b.status(2), CLOSED);
    EXPECT_EQ(b.results.size(), 1u);
}

TEST(ConcentrationManager, AMismatchLeavesBothSeenAndWinsNothing) {
    Board b(knownIds(), std::vector<int32_t>(16, CLOSED));
    b.turn(0);
    b.turn(2);
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_TRUE(b.results[0].collectedCardIds.empty());
    // The reported status is already SEEN although the card still shows its front.
    EXPECT_EQ(b.results[0].cardStatuses[0], SEEN);
    EXPECT_EQ(b.results[0].cardStatuses[2], SEEN);
    // Still face up on screen until the scene ends.
    EXPECT_EQ(b.face(2), "Game_CardFront_3rd");
}

TEST(ConcentrationManager, SeenCardsShowTheirPrizeFaintlyOnTheirBacks) {
    std::vector<int32_t> statuses(16, CLOSED);
    statuses[4] = SEEN;
    statuses[6] = PAIRED;
    Board b(knownIds(), statuses);
    // Looks up the prize picture on the card's child object, whose sprite and alpha change
    // separately from the card's front or back.
    auto content = [&](int32_t p) {
        return b.game->cardParamList[size_t(p)].sceneObject->find("CARD_CONTENT")->getComponent<SpriteRenderer>();
    };
    EXPECT_EQ(b.face(4), "Game_CardBack");
    ASSERT_TRUE(content(4)->sprite);
    EXPECT_EQ(content(4)->sprite->name(), "Game_prizeSpecialSub");
    EXPECT_FLOAT_EQ(content(4)->color.a, 0.3f);
    EXPECT_EQ(b.face(6), "Game_CardFront_2nd");
    EXPECT_FLOAT_EQ(content(6)->color.a, 1.f);
    EXPECT_EQ(b.face(0), "Game_CardBack");
    // A card never turned has no prize sprite at all, so its back gives nothing away.
    EXPECT_FALSE(content(0)->sprite);
    // A seen card can be turned again; a paired one cannot.
    b.turn(6);
    EXPECT_EQ(b.status(6), PAIRED);
    // Had the tap on the paired card counted as the first of the visit, this would be the second
    // card and would end as SEEN, not UP.
    b.turn(4);
    EXPECT_EQ(b.status(4), UP);
}

TEST(ConcentrationManager, TapsWhileACardTurnsOrOnAFaceUpCardAreIgnored) {
    Board b(knownIds(), std::vector<int32_t>(16, CLOSED));
    b.h.tapWorld(ConcentrationManager::toWorldPosition(0));
    b.h.step(2);  // mid-flip
    EXPECT_EQ(b.game->state, ConcentrationManager::NONE);
    // Calls the manager directly, past the gesture input, so it is the manager's own state that
    // must refuse the card.
    b.game->tap(2);
    EXPECT_EQ(b.status(2), CLOSED);
    b.h.stepSeconds(0.6);
    EXPECT_EQ(b.game->state, ConcentrationManager::ACTINABLE);
    b.game->tap(0);  // the same face-up card again
    EXPECT_EQ(b.game->state, ConcentrationManager::ACTINABLE);
    // A card tapped twice must not match itself, which its equal id would otherwise allow.
    EXPECT_TRUE(b.results.empty());
}

TEST(ConcentrationManager, TheFlipSqueezesToAnEdgeAndSettlesBackInPlace) {
    Board b(knownIds(), std::vector<int32_t>(16, CLOSED));
    auto card = b.game->cardParamList[5].sceneObject;
    // A copy taken before the tap, since the flip moves the card's transform.
    const Vec3 rest = card->transform().localPosition();
    b.game->tap(5);
    // A quarter of the 0.4 s flip: the card is lifted and narrowed but has not yet swapped its
    // sprite.
    b.h.stepSeconds(0.1);
    EXPECT_GT(card->transform().localPosition().y, rest.y + 0.1f);
    EXPECT_LT(card->transform().localScale().x, 0.8f);
    EXPECT_EQ(b.face(5), "Game_CardBack");  // still the back before the half-turn
    b.h.stepSeconds(0.6);
    EXPECT_NEAR(card->transform().localPosition().y, rest.y, 1e-4);
    EXPECT_NEAR(card->transform().localScale().x, 1.f, 1e-4);
    EXPECT_EQ(b.face(5), "Game_CardFront_1st");
}

TEST(ConcentrationManager, FindingTheLastPairClearsTheBoard) {
    std::vector<int32_t> statuses(16, PAIRED);
    // One seen and one unseen card are left, so both kinds must count as still to be found.
    // Pairing them makes all sixteen PAIRED, which sets is_clear.
    statuses[0] = SEEN;
    statuses[1] = CLOSED;
    Board b(knownIds(), statuses);
    b.turn(0);
    b.turn(1);
    ASSERT_EQ(b.results.size(), 1u);
    EXPECT_TRUE(b.results[0].is_clear);
    EXPECT_EQ(b.results[0].collectedCardIds, std::vector<int32_t>{1001});
}

// For people to look at: never-seen, seen and paired cards, one face up and one mid-flip.
TEST(ConcentrationManager, BoardScreenshot) {
    std::vector<int32_t> statuses(16, CLOSED);
    for (int p : {2, 3}) statuses[size_t(p)] = PAIRED;
    for (int p : {4, 8, 13}) statuses[size_t(p)] = SEEN;
    Board b(knownIds(), statuses);
    b.turn(6);
    b.game->tap(10);
    // Stops inside the 0.4 s flip, so card 10 is caught turning while card 6 lies face up.
    b.h.stepSeconds(0.15);
    auto shot = b.h.saveScreenshot("bonus_board");
    EXPECT_TRUE(std::filesystem::exists(shot));
}
