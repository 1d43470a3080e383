/*
 * Drives four shared lobby screens, the world header, the ticker, the stamp card and the tutorial
 * popup, in the headless scene built by the fixture. The tests call each canvas directly, step
 * game time by set amounts and read the scene objects between steps. Many checks sit just before
 * and just after a change, so a new delay or tween length in a canvas means new step times here.
 */
#include <string>
#include <vector>

#include "LobbyScreenFixture.h"
#include "data/ArtDataLogic.h"
#include "data/WorldDataLogic.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Image.h"
#include "lobby/BonusStampCanvas.h"
#include "lobby/LobbyHeaderCanvas.h"
#include "lobby/TickerCanvas.h"
#include "lobby/TutorialCanvas.h"
#include "master/MasterLogic.h"

using namespace engine;
using namespace Quillory;

namespace {
// The empty subclass gives these tests their own suite name, and the unnamed namespace keeps it
// local to this source.
class LobbyScreensTest : public LobbyScreenFixture {};
}  // namespace

// The header remembers the last world given to it. Calling show() without a number reuses that
// world, and before one is given the window stays hidden.
TEST_F(LobbyScreensTest, LobbyHeaderShowsTheWorldsNameClearedCountAndStar) {
    auto header = LobbyHeaderCanvas::getInstance();
    ASSERT_TRUE(header);
    auto window = header->gameObject().child(0);
    EXPECT_FALSE(window->activeSelf()) << "hidden until a world is given";
    header->show();
    EXPECT_FALSE(window->activeSelf()) << "no world yet: nothing to show";

    auto arts = MasterLogic::getArtMasterList(1);
    ASSERT_GE(arts.size(), 3u);
    // Records are added only where none exist, since the fixture's start-up may already have made
    // some.
    if (!WorldDataLogic::getWorldData(1)) WorldDataLogic::addWorldData(1);
    for (auto& art : arts)
        if (!ArtDataLogic::getArtData(art->art_id)) ArtDataLogic::addArtData(art->art_id);
    // The cleared arts are not neighbours and the one between is only opened, so the count of 2
    // must come from each art's status and not from the position of the last cleared one.
    ArtDataLogic::toStatusCleared(arts[0]->art_id);
    ArtDataLogic::toStatusCleared(arts[2]->art_id);
    ArtDataLogic::toStatusOpened(arts[1]->art_id);

    header->show(1);
    auto info = window->find("WorldInfoContainer");
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(textOf(info, "Label"), MasterLogic::getWorldMaster(1)->world_name);
    std::string total = std::to_string(arts.size());
    EXPECT_EQ(textOf(info, "MeterContainer/Label"), "2 / " + total);
    EXPECT_NEAR(info->find("MeterContainer/Frame/Value")->getComponent<Image>()->fillAmount(), 2.f / float(arts.size()), 1e-5);
    EXPECT_FALSE(info->find("MeterContainer/Star")->activeSelf());

    // The star follows the world's clear flag, not the meter: art 1 is still uncleared when it
    // appears. The flag is read when the header is shown again.
    WorldDataLogic::setIsClear(1);
    header->hide();
    EXPECT_FALSE(window->activeSelf());
    header->show();
    EXPECT_TRUE(window->activeSelf()) << "shown again for the stored world";
    EXPECT_TRUE(info->find("MeterContainer/Star")->activeSelf());
    EXPECT_EQ(header->world_id, 1);
}

// Messages queue in parmaList while current holds the one on show. The next message starts only
// after the banner has slid out, so a message's 3 s and its slide both delay the one behind it.
TEST_F(LobbyScreensTest, TickerShowsMessagesOneAtATimeInArrivalOrder) {
    auto ticker = TickerCanvas::getInstance();
    ASSERT_TRUE(ticker);
    auto banner = ticker->gameObject().child(0);
    h.step();
    EXPECT_FALSE(banner->activeSelf()) << "hidden when the scene starts";
    float rest = banner->transform().localPosition().y;
    ticker->simple("first");
    ticker->simple("second");
    h.step();
    ASSERT_TRUE(ticker->current);
    EXPECT_EQ(ticker->current->body, "first");
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(textOf(banner, "Label"), "first");
    h.stepSeconds(0.6);
    EXPECT_NEAR(banner->transform().localPosition().y, rest - 400, 1e-3) << "slid down 400 in 0.5 s";

    // The current message is dropped before its banner has left, so for a short time current is
    // empty while the banner is still active.
    h.stepSeconds(2.5);  // 3.1 s on show
    EXPECT_FALSE(ticker->current) << "dropped after 3 s";
    EXPECT_TRUE(banner->activeSelf()) << "still sliding out";
    EXPECT_EQ(ticker->parmaList.size(), 1u) << "the second waits for the banner";
    // About 3.65 s have passed since the first message appeared, by which time its slide out is
    // over and the second has taken the banner.
    h.stepSeconds(0.55);
    ASSERT_TRUE(ticker->current);
    EXPECT_EQ(ticker->current->body, "second");
    EXPECT_EQ(textOf(banner, "Label"), "second");
    // Long enough for the second message's 3 s and its slide out, after which the banner must be
    // inactive and at its starting height.
    h.stepSeconds(3.7);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_NEAR(banner->transform().localPosition().y, rest, 1e-3) << "back where it rests";
}

// Going from 1 stamp to 2 leaves three states side by side: stamp 0 is in place, stamp 1 is active
// at scale 0 ready to pop, and stamp 2 is inactive.
TEST_F(LobbyScreensTest, StampCardPopsTheNewStampAndCallsBackAfterDelayPopAndWait) {
    auto card = BonusStampCanvas::getInstance();
    ASSERT_TRUE(card);
    auto window = card->gameObject().child(0)->child(0);
    EXPECT_FALSE(window->activeSelf());
    auto slots = card->gameObject().child(0)->find("Wrapper/BonusFrame/Stars");
    ASSERT_EQ(slots->childCount(), 3u);
    auto stamp = [&](int i) { return slots->child(size_t(i))->child(0); };
    int called = 0;
    card->show(1, 2, [&] { ++called; });
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(stamp(0)->activeSelf());
    EXPECT_EQ(stamp(0)->transform().localScale().x, 1.f) << "stamped before: shown at once";
    EXPECT_TRUE(stamp(1)->activeSelf());
    EXPECT_EQ(stamp(1)->transform().localScale().x, 0.f);
    EXPECT_FALSE(stamp(2)->activeSelf());
    h.stepSeconds(0.2);
    EXPECT_EQ(stamp(1)->transform().localScale().x, 0.f) << "waits 0.25 s";
    // At 0.5 s in all, the pop has run for 0.25 s after its delay and is past half size.
    h.stepSeconds(0.3);
    EXPECT_GT(stamp(1)->transform().localScale().x, 0.5f);
    h.stepSeconds(0.6);  // 1.1 s
    EXPECT_NEAR(stamp(1)->transform().localScale().x, 1.f, 1e-4);
    EXPECT_EQ(called, 0);
    // The callback falls between 1.1 s and 1.3 s, after the pop has reached full size.
    h.stepSeconds(0.2);  // 1.3 s
    EXPECT_EQ(called, 1);
    card->hide();
    EXPECT_FALSE(window->activeSelf());
}

// With equal old and new counts there is no stamp to pop, so all three stand at full scale at once
// and the callback comes between 0.4 s and 0.55 s.
TEST_F(LobbyScreensTest, AFullStampCardCallsBackAfterHalfASecondWithoutAnimating) {
    auto card = BonusStampCanvas::getInstance();
    int called = 0;
    card->show(3, 3, [&] { ++called; });
    auto slots = card->gameObject().child(0)->find("Wrapper/BonusFrame/Stars");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(slots->child(i)->child(0)->activeSelf());
        EXPECT_EQ(slots->child(i)->child(0)->transform().localScale().x, 1.f);
    }
    h.stepSeconds(0.4);
    EXPECT_EQ(called, 0);
    h.stepSeconds(0.15);
    EXPECT_EQ(called, 1);
}

TEST_F(LobbyScreensTest, TutorialPopupShowsItsTextsAndItsCloseButtonHidesIt) {
    auto tutorial = TutorialCanvas::getInstance();
    ASSERT_TRUE(tutorial);
    auto popup = tutorial->gameObject().child(0);
    EXPECT_FALSE(popup->activeSelf());
    tutorial->show({"How to play", "Swap the pieces."});
    EXPECT_TRUE(popup->activeSelf());
    // The label paths start at the canvas object itself, one level above the popup that is
    // switched on and off.
    Ref<GameObject> root(&tutorial->gameObject());
    EXPECT_EQ(textOf(root, "Window/Frame/Header/Label"), "How to play");
    EXPECT_EQ(textOf(root, "Window/Frame/Content/Body"), "Swap the pieces.");
    h.step(2);
    // Clearing the record first means the single haptic counted below belongs to the tap.
    Haptics::clearRecord();
    ASSERT_TRUE(h.tapUI("TutorialCanvas/Window/Frame/CloseButton"));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(Haptics::played().size(), 1u);
}
