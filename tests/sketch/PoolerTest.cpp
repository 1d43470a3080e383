#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "sketch/Pooler.h"
#include "sketch/SpriteObject.h"
#include "tests/sketch/SketchFixture.h"

using namespace engine;
using Brakken::Pooler;

TEST(Pooler, HandsOutNewObjectsThenReusesThemInDrawingOrder) {
    Harness h;
    auto pool = Pooler::getInstance();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->gameObject().name(), "POOLER_INSTANCE");
    auto a = pool->getSpriteObject();
    auto b = pool->getSpriteObject();
    auto t = pool->getCanvasObject();
    EXPECT_EQ(a->name(), "SpriteObject");
    EXPECT_EQ(t->name(), "CanvasObject");
    EXPECT_EQ(pool->madeCount(), 3u);

    pool->reset();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_FALSE(t->activeSelf());
    EXPECT_EQ(pool->pooledSpriteCount(), 2u);
    EXPECT_TRUE(pool->spriteObjects().empty());

    EXPECT_EQ(pool->getSpriteObject(), a);
    EXPECT_EQ(pool->getSpriteObject(), b);
    EXPECT_EQ(pool->getCanvasObject(), t);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->madeCount(), 3u);
}

TEST(Pooler, AShortFrameLeavesTheRestIdleAndALongerOneTakesThemBackBeforeMakingMore) {
    Harness h;
    auto pool = Pooler::getInstance();
    std::vector<Ref<GameObject>> first;
    for (int i = 0; i < 4; ++i) first.push_back(pool->getSpriteObject());
    pool->reset();
    auto x = pool->getSpriteObject();
    EXPECT_EQ(x, first[0]);
    for (int i = 1; i < 4; ++i) EXPECT_FALSE(first[size_t(i)]->activeSelf());
    pool->reset();
    // Idle objects queue behind the ones just handed back, in their drawing order.
    std::vector<Ref<GameObject>> next;
    for (int i = 0; i < 6; ++i) next.push_back(pool->getSpriteObject());
    EXPECT_EQ(next[0], first[1]);
    EXPECT_EQ(next[1], first[2]);
    EXPECT_EQ(next[2], first[3]);
    EXPECT_EQ(next[3], first[0]);
    EXPECT_EQ(pool->madeCount(), 6u);
    for (auto& o : next) EXPECT_TRUE(o->activeSelf());
}

TEST(Pooler, SpriteObjectsCarryASpritePartAndALinePart) {
    Harness h;
    auto o = Pooler::getInstance()->getSpriteObject();
    auto parts = o->getComponent<Brakken::SpriteObject>();
    ASSERT_TRUE(parts);
    EXPECT_NE(parts->spritePart(), nullptr);
    EXPECT_NE(parts->linePart(), nullptr);
}

TEST(Pooler, DiesWithItsScene) {
    Harness h;
    auto pool = Pooler::getInstance();
    auto o = pool->getSpriteObject();
    h.loadScene("SumsScene");
    EXPECT_FALSE(pool);
    EXPECT_FALSE(o);
}
