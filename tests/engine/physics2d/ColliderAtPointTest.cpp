/*
 * These tests place box colliders in a scene and ask Physics2D which one lies under a world point.
 * Each test constructs a Harness before it creates any object, then adds boxes through a helper
 * and reads the answers back as object names. Together they fix the rules of a hit: the box
 * follows the transforms of its object and parent, disabled or destroyed ones are passed over, and
 * the nearest remaining one wins.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {
Ref<BoxCollider2D> box(const char* name, Vec3 at, Vec2 size, Ref<GameObject> parent = {}) {
    auto o = GameObject::create(name, parent);
    o->transform().setLocalPosition(at);
    auto c = o->addComponent<BoxCollider2D>();
    c->size = size;
    return c;
}
// A miss becomes an empty string, so hits and misses can be compared in the same way.
std::string hitAt(Vec2 p) {
    auto c = Physics2D::overlapPoint(p);
    return c ? c->gameObject().name() : "";
}
}  // namespace

TEST(ColliderAtPoint, FindsTheBoxUnderAPoint) {
    Harness h;
    // Two tiles of 0.85 x 0.85, one world unit apart, as the board has them.
    box("TILE_1", {-2.5f, 1.5f, 0}, {0.85f, 0.85f});
    box("TILE_2", {-1.5f, 1.5f, 0}, {0.85f, 0.85f});
    struct Case {
        Vec2 point;
        const char* hit;
    };
    // Half of 0.85 is 0.425, so TILE_1 covers x from -2.925 to -2.075 and y from 1.075 to 1.925.
    // The point (-2.1, 1.9) is just inside its corner, while x = -2.0 falls short of TILE_2, which
    // starts at -1.925.
    for (Case c : std::vector<Case>{{{-2.5f, 1.5f}, "TILE_1"},
                                    {{-2.1f, 1.9f}, "TILE_1"},
                                    {{-2.0f, 1.5f}, ""},  // the gap between tiles
                                    {{-1.5f, 1.1f}, "TILE_2"},
                                    {{-1.5f, 1.0f}, ""},
                                    {{5, 5}, ""}})
        EXPECT_EQ(hitAt(c.point), c.hit) << c.point.x << ", " << c.point.y;
}

TEST(ColliderAtPoint, TheBoxTurnsAndScalesWithItsObjectAndParent) {
    Harness h;
    auto parent = GameObject::create("BOARD");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 1});
    auto c = box("CARD", {1, 0, 0}, {1, 0.2f}, parent);  // world centre (12, 0), 2 x 0.4
    c->offset = {0, 0};
    EXPECT_EQ(hitAt({12.9f, 0}), "CARD");
    EXPECT_EQ(hitAt({12, 0.3f}), "");
    c->gameObject().transform().setLocalEulerAngles({0, 0, 90});  // now 0.4 wide, 2 tall
    EXPECT_EQ(hitAt({12, 0.9f}), "CARD");
    EXPECT_EQ(hitAt({12.9f, 0}), "");
    // A card squeezed to nothing in a flip cannot be touched.
    c->gameObject().transform().setLocalScale({0, 1, 1});
    EXPECT_EQ(hitAt({12, 0}), "");
}

TEST(ColliderAtPoint, OnlyLiveEnabledCollidersCountAndTheNearestWins) {
    Harness h;
    auto low = box("LOW", {0, 0, 0}, {2, 2});
    auto high = box("HIGH", {0, 0, -1}, {1, 1});  // nearer the camera at z = -10
    EXPECT_EQ(hitAt({0, 0}), "HIGH");
    // The query for all hits still reports the covered box; only the single-hit query picks by
    // depth.
    EXPECT_EQ(Physics2D::overlapPointAll({0, 0}).size(), 2u);
    EXPECT_EQ(hitAt({0.8f, 0}), "LOW");
    high->setEnabled(false);
    EXPECT_EQ(hitAt({0, 0}), "LOW");
    low->gameObject().setActive(false);
    EXPECT_EQ(hitAt({0, 0}), "");
    high->setEnabled(true);
    GameObject::destroy(Ref<GameObject>(&high->gameObject()));
    EXPECT_EQ(hitAt({0, 0}), "");  // being destroyed already counts as gone
    h.step();
    EXPECT_EQ(hitAt({0, 0}), "");
}
