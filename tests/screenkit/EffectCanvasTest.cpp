/*
 * Tests the effects drawn over a scene: coins and a ticket flying to a target, a door zoom, a
 * scatter burst and a tap-blocking overlay. The fixture takes the scene's EffectCanvas and builds
 * two markers that serve as start and landing points. A test starts an effect, advances the
 * harness by frames or seconds, and checks position, visibility and the completion callback just
 * before and just after the expected moment. The waits inside one test add up, so changing one
 * shifts the checks that follow it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/lobby/LobbyScreenFixture.h"
#include "audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/SpriteFinder.h"
#include "screenkit/EffectCanvas.h"

using namespace engine;
using Quillory::EffectCanvas;

namespace {

class EffectCanvasTest : public LobbyScreenFixture {
public:
    Ref<EffectCanvas> effects;
    Ref<GameObject> source, target;

    void SetUp() override {
        LobbyScreenFixture::SetUp();
        effects = EffectCanvas::getInsntace();
        ASSERT_TRUE(effects);
        // Two markers on a screen canvas of their own: where effects start and land.
        using nlohmann::json;
        // The lambda is called on the spot with the arguments after its body, so marker holds
        // finished JSON for Target at (220, 500), not a function.
        json marker = [](const char* name, float x, float y) {
            return json{{"name", name}, {"rect", {{"anchors", "center"}, {"position", {x, y}}, {"size", {64, 64}}}}};
        }("Target", 220, 500);
        json from = {{"name", "Source"}, {"rect", {{"anchors", "center"}, {"position", {-200, -300}}, {"size", {64, 64}}}}};
        json canvas = {{"name", "Markers"},
                       {"components", json::array({{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}})},
                       {"children", json::array({marker, from})}};
        LayoutBuilder::build(canvas, {});
        h.step();
        target = h.find("Markers/Target");
        source = h.find("Markers/Source");
    }
    Ref<GameObject> earn() const { return effects->gameObject().find("Earn"); }
    // The hidden template is not among them: a burst of strength 1 gives 10 here, and the list is
    // empty once the copies are gone.
    std::vector<Ref<GameObject>> coins() const { return shownChildren(earn(), "Coin"); }
    // Counts the whole haptics record, so a test has to clear the record before its effect to
    // count only its own buzzes.
    int impacts() const { return int(Haptics::played().size()); }
    static float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
};

}  // namespace

TEST_F(EffectCanvasTest, InitHidesEveryEffect) {
    EXPECT_EQ(effects->gameObject().name(), "EffectCanvas");
    for (const char* name : {"TicketIcon", "Door", "Earn", "Simple"}) {
        ASSERT_TRUE(effects->gameObject().find(name)) << name;
        EXPECT_FALSE(effects->gameObject().find(name)->activeSelf()) << name;
    }
    EXPECT_EQ(EffectCanvas::getInsntace(), effects) << "one per scene";
}

// Strength 1 means ten coins. Coin n, counted from 0, leaves at 0.1 + 0.05 * n seconds, so the
// last leaves at 0.55 s and lands at 2.55 s, which is when the callback is due.
TEST_F(EffectCanvasTest, CoinBurstReleasesOneCoinEvery50msAfter100msAndCallsBack2sAfterTheLast) {
    int called = 0;
    Haptics::clearRecord();
    effects->showCoins(1234, 1, target->getComponent<RectTransform>(), [&] { ++called; });
    ASSERT_TRUE(earn()->activeSelf());
    EXPECT_EQ(textOf(earn(), "Label"), "1.23k");
    EXPECT_FALSE(earn()->child(0)->activeSelf()) << "the template stays hidden";
    auto copies = coins();
    ASSERT_EQ(copies.size(), 10u);
    for (auto& c : copies) {
        Vec3 p = c->transform().localPosition();
        EXPECT_LE(std::abs(p.x), 300.f);
        EXPECT_LE(std::abs(p.y), 300.f);
    }
    // Frame by frame at 30 fps: nothing leaves before 0.1 s, then one coin every 0.05 s, each
    // with its own buzz, the tenth at 0.55 s (frame 17). Frames picked off the departures.
    struct Moment {
        int frame;
        int released;
    };
    int frame = 0;
    // Frame 5 is 0.167 s, after the departures at 0.1 and 0.15 s, so two buzzes; frame 14 is 0.467
    // s, after the eighth at 0.45 s. Frame 40 shows that no eleventh buzz follows. The moments
    // avoid frames such as 3 or 6, where a departure falls exactly on the frame and rounding could
    // decide the count.
    for (Moment m : {Moment{2, 0}, Moment{5, 2}, Moment{8, 4}, Moment{14, 8}, Moment{16, 9}, Moment{17, 10}, Moment{40, 10}}) {
        // The listed frames are absolute while step takes a count, so the frames already run are
        // subtracted.
        h.step(m.frame - frame);
        frame = m.frame;
        EXPECT_EQ(impacts(), m.released) << "at frame " << m.frame;
    }
    EXPECT_EQ(Haptics::played().back(), Haptics::Type::MediumImpact);
    // The last coin lands 2 s (60 frames) after it left.
    h.step(75 - frame);
    EXPECT_EQ(called, 0) << "the last coin is still in the air";
    EXPECT_EQ(coins().size(), 10u);
    // Frame 79 is past the landing at about frame 77, and the clean-up is checked one frame after
    // that.
    h.step(4);
    EXPECT_EQ(called, 1);
    h.step();
    EXPECT_FALSE(earn()->activeSelf());
    EXPECT_TRUE(coins().empty());
    EXPECT_EQ(earn()->childCount(), 3u) << "every copy destroyed";
    h.step(30);
    EXPECT_EQ(called, 1) << "once";
}

TEST_F(EffectCanvasTest, StrengthThreeMakesThirtyCoinsThatLandOnTheTarget) {
    effects->showCoins(99, 3, target);
    ASSERT_EQ(coins().size(), 30u);
    auto first = coins().front();
    Vec2 goal = screenOf(target);
    Vec2 start = screenOf(first);
    // The first coin waits 0.1 s, so this is 0.5 s into its flight, a quarter of the way in time.
    // OutExpo leaves 2^(-10 * 0.25), about 0.18 of the distance, which the bounds below enclose.
    h.stepSeconds(0.1 + 0.5);
    // OutExpo: half a second into a two-second flight the coin has covered about 82 %.
    float left = distance(screenOf(first), goal) / distance(start, goal);
    EXPECT_GT(left, 0.1f);
    EXPECT_LT(left, 0.25f);
    // 2.2 s in total: the first coin landed at 2.1 s. The thirtieth leaves at 0.1 + 29 * 0.05 =
    // 1.55 s and lands at 3.55 s, so the burst is over only after the next wait, at 3.8 s.
    h.stepSeconds(1.6);
    EXPECT_LT(distance(screenOf(first), goal), 1.5f) << "the first coin has landed on the target";
    h.stepSeconds(1.6);
    EXPECT_FALSE(earn()->activeSelf());
}

TEST_F(EffectCanvasTest, MoveEffectGoesFromOneElementToAnotherOnScreen) {
    auto icon = effects->gameObject().find("TicketIcon");
    // The icon starts hidden and this test calls the move directly, so it shows the icon itself;
    // showTicket does that on its own after its delay.
    icon->setActive(true);
    bool landed = false;
    effects->showMoveEffect(icon, source->getComponent<RectTransform>(), target->getComponent<RectTransform>(),
                            [&] { landed = true; });
    EXPECT_LT(distance(screenOf(icon), screenOf(source)), 0.5f) << "starts where the source shows";
    // Half of the two-second flight. OutExpo has by then covered 1 - 2^-5, about 97 % of the way,
    // hence the 0.9 below.
    h.stepSeconds(1.0);
    EXPECT_FALSE(landed);
    Vec2 part = screenOf(icon);
    EXPECT_GT(distance(part, screenOf(source)), 0.9f * distance(screenOf(source), screenOf(target)))
        << "fast start, slow landing";
    h.stepSeconds(1.05);
    EXPECT_TRUE(landed);
    EXPECT_LT(distance(screenOf(icon), screenOf(target)), 1.f);
}

TEST_F(EffectCanvasTest, TicketFliesAfter100msAndStaysAtTheTarget) {
    int called = 0;
    effects->showTicket(source, target, [&] { ++called; });
    auto icon = effects->gameObject().find("TicketIcon");
    h.stepSeconds(0.05);
    EXPECT_FALSE(icon->activeSelf());
    h.stepSeconds(0.1);
    EXPECT_TRUE(icon->activeSelf());
    // 2.05 s in total, just short of the 0.1 s delay plus the 2 s flight; the next wait passes 2.1
    // s and the callback runs.
    h.stepSeconds(1.9);
    EXPECT_EQ(called, 0);
    h.stepSeconds(0.1);
    EXPECT_EQ(called, 1);
    h.stepSeconds(0.5);
    EXPECT_TRUE(icon->activeSelf());
    EXPECT_LT(distance(screenOf(icon), screenOf(target)), 1.f);
}

TEST_F(EffectCanvasTest, DoorZoomsToFiveTimesAsItFadesAndCallsBackAfterOneSecondHidden) {
    auto door = SpriteFinder::getSprite("Sprites/Parts/doors/open_door00");
    auto picture = SpriteFinder::getSprite("Sprites/UI/disc");
    ASSERT_TRUE(door);
    ASSERT_TRUE(picture);
    auto se = AudioService::Instance()->SeAudioSource;
    int called = 0;
    effects->showDoor(door, picture, [&] { ++called; });
    auto container = effects->gameObject().find("Door");
    ASSERT_TRUE(container->activeSelf());
    EXPECT_EQ(container->find("Door")->getComponent<Image>()->sprite(), door);
    EXPECT_EQ(container->find("Mask/Picture")->getComponent<Image>()->sprite(), picture);
    ASSERT_TRUE(se);
    EXPECT_EQ(se->playingOneShots(), 1) << "the bell";
    auto group = container->getComponent<CanvasGroup>();
    // Halfway through the zoom. The wide bounds only ask that scale and alpha are under way
    // between their ends, 1 to 5 and 1 to 0, and leave the easing curve free.
    h.stepSeconds(0.5);
    float scale = container->transform().localScale().x;
    EXPECT_GT(scale, 1.5f);
    EXPECT_LT(scale, 4.5f);
    EXPECT_GT(group->alpha, 0.1f);
    EXPECT_LT(group->alpha, 0.9f);
    EXPECT_EQ(called, 0);
    // 0.95 s in total, still before the end; the next wait reaches 1.05 s.
    h.stepSeconds(0.45);
    EXPECT_EQ(called, 0);
    h.stepSeconds(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(container->activeSelf());
    EXPECT_NEAR(container->transform().localScale().y, 5.f, 1e-4);
    EXPECT_NEAR(group->alpha, 0.f, 1e-4);

    // A second zoom starts again from scale 1 and full alpha.
    effects->showDoor(door, picture, [&] { ++called; });
    EXPECT_NEAR(container->transform().localScale().x, 1.f, 1e-4);
    EXPECT_NEAR(group->alpha, 1.f, 1e-4);
    h.stepSeconds(1.1);
    EXPECT_EQ(called, 2);
}

TEST_F(EffectCanvasTest, ScatterBurstFadesThirtyCoinsAndClearsAfter200ms) {
    effects->_showCoins(50);
    ASSERT_EQ(coins().size(), 30u);
    EXPECT_EQ(textOf(earn(), "Label"), "50");
    // Half of the 0.2 s fade, so alpha must lie strictly between its ends; the wait of 0.15 s
    // below then passes the end.
    h.stepSeconds(0.1);
    float alpha = coins().front()->getComponent<Image>()->color.a;
    EXPECT_GT(alpha, 0.f);
    EXPECT_LT(alpha, 1.f);
    h.stepSeconds(0.15);
    EXPECT_FALSE(earn()->activeSelf());
    EXPECT_TRUE(coins().empty());
}

TEST_F(EffectCanvasTest, OverlayBlocksTapsUntilHidden) {
    effects->showOverlay();
    h.step();
    auto hits = EventSystem::current()->raycastAll({100, 100});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->name(), "Simple");
    effects->hideOverlay();
    h.step();
    EXPECT_TRUE(EventSystem::current()->raycastAll({100, 100}).empty());
}

TEST_F(EffectCanvasTest, AMissingTargetLandsAtOnceWithAWarning) {
    int called = 0;
    // An empty Ref stands for a target that is gone. The callback must still run, well before the
    // 2.1 s a real flight would take.
    effects->showTicket(source, Ref<GameObject>(), [&] { ++called; });
    h.stepSeconds(0.2);
    EXPECT_EQ(called, 1) << "a chain waiting on the flight goes on";
    EXPECT_TRUE(h.logged("lands at once"));
}

TEST_F(EffectCanvasTest, EffectsDieWithTheirScene) {
    int called = 0;
    effects->showCoins(10, 1, target, [&] { ++called; });
    h.stepSeconds(0.3);
    World::get().unloadScene();
    // Long enough for the whole burst, which would have called back at 2.55 s. The lambda captures
    // a local by reference, so a callback that outlived its scene could write to a variable that
    // is gone.
    h.stepSeconds(3);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(effects);
}
