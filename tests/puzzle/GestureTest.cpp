/*
 * Drives presses, drags and finger touches through a small scene and checks which "onGesture"
 * notifications GestureManager posts. A touch on empty space is posted at once, while one on a
 * tile waits for DOUBLE_CHECK_TIME, and what happens meanwhile decides whether it becomes a hold,
 * a single, a double or nothing. GestureListener records the posts in order, and tap_count shows
 * whether a touch is still pending. The last case checks TapCallbacker, which passes such gestures
 * on to a callback.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/NotificationCenter.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/testing/Harness.h"
#include "puzzle/GestureManager.h"
#include "puzzle/TapCallbacker.h"

using namespace engine;
using Quillory::GestureManager;
using nlohmann::json;

namespace {
// One received notification, copied into plain values so it can be checked even after the touched
// object is gone.
struct Gesture {
    std::string object;  // "" for empty space
    Vec3 point;
    int type;
};

// Listens on "onGesture" as the board's tiles do.
class GestureListener : public Component {
public:
    std::vector<Gesture> seen;

protected:
    void awake() override {
        // A gesture on empty space carries a null object, recorded as an empty name. A missing
        // type would be recorded as -1, and the size check fails if the message gains or loses an
        // entry.
        on("onGesture", [this](const Message& m) {
            auto o = m.data.get<Ref<GameObject>>("gameObject");
            seen.push_back({o ? o->name() : "", m.data.get<Vec3>("vector3"), m.data.get<int>("type", -1)});
            EXPECT_EQ(m.data.size(), 3u);
        });
        // The name observed here must match the one given to on(), or the handler is not reached.
        NotificationCenter::defaultCenter().addObserver(Ref<Component>(this), "onGesture");
    }
};

// The play area: a camera, a tile at (1, 1) with a collider, a gesture manager, and a canvas
// with a button at the top and a "NoUI" hint over the tile's row.
struct Board {
    // Declared first, so it exists before the scene is built and is destroyed after the two
    // references below.
    Harness h;
    Ref<GestureListener> listener;
    Ref<GestureManager> gestures;

    // The default wait is over by the next frame. Tests that act between a touch and its report
    // pass a longer one.
    explicit Board(float doubleCheck = 0.01f) {
        json camera = {{"name", "Main Camera"},
                       {"tag", "MainCamera"},
                       {"transform", {{"position", {0, 0, -10}}}},
                       {"components", json::array({{{"type", "Camera"}, {"orthographicSize", 5.68}}})}};
        json tile = {{"name", "TILE_OBJECT"},
                     {"transform", {{"position", {1, 1, 0}}}},
                     {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {1, 1}}}})}};
        // One world unit is 100 design units here, so the button at (0, 400), 200 by 100 in size,
        // spans x -1 to 1 and y 3.5 to 4.5 and hides this tile completely.
        json covered = {{"name", "COVERED_TILE"},
                        {"transform", {{"position", {0, 4, 0}}}},
                        {"components", json::array({{{"type", "BoxCollider2D"}, {"size", {1, 1}}}})}};
        json manager = {{"name", "GESTURE"}, {"components", json::array({{{"type", "GestureManager"}, {"DOUBLE_CHECK_TIME", doubleCheck}}})}};
        json events = {{"name", "EventSystem"}, {"components", json::array({{{"type", "EventSystem"}}})}};
        json button = {{"name", "Button"},
                       {"rect", {{"position", {0, 400}}, {"size", {200, 100}}}},
                       {"components", json::array({{{"type", "Image"}}, {{"type", "Button"}}})}};
        // Centred at 100 and 120 high, it spans world y 0.4 to 1.6, which takes in the tile at (1,
        // 1) from 0.5 to 1.5.
        json hint = {{"name", "Hint"},
                     {"tag", "NoUI"},
                     {"rect", {{"position", {0, 100}}, {"size", {640, 120}}}},
                     {"components", json::array({{{"type", "Image"}, {"color", "#FFFFFF40"}}})}};
        json canvas = {{"name", "Canvas"},
                       {"components", json::array({{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}})},
                       {"children", json::array({button, hint})}};
        json listenerNode = {{"name", "LISTENER"}};
        LayoutBuilder::buildAll(json::array({camera, tile, covered, manager, events, canvas, listenerNode}), {});
        listener = h.find("LISTENER")->addComponent<GestureListener>();
        gestures = h.find("GESTURE")->getComponent<GestureManager>();
        h.step();
    }
};
}  // namespace

TEST(GestureManager, ATouchOnEmptySpacePostsAtOnce) {
    Board b;
    b.h.pointerDownWorld({-2, -3, 0});
    b.h.step();
    ASSERT_EQ(b.listener->seen.size(), 1u);
    EXPECT_EQ(b.listener->seen[0].object, "");
    EXPECT_EQ(b.listener->seen[0].type, GestureManager::SINGLE);
    EXPECT_NEAR(b.listener->seen[0].point.x, -2, 1e-3);
    EXPECT_NEAR(b.listener->seen[0].point.y, -3, 1e-3);
    // The camera stands at z = -10, yet the point must lie on the board's plane.
    EXPECT_FLOAT_EQ(b.listener->seen[0].point.z, 0);
}

TEST(GestureManager, ATouchedTileIsReportedOneFrameLaterAsHold) {
    Board b;
    // Off the tile's centre on purpose, so the finger's point and the tile's position can be told
    // apart below.
    b.h.pointerDownWorld({1.2f, 0.9f, 0});
    b.h.step();
    EXPECT_TRUE(b.listener->seen.empty()) << "nothing in the frame of the touch";
    EXPECT_EQ(b.gestures->tap_count, 1);
    b.h.step();
    ASSERT_EQ(b.listener->seen.size(), 1u);
    EXPECT_EQ(b.listener->seen[0].object, "TILE_OBJECT");
    EXPECT_EQ(b.listener->seen[0].type, GestureManager::HOLD);
    // The point is the tile's own position, not the finger's.
    EXPECT_NEAR(b.listener->seen[0].point.x, 1, 1e-5);
    EXPECT_NEAR(b.listener->seen[0].point.y, 1, 1e-5);
    // The report resets the count, so the next touch starts afresh rather than making a double.
    EXPECT_EQ(b.gestures->tap_count, 0);
}

TEST(GestureManager, ATileReleasedBeforeTheReportIsASingleTap) {
    Board b;
    // The type depends on whether the pointer is still down when the wait ends: here it is up, so
    // the report is SINGLE instead of HOLD.
    b.h.tapWorld({1, 1, 0});
    ASSERT_EQ(b.listener->seen.size(), 1u);
    EXPECT_EQ(b.listener->seen[0].type, GestureManager::SINGLE);
}

TEST(GestureManager, ATouchOnAButtonPostsNothingEvenOverATile) {
    Board b;
    // The button at design (0, 400) covers the world point (0, 4), where a tile lies.
    b.h.tapUI("Canvas/Button");
    // Gives a delayed report time to arrive, so that an empty list means none was posted.
    b.h.step(3);
    EXPECT_TRUE(b.listener->seen.empty());
    // isUiHit takes screen pixels. The centre is (320, 568), so the button lies 400 above it, at y
    // = 968.
    EXPECT_TRUE(GestureManager::isUiHit({320, 568 + 400, 0}));
}

TEST(GestureManager, NoUIElementsLetTouchesThrough) {
    Board b;
    EXPECT_FALSE(GestureManager::isUiHit({320 + 100, 568 + 100, 0}));
    // The hint covers the tile at (1, 1).
    b.h.pointerDownWorld({1, 1, 0});
    b.h.step(2);
    ASSERT_EQ(b.listener->seen.size(), 1u);
    EXPECT_EQ(b.listener->seen[0].object, "TILE_OBJECT");
}

TEST(GestureManager, ASecondTouchBeforeTheReportIsADouble) {
    // Half a second keeps the first tap pending until the second press, which is then reported
    // without waiting for the rest.
    Board b(0.5f);
    b.h.tapWorld({1, 1, 0});
    b.h.pointerDownWorld({1, 1, 0});
    b.h.step();
    ASSERT_EQ(b.listener->seen.size(), 1u);
    EXPECT_EQ(b.listener->seen[0].type, GestureManager::DOUBLE);
    // Runs well past the half-second wait, when a leftover report of the first tap would show.
    b.h.stepSeconds(1);
    EXPECT_EQ(b.listener->seen.size(), 1u) << "a double is reported once";
}

TEST(GestureManager, AHeldTouchDraggedOntoTheInterfaceIsDropped) {
    Board b(0.1f);
    b.h.pointerDownWorld({1, 1, 0});
    b.h.step();
    b.h.pointerMoveWorld({0, 4, 0});
    // Twice the 0.1 s wait, so the report falls due while the pointer is over the button. The
    // touch is dropped and the count cleared, and the tile under the button is not reported
    // either.
    b.h.stepSeconds(0.2);
    EXPECT_TRUE(b.listener->seen.empty());
    EXPECT_EQ(b.gestures->tap_count, 0);
}

namespace {
// Takes the touched tile away in the frame it was touched, as a clear sequence might.
class TileRemover : public Component {
public:
    Ref<GestureManager> gestures;

protected:
    void lateUpdate() override {
        // A count of 1 marks a touch still waiting for its report, so the tile disappears between
        // the two. The null check covers the time before the test has assigned gestures.
        if (gestures && gestures->tap_count == 1) GameObject::destroy(gestures->tapObject);
    }
};
}  // namespace

TEST(GestureManager, ATileDestroyedBeforeItsReportIsNotReported) {
    Board b;
    // Placed on the listener's object because that one outlives the tile.
    b.h.find("LISTENER")->addComponent<TileRemover>()->gestures = b.gestures;
    b.h.pointerDownWorld({1, 1, 0});
    b.h.step(3);
    EXPECT_FALSE(b.h.find("TILE_OBJECT"));
    EXPECT_TRUE(b.listener->seen.empty());
    EXPECT_EQ(b.gestures->tap_count, 0);
}

TEST(GestureManager, FingersWorkAsTheMouseDoes) {
    Board b;
    b.h.setTouchSupported(true);
    // Touches are given in screen coordinates, hence the conversion from the tile's world
    // position.
    b.h.touchDown(0, b.h.worldToScreen({1, 1, 0}));
    b.h.step(2);
    ASSERT_EQ(b.listener->seen.size(), 1u);
    EXPECT_EQ(b.listener->seen[0].type, GestureManager::HOLD);
    // On a touch screen the mouse still plays once the finger is lifted.
    b.h.touchUp(0, b.h.worldToScreen({1, 1, 0}));
    b.h.step();
    b.h.pointerDownWorld({-2, -3, 0});
    b.h.step();
    ASSERT_EQ(b.listener->seen.size(), 2u);
    EXPECT_EQ(b.listener->seen[1].type, GestureManager::SINGLE);
    EXPECT_FLOAT_EQ(b.listener->seen[1].point.x, -2);
}

TEST(TapCallbacker, CallsBackOnlyForItsOwnObject) {
    Board b;
    int calls = 0;
    auto callbacker = b.h.find("TILE_OBJECT")->addComponent<Quillory::TapCallbacker>();
    callbacker->init([&] { ++calls; });
    b.h.tapWorld({-2, -3, 0});
    // This point lies under the button, so no gesture is posted; the tap before it posts one
    // without an object. Neither may reach the callback.
    b.h.tapWorld({0, 4, 0});
    EXPECT_EQ(calls, 0);
    b.h.tapWorld({1, 1, 0});
    EXPECT_EQ(calls, 1);
    b.h.pointerDownWorld({1, 1, 0});
    // One frame for the touch and one for its delayed report.
    b.h.step(2);
    EXPECT_EQ(calls, 2) << "a hold counts as well";
}
